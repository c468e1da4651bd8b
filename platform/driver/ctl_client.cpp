#include "ctl_client.h"

#include "terminal_text.h"

#include <cstdio>
#include <cerrno>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "control.h"
#include "protocol.h"
#include "scenario.h"

namespace wlandrv {

int runCtlClient(int argc, char **argv)
{
    if (argc < 1 || std::strcmp(argv[0], "--help") == 0) {
        std::fputs(controlUsage(), argc < 1 ? stderr : stdout);
        return argc < 1 ? 2 : 0;
    }
    std::vector<std::string> args(argv, argv + argc);
    // The daemon may run elsewhere in the file system: a scenario travels as text.
    if (args[0] == "load") {
        if (args.size() != 2) {
            std::fputs("usage: wlandrv ctl load FILE\n", stderr);
            return 2;
        }
        std::string text, error;
        if (!readScenarioText(args[1], &text, &error)) {
            std::fprintf(stderr, "wlandrv: %s\n", error.c_str());
            return 1;
        }
        args[1] = std::move(text);
    }
    std::string payload;
    for (const auto &a : args) {
        if (a.find('\0') != std::string::npos) {
            std::fputs("wlandrv: arguments cannot hold zero bytes\n", stderr);
            return 1;
        }
        payload += a;
        payload += '\0';
    }
    if (payload.size() > proto::kMaxPayload) {
        std::fputs("wlandrv: command too long\n", stderr);
        return 1;
    }
    const std::string path = proto::driverSocketPath();
    int fd = proto::connectDriver(path);
    if (fd < 0) {
        std::fprintf(stderr, "wlandrv: no daemon answers at %s (%s)\n", path.c_str(), std::strerror(errno));
        return 1;
    }
    proto::Status status;
    std::vector<uint8_t> rest;
    const bool ok = proto::transact(fd, proto::Command::Control, payload.data(), payload.size(), &status, &rest);
    close(fd);
    if (!ok) {
        std::fputs("wlandrv: the daemon did not answer\n", stderr);
        return 1;
    }
    // The daemon's answer names networks, which may hold anything.
    const std::string message = wlanfiles::TerminalText(std::string(rest.begin(), rest.end()));
    if (status != proto::Status::Ok) {
        std::fprintf(stderr, "wlandrv: %s\n", message.c_str());
        return 1;
    }
    std::printf("%s\n", message.c_str());
    return 0;
}

} // namespace wlandrv
