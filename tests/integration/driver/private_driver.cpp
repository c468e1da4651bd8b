#include "private_driver.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/prctl.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "registry_store.h"

namespace drvtest {

std::string programDir()
{
    const char *dir = std::getenv("WLAN_PROGRAM_DIR");
    return dir ? dir : ".";
}

bool waitUntil(const std::function<bool()> &condition, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    // The condition is tried at least once, even with a limit of zero; the time is checked only
    // between tries.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

PrivateDriver::PrivateDriver(const Options &options, const std::vector<std::string> &serveArgs)
{
    char pattern[] = "/tmp/wlandrv-test-XXXXXX";
    if (!mkdtemp(pattern))
        return;
    folder_ = pattern;
    // Set before the fork, so the daemon inherits the same paths that this process uses.
    setenv("WLAN_REGISTRY", (folder_ + "/registry.db").c_str(), 1);
    setenv("WLAN_DRIVER", (folder_ + "/run/driver.sock").c_str(), 1);
    setenv("windir", (folder_ + "/windows").c_str(), 1);
    setenv("WLAN_WINDOWS", options.windows.c_str(), 1);
    wlanreg::Store::resetProcess();

    std::vector<std::string> args = {programDir() + "/wlandrv", "serve"};
    // Given serveArgs, the join delay and the scenario in options are ignored; options.windows
    // still counts.
    if (!serveArgs.empty()) {
        args.insert(args.end(), serveArgs.begin(), serveArgs.end());
    } else {
        args.push_back("--join-delay");
        args.push_back(std::to_string(options.joinDelayMs));
    }
    if (serveArgs.empty() && !options.scenario.empty()) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the daemon starts.
        std::ofstream(folder_ + "/scenario.txt") << options.scenario;
        args.push_back("--scenario");
        args.push_back(folder_ + "/scenario.txt");
    }
    // These pointers lead into the strings of args, which must stay unchanged until execv.
    std::vector<char *> argv;
    for (auto &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string logPath = folder_ + "/wlandrv.log";
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) {
        // The daemon ends with the test, even when the test is killed.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent died before prctl, no signal will come; a changed parent pid shows that.
        if (getppid() != parent)
            _exit(127);
        const int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int null = open("/dev/null", O_RDWR);
        if (log < 0 || null < 0 || dup2(null, 0) < 0 || dup2(null, 1) < 0 || dup2(log, 2) < 0)
            _exit(127);
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (pid_ <= 0)
        return;
    // Up once it answers: the socket alone comes before the card is installed.
    const bool up = waitUntil([&] {
        int status = 0;
        // Noticing an early exit here ends the wait at once, and the -1 keeps stop from signalling
        // a pid that is already reaped.
        if (waitpid(pid_, &status, WNOHANG) == pid_)
            pid_ = -1; // it gave up
        return pid_ < 0 || ctl({"status"});
    });
    // stop also loads the log, which is how a test can print why the start failed.
    if (!up || pid_ < 0)
        stop();
}

void PrivateDriver::stop()
{
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    // Read after waitpid so that the daemon's last lines are in it. A second stop skips the kill
    // and just reads again.
    std::ifstream in(folder_ + "/wlandrv.log");
    std::ostringstream text;
    text << in.rdbuf();
    logText_ = text.str();
}

void PrivateDriver::sendSignal(int signal)
{
    if (pid_ > 0)
        kill(pid_, signal);
}

PrivateDriver::~PrivateDriver()
{
    stop();
    wlanreg::Store::resetProcess();
    if (!folder_.empty()) {
        std::error_code ec;
        // With an error code, remove_all reports a file system error without throwing out of the
        // destructor.
        std::filesystem::remove_all(folder_, ec);
    }
}

bool PrivateDriver::ctl(const std::vector<std::string> &args, std::string *message)
{
    std::string payload;
    // Each argument ends in a zero byte: "network", "remove" becomes 8 + 7 = 15 bytes.
    for (const auto &a : args)
        payload += a + '\0';
    int fd = wlandrv::proto::connectDriver();
    if (fd < 0)
        return false;
    wlandrv::proto::Status status;
    std::vector<uint8_t> rest;
    const bool ok =
        wlandrv::proto::transact(fd, wlandrv::proto::Command::Control, payload.data(), payload.size(), &status, &rest);
    close(fd);
    if (message)
        message->assign(rest.begin(), rest.end());
    return ok && status == wlandrv::proto::Status::Ok;
}

Subscriber::Subscriber()
{
    fd_ = wlandrv::proto::connectDriver();
    wlandrv::proto::Status status;
    if (fd_ >= 0 && !(wlandrv::proto::transact(fd_, wlandrv::proto::Command::Subscribe, nullptr, 0, &status, nullptr) &&
                      status == wlandrv::proto::Status::Ok)) {
        close(fd_);
        fd_ = -1;
    }
}

Subscriber::~Subscriber()
{
    if (fd_ >= 0)
        close(fd_);
}

std::vector<std::string> Subscriber::next(size_t n)
{
    std::vector<std::string> codes;
    wlandrv::proto::Frame f;
    // The limit of 15000 applies to each frame, not to the whole list.
    while (codes.size() < n && wlandrv::proto::readFrame(fd_, &f, 15000)) {
        wlandrv::proto::Event e;
        if (f.command != static_cast<uint16_t>(wlandrv::proto::Command::EventPush) || f.payload.size() != sizeof e)
            break;
        std::memcpy(&e, f.payload.data(), sizeof e);
        char text[32];
        if (e.kind == static_cast<uint32_t>(wlandrv::proto::EventKind::Power))
            std::snprintf(text, sizeof text, "power %u", e.code);
        else
            std::snprintf(text, sizeof text, "device 0x%X", e.code);
        codes.push_back(text);
    }
    return codes;
}

} // namespace drvtest
