// A private wlandrv for one test: its own temporary folder with the socket, the
// registry file and the Windows directory, started as a child process. The test
// process's environment points at the same socket and registry, so the libraries
// under test reach this daemon only.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

class DriverProcess {
public:
    // windows: the emulated Windows (WLAN_WINDOWS) for the daemon and the test process.
    DriverProcess(const std::string &windows, const std::string &scenarioText);
    ~DriverProcess();
    DriverProcess(const DriverProcess &) = delete;
    DriverProcess &operator=(const DriverProcess &) = delete;

    // Starts the daemon and waits until it answers; false (with why()) when it does not.
    bool start();
    // Stops it (SIGTERM, then SIGKILL) and reaps it.
    void stop();

    // `wlandrv ctl ARGS...` over the socket: true when the daemon reports success.
    bool ctl(const std::vector<std::string> &args, std::string *message = nullptr);

    const std::string &socketPath() const { return socketPath_; }
    const std::string &why() const { return why_; }

private:
    std::string folder_;
    std::string socketPath_;
    std::string scenarioPath_;
    pid_t pid_ = -1;
    std::string why_;
};
