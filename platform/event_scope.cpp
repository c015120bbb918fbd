#include "platform/event_scope.h"

#include <QCoreApplication>
#include <QThread>
#include <exception>

#include "platform/error.h"

namespace platform::events {

namespace {

int depth = 0;         // handlers (and scopes) running, outermost first
int changeDepth = -1;  // the depth of the innermost change from code under way
std::exception_ptr pending;
Reporter reporter;

bool onGuiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return !app || app->thread() == QThread::currentThread();
}

void rethrowPending()
{
    if (pending)
        std::rethrow_exception(std::exchange(pending, nullptr));
}

}  // namespace

void setReporter(Reporter r)
{
    reporter = std::move(r);
}

QString messageOf(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const Error& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QString();
    }
}

void invoke(const std::function<void()>& handler)
{
    if (!handler)
        return;
    Q_ASSERT_X(onGuiThread(), "events::invoke", "a handler runs off the GUI thread");
    // Nested, the error can only leave through a change of the handler that raised this one.
    Q_ASSERT_X(depth == 0 || changeDepth == depth, "events::invoke",
               "a handler was raised by a call into Qt not made through events::change");
    ++depth;
    try {
        handler();
        rethrowPending();
    } catch (...) {
        --depth;
        if (depth > 0 || !reporter) {
            if (!pending)
                pending = std::current_exception();
            return;
        }
        // Reported, the error is done with: nothing parked may leave through the error box's own loop.
        pending = nullptr;
        const QString message = messageOf(std::current_exception());
        try {
            reporter(message);
        } catch (...) {
            pending = nullptr;  // an error of the box itself is not the handler's to hand on
        }
        return;
    }
    --depth;
}

namespace detail {

ChangeScope::ChangeScope() : outerDepth_(changeDepth)
{
    Q_ASSERT_X(onGuiThread(), "events::change", "a control is changed off the GUI thread");
    changeDepth = depth;
}

ChangeScope::~ChangeScope()
{
    changeDepth = outerDepth_;
}

void rethrowParked()
{
    rethrowPending();
}

}  // namespace detail

Scope::Scope()
{
    ++depth;
}

Scope::~Scope()
{
    --depth;
}

}  // namespace platform::events
