#pragma once

#include <QString>
#include <functional>
#include <type_traits>
#include <utility>

// Event handlers run on the one GUI thread, often nested: a handler that sets a control's text or
// selection raises that control's handler before the setter returns. An error must travel from the
// innermost handler out to whoever started the chain, as if the handlers had called each other, and yet
// never unwind through Qt's own frames. So a handler raised by Qt runs in invoke: at the outermost level
// its error is reported and the program goes on; nested, its error is parked, and the change that raised
// it rethrows it once Qt has returned control to our code. Every call into Qt that may raise handlers is
// therefore made through change(); debug builds stop at a nested handler raised outside one.
namespace platform::events {

using Reporter = std::function<void(const QString& message)>;

// Who shows an error that reaches the outermost level (the window's error box).
void setReporter(Reporter reporter);

// Runs a handler raised by a control.
void invoke(const std::function<void()>& handler);

namespace detail {
// Marks a change under way at the present handler depth, until the end of the scope.
class ChangeScope {
public:
    ChangeScope();
    ~ChangeScope();
    ChangeScope(const ChangeScope&) = delete;
    ChangeScope& operator=(const ChangeScope&) = delete;

private:
    int outerDepth_;
};
// Rethrows the error a handler raised by the change has parked, if any.
void rethrowParked();
}  // namespace detail

// Makes a change from code that may raise handlers (a setter, a focus or visibility change, a modal
// dialog); a handler's error comes out of it as if the handler had been called directly.
template <class F>
auto change(F&& call)
{
    const detail::ChangeScope scope;
    if constexpr (std::is_void_v<std::invoke_result_t<F>>) {
        std::forward<F>(call)();
        detail::rethrowParked();
    } else {
        auto result = std::forward<F>(call)();
        detail::rethrowParked();
        return result;
    }
}

// Marks code that is not itself a handler but must see handler errors, such as the window's
// constructor: within it, errors of handlers raised by Qt are parked, not reported.
class Scope {
public:
    Scope();
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
};

// The message an error carries, for the error box.
QString messageOf(std::exception_ptr error);

}  // namespace platform::events
