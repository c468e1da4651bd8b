// A private wlandrv for one test: its own folder with the registry file, the
// socket and the Windows directory, pointed to by this process's environment, so
// libw32n50.so and the adapter library in the test talk to it and to nothing else.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "protocol.h"

namespace drvtest {

struct Options {
    std::string scenario; // text; empty: the built-in scenario
    int joinDelayMs = 100;
    std::string windows = "xp"; // the emulated family
};

class PrivateDriver {
public:
    // serveArgs: the arguments after "serve" in place of the simulated card's (another backend).
    explicit PrivateDriver(const Options &options = {}, const std::vector<std::string> &serveArgs = {});
    ~PrivateDriver();
    PrivateDriver(const PrivateDriver &) = delete;
    PrivateDriver &operator=(const PrivateDriver &) = delete;

    bool running() const { return pid_ > 0; }
    const std::string &folder() const { return folder_; }
    const std::string &log() const { return logText_; }
    void stop();
    // Sends the daemon a signal (SIGSTOP, SIGCONT, SIGKILL, ...).
    void sendSignal(int signal);

    // A ctl command over the wire: true when the daemon carried it out.
    bool ctl(const std::vector<std::string> &args, std::string *message = nullptr);

private:
    std::string folder_;
    std::string logText_;
    pid_t pid_ = -1;
};

// Polls until the condition holds or the time is up (generous: loaded machines).
bool waitUntil(const std::function<bool()> &condition, std::chrono::milliseconds limit = std::chrono::seconds(15));

// The program directory (every executable and library of the build).
std::string programDir();

// A subscriber connection collecting events.
class Subscriber {
public:
    Subscriber();
    ~Subscriber();
    bool ok() const { return fd_ >= 0; }
    // The next n events in order, as "device 0x8004" or "power 4"; fewer when they
    // do not come in time.
    std::vector<std::string> next(size_t n);

private:
    int fd_ = -1;
};

} // namespace drvtest
