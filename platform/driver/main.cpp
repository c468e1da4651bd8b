// wlandrv: the simulated wireless card and its driver.
#include <csignal>
#include <memory>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/signalfd.h>
#include <unistd.h>

#include "ctl_client.h"
#include "server.h"
#include "nm_card.h"
#include "simulated_card.h"

namespace {

const char *kUsage = "usage: wlandrv serve [--scenario FILE] [--join-delay MS]\n"
                     "       wlandrv serve --backend networkmanager [--device IFACE]\n"
                     "       wlandrv ctl COMMAND ...   (wlandrv ctl --help lists the commands)\n";

// The defaults describe a plain "wlandrv serve": the simulator with its built-in scenario and a
// join delay of one second.
struct ServeOptions {
    std::string backend = "simulator";
    std::string scenarioFile;
    long joinDelayMs = 1000;
    std::string device;
};

// The card the options ask for, or null (the reason printed).
std::unique_ptr<wlandrv::Card> makeCard(const ServeOptions &o, wlanreg::Store &store)
{
    std::string error;
    if (o.backend == "networkmanager") {
        auto bus = wlandrv::nm::Bus::openSystem(&error);
        if (!bus) {
            std::fprintf(stderr, "wlandrv: %s\n", error.c_str());
            return nullptr;
        }
        return std::make_unique<wlandrv::NetworkManagerCard>(store, std::move(bus), o.device);
    }
    wlandrv::Scenario scenario = wlandrv::defaultScenario();
    // Without a file the default scenario is used as it is. A file that fails to load ends the
    // start instead of falling back to the default.
    if (!o.scenarioFile.empty() && !wlandrv::loadScenarioFile(o.scenarioFile, &scenario, &error)) {
        std::fprintf(stderr, "wlandrv: %s\n", error.c_str());
        return nullptr;
    }
    return std::make_unique<wlandrv::SimulatedCard>(store, std::move(scenario),
                                                    std::chrono::milliseconds(o.joinDelayMs));
}

// Runs the daemon until the server ends and returns the exit code: 2 for bad options, 1 for a
// failed start, otherwise what the server's run returned.
int serve(int argc, char **argv)
{
    ServeOptions o;
    // Remembers that a simulator option was given, even one repeating the default, so that it can
    // be refused with the other backend.
    bool simulatorOptions = false;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option given as the last word, without its value, fails this test and those like it
        // and ends in the usage text.
        if (arg == "--backend" && i + 1 < argc) {
            o.backend = argv[++i];
        } else if (arg == "--device" && i + 1 < argc) {
            o.device = argv[++i];
        } else if (arg == "--scenario" && i + 1 < argc) {
            o.scenarioFile = argv[++i];
            simulatorOptions = true;
        } else if (arg == "--join-delay" && i + 1 < argc) {
            char *end = nullptr;
            o.joinDelayMs = std::strtol(argv[++i], &end, 10);
            simulatorOptions = true;
            // Trailing characters are refused: "250ms" stops the conversion at "m". A number too
            // large for long comes back as the largest or smallest long and fails the range test.
            if (*end != '\0' || o.joinDelayMs < 0 || o.joinDelayMs > 60000) {
                std::fputs("wlandrv: --join-delay takes 0 to 60000 milliseconds\n", stderr);
                return 2;
            }
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    const bool simulator = o.backend == "simulator";
    // Each backend refuses the other's options: --device needs networkmanager, while --scenario
    // and --join-delay need the simulator.
    if ((!simulator && o.backend != "networkmanager") || (simulator ? !o.device.empty() : simulatorOptions)) {
        std::fputs(kUsage, stderr);
        return 2;
    }

    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    // The two signals must be blocked, or their default action would end the process before they
    // could be read from stopFd.
    sigprocmask(SIG_BLOCK, &stop, nullptr);
    const int stopFd = signalfd(-1, &stop, SFD_CLOEXEC);
    // Writing to a client that has gone then fails with an error instead of killing the daemon.
    std::signal(SIGPIPE, SIG_IGN);

    wlanreg::Store store(wlanreg::defaultStorePath());
    if (!store.ok()) {
        std::fprintf(stderr, "wlandrv: registry: %s\n", store.error().c_str());
        return 1;
    }
    // The declaration order matters: the server uses the card and the card uses the store, so they
    // are destroyed in reverse, server first.
    const std::unique_ptr<wlandrv::Card> card = makeCard(o, store);
    if (!card)
        return 1;
    wlandrv::Server server(*card, wlandrv::proto::driverSocketPath());
    std::string error;
    // Each step runs only if those before it succeeded. The socket is set up before the card
    // starts, so a daemon that cannot listen does not start its card.
    if (stopFd < 0 || !server.listen(&error) || !card->start(&error) || !server.publish(&error)) {
        std::fprintf(stderr, "wlandrv: %s\n", error.c_str());
        return 1;
    }
    std::fprintf(stderr, "wlandrv: serving %s\n", wlandrv::proto::driverSocketPath().c_str());
    const int rc = server.run(stopFd);
    close(stopFd);
    return rc;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "serve") == 0)
        return serve(argc - 2, argv + 2);
    if (argc >= 2 && std::strcmp(argv[1], "ctl") == 0)
        return wlandrv::runCtlClient(argc - 2, argv + 2);
    // The same text serves both cases: asked for with --help it goes to stdout with code 0,
    // otherwise to stderr with code 2.
    std::fputs(kUsage, argc >= 2 && std::strcmp(argv[1], "--help") == 0 ? stdout : stderr);
    return argc >= 2 && std::strcmp(argv[1], "--help") == 0 ? 0 : 2;
}
