#include "platform/event_scope.h"

#include <exception>

#include "platform/error.h"

namespace platform::events {

namespace {

int depth = 0;
std::exception_ptr pending;
Reporter reporter;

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
        reporter(messageOf(std::current_exception()));
        return;
    }
    --depth;
}

void rethrowPending()
{
    if (pending) {
        std::exception_ptr error = pending;
        pending = nullptr;
        std::rethrow_exception(error);
    }
}

Scope::Scope()
{
    ++depth;
}

Scope::~Scope()
{
    --depth;
}

}  // namespace platform::events
