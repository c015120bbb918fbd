#pragma once

#include <QString>
#include <functional>

// Event handlers run on the one GUI thread, often nested: a handler that sets a control's text or
// selection raises that control's handler before the setter returns. An error must travel from the
// innermost handler out to whoever started the chain, as if the handlers had called each other, and yet
// never unwind through Qt's own frames. So a handler raised by Qt runs here: at the outermost level its
// error is reported and the program goes on; nested, its error is parked and rethrown by the setter
// (rethrowPending) once Qt has returned control to our code.
namespace platform::events {

using Reporter = std::function<void(const QString& message)>;

// Who shows an error that reaches the outermost level (the window's error box).
void setReporter(Reporter reporter);

// Runs a handler raised by a control.
void invoke(const std::function<void()>& handler);

// Rethrows an error parked by a nested handler; call after every Qt call that may raise handlers.
void rethrowPending();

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
