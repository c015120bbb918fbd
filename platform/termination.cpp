#include "platform/termination.h"

#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QSocketNotifier>
#include <array>

namespace platform {

namespace {

// A signal handler may only write to a descriptor: the GUI thread reads the other end.
std::array<int, 2> wakeUp{-1, -1};

void requested(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(wakeUp[0], &byte, 1);
}

constexpr std::array handledSignals{SIGTERM, SIGINT, SIGHUP};

}  // namespace

TerminationRequests::TerminationRequests(std::function<void()> onRequest) : onRequest_(std::move(onRequest))
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, wakeUp.data()) != 0)
        return;  // the signals then end the program as they always do
    notifier_ = new QSocketNotifier(wakeUp[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char byte;
        [[maybe_unused]] const auto read = ::read(wakeUp[1], &byte, 1);
        if (onRequest_)
            onRequest_();
    });
    struct sigaction action {};
    action.sa_handler = requested;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : handledSignals)
        ::sigaction(signal, &action, nullptr);
}

TerminationRequests::~TerminationRequests()
{
    if (!notifier_)
        return;
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    for (int signal : handledSignals)
        ::sigaction(signal, &action, nullptr);
    delete notifier_;
    for (int& fd : wakeUp)
        ::close(std::exchange(fd, -1));
}

}  // namespace platform
