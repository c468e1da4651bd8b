#include "mock_network_manager.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "nm_connection.h"
#include "private_driver.h"

namespace nmtest {

namespace {

// The interface on which python-dbusmock takes its control calls, as opposed to the interfaces it
// imitates.
constexpr const char *kMockIface = "org.freedesktop.DBus.Mock";

// @FOLDER@ is replaced before use. With unix:dir the daemon picks the socket's name in that folder
// itself, so the address is known only once it has printed it. The policy allows every name and
// message because the mocks have to own well-known system names.
const char *kBusConfig = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <listen>unix:dir=@FOLDER@</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_type="method_call"/>
    <allow send_type="signal"/>
    <allow send_type="method_return"/>
    <allow send_type="error"/>
    <allow receive_type="method_call"/>
    <allow receive_type="signal"/>
    <allow receive_type="method_return"/>
    <allow receive_type="error"/>
  </policy>
</busconfig>
)";

// Starts a program whose standard output goes to outFd (-1: the log) and whose errors go
// to the log; it ends with the test, even when the test is killed.
pid_t spawn(const std::vector<std::string> &args, const std::string &logPath, int outFd = -1)
{
    // The death signal is requested only after the fork. If the parent has died by then, the
    // signal never comes, so the child compares its parent with the pid noted here and leaves.
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent)
        _exit(127);
    // Append mode lets several programs share a log, as both mocks do, without overwriting each
    // other.
    const int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    const int null = open("/dev/null", O_RDONLY);
    // The copies dup2 makes do not inherit close-on-exec, so a pipe end opened with O_CLOEXEC
    // stays open as standard output of the new program.
    if (log < 0 || null < 0 || dup2(null, 0) < 0 || dup2(outFd >= 0 ? outFd : log, 1) < 0 || dup2(log, 2) < 0)
        _exit(127);
    std::vector<char *> argv;
    for (const auto &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    // execv does not search PATH, so the first argument has to be a path. It returns only on
    // failure, which then ends the child with 127.
    execv(argv[0], argv.data());
    _exit(127);
}

std::string worldParameters(const std::vector<AccessPointSpec> &aps, const Surroundings &around)
{
    std::string json = std::string(R"({"device": "wlan0", "object": ")") + around.object +
                       R"(", "driver": "testwifi", "mac": "00:1B:2C:3D:4E:5F", )" +
                       (around.own ? std::string(R"("own": ")") + around.own + R"(", )" : "") +
                       (around.ethernet ? R"("ethernet": true, )" : "") + R"("aps": [)";
    for (size_t i = 0; i < aps.size(); ++i) {
        const auto &a = aps[i];
        json += (i ? ", " : "") + std::string("[\"ap") + std::to_string(i) + "\", \"" + a.ssid + "\", \"" + a.bssid +
                "\", " + std::to_string(a.mode) + ", " + std::to_string(a.mhz) + ", " + std::to_string(a.kbits) + ", " +
                std::to_string(a.strength) + ", \"" + a.key + "\"]";
    }
    return json + "]}";
}

} // namespace

MockNetworkManager::MockNetworkManager(const std::vector<AccessPointSpec> &accessPoints, const Surroundings &around)
    : accessPoints_(accessPoints),
      around_(around)
{
    char pattern[] = "/tmp/nm-mock-XXXXXX";
    if (!mkdtemp(pattern)) {
        why_ = "no temporary folder";
        return;
    }
    folder_ = pattern;
    if (!startBus() || startMock("logind", "{}", "org.freedesktop.login1") < 0 ||
        (around.networkManager && !startNetworkManager(around.object)))
        stop();
}

bool MockNetworkManager::startNetworkManager(const char *object)
{
    around_.object = object;
    const std::string world = std::string(WLAN_NM_TEST_DIR) + "/wireless_world.py";
    manager_ = startMock(world, worldParameters(accessPoints_, around_), wlandrv::nm::kService);
    return manager_ > 0;
}

void MockNetworkManager::stopNetworkManager()
{
    if (manager_ <= 0)
        return;
    kill(manager_, SIGCONT);
    kill(manager_, SIGTERM);
    int status = 0;
    waitpid(manager_, &status, 0);
    std::erase(pids_, manager_);
    manager_ = -1;
}

void MockNetworkManager::freezeNetworkManager(bool frozen)
{
    if (manager_ > 0)
        kill(manager_, frozen ? SIGSTOP : SIGCONT);
}

MockNetworkManager::~MockNetworkManager()
{
    // The processes have to end before their folder, which holds their logs and the bus socket, is
    // deleted. The error code overload keeps a failed removal from throwing out of the destructor.
    stop();
    std::error_code ec;
    if (!folder_.empty())
        std::filesystem::remove_all(folder_, ec);
}

bool MockNetworkManager::startBus()
{
    std::string config = kBusConfig;
    config.replace(config.find("@FOLDER@"), 8, folder_);
    std::ofstream(folder_ + "/bus.conf") << config;
    int address[2];
    if (pipe2(address, O_CLOEXEC) != 0)
        return false;
    pids_.push_back(
        spawn({"/usr/bin/dbus-daemon", "--config-file=" + folder_ + "/bus.conf", "--nofork", "--print-address=1"},
              folder_ + "/bus.log", address[1]));
    close(address[1]);
    std::string line;
    char c;
    while (read(address[0], &c, 1) == 1 && c != '\n')
        line += c;
    close(address[0]);
    if (line.empty()) {
        why_ = "dbus-daemon gave no address (see " + folder_ + "/bus.log)";
        return false;
    }
    setenv("DBUS_SYSTEM_BUS_ADDRESS", line.c_str(), 1);
    bus_ = wlandrv::nm::Bus::openSystem(&why_);
    if (bus_)
        waiting_ = std::make_unique<wlandrv::nm::Bus::Waiting>(*bus_);
    return bus_ != nullptr;
}

pid_t MockNetworkManager::startMock(const std::string &templateName, const std::string &parameters,
                                    const std::string &service)
{
    const pid_t pid = spawn({WLAN_SYSTEM_PYTHON, "-m", "dbusmock", "--system", "-t", templateName, "-p", parameters},
                            folder_ + "/mock.log");
    pids_.push_back(pid);
    const bool up = drvtest::waitUntil([&] {
        auto reply = bus_->call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
                                [&](sd_bus_message *m) { return sd_bus_message_append(m, "s", service.c_str()); });
        int owned = 0;
        return reply && sd_bus_message_read_basic(reply.get(), 'b', &owned) > 0 && owned;
    });
    if (!up) {
        std::ifstream in(folder_ + "/mock.log");
        why_ = service + " did not come up: " + std::string(std::istreambuf_iterator<char>(in), {});
    }
    return up ? pid : -1;
}

void MockNetworkManager::stop()
{
    waiting_.reset();
    bus_.reset();
    // The mocks first, the bus they are on last.
    for (auto it = pids_.rbegin(); it != pids_.rend(); ++it) {
        kill(*it, SIGCONT);
        kill(*it, SIGTERM);
        int status = 0;
        waitpid(*it, &status, 0);
    }
    pids_.clear();
    unsetenv("DBUS_SYSTEM_BUS_ADDRESS");
}

bool MockNetworkManager::mockCall(const char *service, const char *path, const char *member,
                                  const std::function<int(sd_bus_message *)> &fill)
{
    return bus_ && bus_->call(service, path, kMockIface, member, fill) != nullptr;
}

bool MockNetworkManager::removeDevice()
{
    return mockCall(wlandrv::nm::kService, wlandrv::nm::kManagerPath, "RemoveWiFiDevice",
                    [&](sd_bus_message *m) { return sd_bus_message_append(m, "s", devicePath().c_str()); });
}

bool MockNetworkManager::refuseActivation(bool refuse)
{
    return mockCall(wlandrv::nm::kService, wlandrv::nm::kManagerPath, "RefuseActivation",
                    [&](sd_bus_message *m) { return sd_bus_message_append(m, "b", static_cast<int>(refuse)); });
}

bool MockNetworkManager::setDeviceState(uint32_t state)
{
    return mockCall(wlandrv::nm::kService, wlandrv::nm::kManagerPath, "SetWiFiDeviceState",
                    [&](sd_bus_message *m) { return sd_bus_message_append(m, "su", devicePath().c_str(), state); });
}

bool MockNetworkManager::setHearing(bool hearing)
{
    return mockCall(wlandrv::nm::kService, wlandrv::nm::kManagerPath, "SetHearing", [&](sd_bus_message *m) {
        return sd_bus_message_append(m, "sb", devicePath().c_str(), static_cast<int>(hearing));
    });
}

bool MockNetworkManager::activateOwn()
{
    return mockCall(wlandrv::nm::kService, wlandrv::nm::kManagerPath, "ActivateOwn",
                    [&](sd_bus_message *m) { return sd_bus_message_append(m, "s", devicePath().c_str()); });
}

std::string MockNetworkManager::mockText(const char *member)
{
    if (!bus_)
        return {};
    auto reply = bus_->call(wlandrv::nm::kService, wlandrv::nm::kManagerPath, kMockIface, member,
                            [&](sd_bus_message *m) { return sd_bus_message_append(m, "s", devicePath().c_str()); });
    const char *text = nullptr;
    return reply && sd_bus_message_read_basic(reply.get(), 's', &text) > 0 ? text : "";
}

std::string MockNetworkManager::activeConnectionId() { return mockText("ActiveConnectionId"); }

std::string MockNetworkManager::lastSpecificObject() { return mockText("LastSpecificObject"); }

bool MockNetworkManager::failNextActivation(uint32_t reason)
{
    return mockCall(wlandrv::nm::kService, wlandrv::nm::kManagerPath, "FailNextActivation",
                    [&](sd_bus_message *m) { return sd_bus_message_append(m, "u", reason); });
}

bool MockNetworkManager::checkPassPhrase(const std::string &ssid, const std::string &passPhrase)
{
    return mockCall(wlandrv::nm::kService, wlandrv::nm::kManagerPath, "CheckPassPhrase", [&](sd_bus_message *m) {
        return sd_bus_message_append(m, "ss", ssid.c_str(), passPhrase.c_str());
    });
}

bool MockNetworkManager::setIp4Config(const std::string &address, uint32_t prefix, const std::string &gateway,
                                      const std::vector<std::string> &dns, const std::string &dhcpServer)
{
    return mockCall(wlandrv::nm::kService, wlandrv::nm::kManagerPath, "SetIp4Config", [&](sd_bus_message *m) {
        int r = sd_bus_message_append(m, "ssus", devicePath().c_str(), address.c_str(), prefix, gateway.c_str());
        if (r >= 0)
            r = sd_bus_message_open_container(m, 'a', "s");
        for (const auto &server : dns)
            if (r >= 0)
                r = sd_bus_message_append_basic(m, 's', server.c_str());
        if (r >= 0)
            r = sd_bus_message_close_container(m);
        return r < 0 ? r : sd_bus_message_append_basic(m, 's', dhcpServer.c_str());
    });
}

bool MockNetworkManager::prepareForSleep(bool sleeping)
{
    return mockCall("org.freedesktop.login1", "/org/freedesktop/login1", "EmitSignal", [&](sd_bus_message *m) {
        // EmitSignal takes interface, signal name, signature and an array of variants. Here the
        // array has one element of type "b", which sd-bus reads as an int, hence the cast.
        return sd_bus_message_append(m, "sssav", "org.freedesktop.login1.Manager", "PrepareForSleep", "b", 1, "b",
                                     static_cast<int>(sleeping));
    });
}

// Requires running(). An empty result can also mean that the list could not be read, and a
// connection whose settings cannot be fetched is left out.
std::vector<wlandrv::nm::ConnectionSettings> MockNetworkManager::connections()
{
    std::vector<wlandrv::nm::ConnectionSettings> out;
    auto reply =
        bus_->call(wlandrv::nm::kService, wlandrv::nm::kSettingsPath, wlandrv::nm::kSettingsIface, "ListConnections");
    std::vector<std::string> paths;
    if (!reply || !wlandrv::nm::readTexts(reply.get(), 'o', &paths))
        return out;
    for (const auto &path : paths)
        if (auto settings = wlandrv::nm::connectionSettings(*bus_, path))
            out.push_back(std::move(*settings));
    return out;
}

std::vector<wlandrv::nm::ConnectionSettings> MockNetworkManager::cardConnections()
{
    std::vector<wlandrv::nm::ConnectionSettings> out;
    for (auto &c : connections()) {
        const std::string *id = wlandrv::nm::find<std::string>(c, "connection", "id");
        if (id && *id == kConnectionId)
            out.push_back(std::move(c));
    }
    return out;
}

} // namespace nmtest
