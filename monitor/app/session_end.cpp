/*
 * Carries a signal into the event loop through a pipe: the handler writes a byte, and the notifier
 * on the read end then emits ending() as ordinary code.
 */
#include "app/session_end.h"

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace monitor {
namespace {

int g_pipe[2] = {-1, -1};

void OnSignal(int)
{
    // write() may be called in a signal handler, Qt functions may not.
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &byte, 1);
}

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

} // namespace

SessionEnd::SessionEnd()
{
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    notifier_ = std::make_unique<QSocketNotifier>(g_pipe[0], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
        char buffer[16];
        // Emptying the pipe merges signals that came close together into one ending().
        while (::read(g_pipe[0], buffer, sizeof buffer) > 0) {
        }
        emit ending();
    });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : kSignals)
        sigaction(sig, &action, nullptr);
}

SessionEnd::~SessionEnd()
{
    // Default handling returns first, so the handler cannot write to a descriptor closed below.
    for (int sig : kSignals)
        std::signal(sig, SIG_DFL);
    notifier_.reset();
    for (int &fd : g_pipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

} // namespace monitor
