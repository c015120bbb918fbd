#include "platform/termination.h"

#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QSocketNotifier>
#include <array>
#include <cerrno>

namespace platform {

namespace {

// A signal handler may only write to a descriptor: the GUI thread reads the other end.
std::array<int, 2> wakeUp{-1, -1};

void requested(int)
{
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(wakeUp[0], &byte, 1);  // a full pipe has a request already
    errno = saved;
}

constexpr std::array handledSignals{SIGTERM, SIGINT, SIGHUP};
std::array<struct sigaction, handledSignals.size()> previous{};
std::array<bool, handledSignals.size()> taken{};

}  // namespace

TerminationRequests::TerminationRequests(std::function<void()> onRequest) : onRequest_(std::move(onRequest))
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, wakeUp.data()) != 0)
        return;  // the signals then end the program as they always do
    notifier_ = new QSocketNotifier(wakeUp[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char bytes[64];
        while (::read(wakeUp[1], bytes, sizeof bytes) > 0) {
        }
        if (onRequest_)
            onRequest_();
    });
    struct sigaction action {};
    action.sa_handler = requested;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < handledSignals.size(); ++i) {
        // A signal the program was told to ignore (nohup) stays ignored.
        if (::sigaction(handledSignals[i], nullptr, &previous[i]) != 0 || previous[i].sa_handler == SIG_IGN)
            continue;
        taken[i] = ::sigaction(handledSignals[i], &action, nullptr) == 0;
    }
}

TerminationRequests::~TerminationRequests()
{
    if (!notifier_)
        return;
    for (std::size_t i = 0; i < handledSignals.size(); ++i)
        if (std::exchange(taken[i], false))
            ::sigaction(handledSignals[i], &previous[i], nullptr);
    delete notifier_;
    for (int& fd : wakeUp)
        ::close(std::exchange(fd, -1));
}

}  // namespace platform
