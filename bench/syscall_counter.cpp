/*
 * Counts one thread's system calls with a kernel perf event on the tracepoint hit at each entry.
 * The constructor finds the tracepoint's id, opens the event and starts it; if either of the first
 * two steps fails, the descriptor stays -1, the reason is kept as text, and count gives 0.
 */
#include "syscall_counter.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <linux/perf_event.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace bench {

namespace {

// The tracepoint's id, from tracefs (or its older place below debugfs); -1 when hidden.
long long tracepointId()
{
    // A missing or unreadable file fails the extraction, and the next path is tried.
    for (const char *path : {"/sys/kernel/tracing/events/raw_syscalls/sys_enter/id",
                             "/sys/kernel/debug/tracing/events/raw_syscalls/sys_enter/id"}) {
        std::ifstream in(path);
        long long id = -1;
        if (in >> id)
            return id;
    }
    return -1;
}

} // namespace

SyscallCounter::SyscallCounter()
{
    const long long id = tracepointId();
    if (id < 0) {
        error_ = "raw_syscalls:sys_enter is not visible (tracefs not mounted or not readable)";
        return;
    }
    perf_event_attr attr{};
    attr.size = sizeof attr;
    attr.type = PERF_TYPE_TRACEPOINT;
    attr.config = static_cast<uint64_t>(id);
    // Opened stopped, so counting begins only with the enable call below, after the reset.
    attr.disabled = 1;
    const long fd = syscall(SYS_perf_event_open, &attr, 0 /* this thread */, -1, -1, 0);
    if (fd < 0) {
        error_ = std::string("perf_event_open: ") + std::strerror(errno);
        return;
    }
    fd_ = static_cast<int>(fd);
    ioctl(fd_, PERF_EVENT_IOC_RESET, 0);
    ioctl(fd_, PERF_EVENT_IOC_ENABLE, 0);
}

SyscallCounter::~SyscallCounter()
{
    if (fd_ >= 0)
        close(fd_);
}

uint64_t SyscallCounter::count() const
{
    uint64_t value = 0;
    // The event has no extra read format, so a read yields exactly one 64-bit total.
    if (fd_ < 0 || read(fd_, &value, sizeof value) != static_cast<ssize_t>(sizeof value))
        return 0;
    // The read's own entry is already counted.
    return value > 0 ? value - 1 : 0;
}

} // namespace bench
