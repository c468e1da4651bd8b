// wlandrv: the simulated wireless card and its driver.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/signalfd.h>
#include <unistd.h>

#include "ctl_client.h"
#include "server.h"
#include "simulated_card.h"

namespace {

const char *kUsage =
    "usage: wlandrv serve [--scenario FILE] [--join-delay MS]\n"
    "       wlandrv ctl COMMAND ...   (wlandrv ctl --help lists the commands)\n";

int serve(int argc, char **argv) {
    std::string scenarioFile;
    long joinDelayMs = 1000;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--scenario" && i + 1 < argc) {
            scenarioFile = argv[++i];
        } else if (arg == "--join-delay" && i + 1 < argc) {
            char *end = nullptr;
            joinDelayMs = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || joinDelayMs < 0 || joinDelayMs > 60000) {
                std::fputs("wlandrv: --join-delay takes 0 to 60000 milliseconds\n", stderr);
                return 2;
            }
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    wlandrv::Scenario scenario = wlandrv::defaultScenario();
    std::string error;
    if (!scenarioFile.empty() && !wlandrv::loadScenarioFile(scenarioFile, &scenario, &error)) {
        std::fprintf(stderr, "wlandrv: %s\n", error.c_str());
        return 1;
    }

    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    sigprocmask(SIG_BLOCK, &stop, nullptr);
    const int stopFd = signalfd(-1, &stop, SFD_CLOEXEC);
    std::signal(SIGPIPE, SIG_IGN);

    wlanreg::Store store(wlanreg::defaultStorePath());
    if (!store.ok()) {
        std::fprintf(stderr, "wlandrv: registry: %s\n", store.error().c_str());
        return 1;
    }
    wlandrv::SimulatedCard driver(store, std::move(scenario), std::chrono::milliseconds(joinDelayMs));
    wlandrv::Server server(driver, wlandrv::proto::driverSocketPath());
    if (stopFd < 0 || !server.listen(&error) || !driver.start(&error) || !server.publish(&error)) {
        std::fprintf(stderr, "wlandrv: %s\n", error.c_str());
        return 1;
    }
    std::fprintf(stderr, "wlandrv: serving %s\n", wlandrv::proto::driverSocketPath().c_str());
    const int rc = server.run(stopFd);
    close(stopFd);
    return rc;
}

} // namespace

int main(int argc, char **argv) {
    if (argc >= 2 && std::strcmp(argv[1], "serve") == 0) return serve(argc - 2, argv + 2);
    if (argc >= 2 && std::strcmp(argv[1], "ctl") == 0) return wlandrv::runCtlClient(argc - 2, argv + 2);
    std::fputs(kUsage, argc >= 2 && std::strcmp(argv[1], "--help") == 0 ? stdout : stderr);
    return argc >= 2 && std::strcmp(argv[1], "--help") == 0 ? 0 : 2;
}
