/*
 * Runs the daemon as a child process for one test. The constructor prepares a temporary folder and
 * points the environment at it, start() forks and polls until the control socket answers, and
 * stop() ends and reaps the child. ctl() carries the tests' commands and also serves start() as
 * its readiness probe. The folder lives until destruction, so start() may follow stop() with the
 * same socket path, scenario and registry.
 */
#include "driver_process.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "protocol.h"

namespace proto = wlandrv::proto;

namespace {

// Generous: the daemon runs under the sanitizers on a shared, loaded machine.
constexpr auto kStartLimit = std::chrono::seconds(60);
constexpr auto kPollStep = std::chrono::milliseconds(20);

std::string makeFolder()
{
    // mkdtemp() replaces the X characters in place, so pattern ends up holding the real name. On
    // failure the empty result is reported later, by start().
    std::string pattern = (std::filesystem::temp_directory_path() / "wlan-nic-XXXXXX").string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

} // namespace

DriverProcess::DriverProcess(const std::string &windows, const std::string &scenarioText)
    : folder_(makeFolder())
{
    socketPath_ = folder_ + "/driver.sock";
    scenarioPath_ = folder_ + "/scenario.txt";
    // The unnamed stream closes at the end of this statement, so the scenario is on disk before
    // the daemon can read it.
    std::ofstream(scenarioPath_) << scenarioText;
    setenv("WLAN_WINDOWS", windows.c_str(), 1);
    setenv("WLAN_DRIVER", socketPath_.c_str(), 1);
    setenv("WLAN_REGISTRY", (folder_ + "/registry.db").c_str(), 1);
    setenv("XDG_STATE_HOME", (folder_ + "/state").c_str(), 1);
    unsetenv("windir");
}

DriverProcess::~DriverProcess()
{
    stop();
    std::error_code ignored;
    if (!folder_.empty())
        std::filesystem::remove_all(folder_, ignored);
}

bool DriverProcess::start()
{
    if (folder_.empty()) {
        why_ = "no temporary folder";
        return false;
    }
    const std::string program = std::string(std::getenv("WLAN_PROGRAM_DIR")) + "/wlandrv";
    pid_ = fork();
    if (pid_ == 0) {
        execl(program.c_str(), "wlandrv", "serve", "--scenario", scenarioPath_.c_str(), "--join-delay", "50",
              static_cast<char *>(nullptr));
        _exit(127);
    }
    if (pid_ < 0) {
        why_ = std::string("fork: ") + std::strerror(errno);
        return false;
    }
    const auto limit = std::chrono::steady_clock::now() + kStartLimit;
    while (std::chrono::steady_clock::now() < limit) {
        int status = 0;
        // WNOHANG returns 0 while the child runs. Checking here reports an early exit at once
        // instead of after the full limit.
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            // The child is already reaped, so stop() must not signal a pid the system may reuse.
            pid_ = -1;
            why_ = program + " ended at start (status " + std::to_string(status) + ")";
            return false;
        }
        std::string message;
        if (ctl({"status"}, &message))
            return true;
        std::this_thread::sleep_for(kPollStep);
    }
    why_ = "wlandrv did not answer on " + socketPath_;
    stop();
    return false;
}

void DriverProcess::stop()
{
    if (pid_ <= 0)
        return;
    kill(pid_, SIGTERM);
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (waitpid(pid_, nullptr, WNOHANG) != pid_) {
        if (std::chrono::steady_clock::now() > limit) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            break;
        }
        std::this_thread::sleep_for(kPollStep);
    }
    pid_ = -1;
}

bool DriverProcess::ctl(const std::vector<std::string> &args, std::string *message)
{
    std::string payload;
    // Each argument ends in a NUL: "resume", "standby" becomes 15 bytes.
    for (const std::string &arg : args)
        payload.append(arg).push_back('\0');
    const int fd = proto::connectDriver(socketPath_);
    if (fd < 0)
        return false;
    proto::Status status{};
    std::vector<uint8_t> reply;
    const bool answered = proto::transact(fd, proto::Command::Control, payload.data(), payload.size(), &status, &reply);
    close(fd);
    if (message)
        message->assign(reply.begin(), reply.end());
    return answered && status == proto::Status::Ok;
}
