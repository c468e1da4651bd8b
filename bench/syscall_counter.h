// Counts the system calls the calling thread makes, through the kernel's
// raw_syscalls:sys_enter tracepoint (perf_event_open), so every call is seen,
// whichever library makes it.
#pragma once

#include <cstdint>
#include <string>

namespace bench {

class SyscallCounter {
public:
    SyscallCounter(); // starts counting at once when the kernel allows it
    ~SyscallCounter();
    SyscallCounter(const SyscallCounter &) = delete;
    SyscallCounter &operator=(const SyscallCounter &) = delete;

    bool ok() const { return fd_ >= 0; }
    const std::string &error() const { return error_; }
    // Calls since the start (the read itself not included).
    uint64_t count() const;

private:
    int fd_ = -1;
    std::string error_;
};

} // namespace bench
