/*
 * Polls the card's status every 100 ms until there is a ready link, to the named network if one is
 * given, or a steady-clock deadline passes.
 */
#include "link_wait.h"

#include <chrono>
#include <thread>

#include "rules/link_texts.h"

namespace wlanctl {
namespace {

constexpr int kDefaultWaitSeconds = 30;
constexpr auto kPollInterval = std::chrono::milliseconds(100);

} // namespace

int WaitSeconds(const CommandLine &line)
{
    const std::optional<std::string> given = line.value("--wait");
    return given ? IntegerOption("--wait", *given, 1, 3600) : kDefaultWaitSeconds;
}

std::optional<WLAN_Info> WaitForLink(Session &session, const std::string &network, int seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (;;) {
        WLAN_Info status{};
        if (session.ReadStatus(status) && monitor::link::LinkReady(status) &&
            (network.empty() || monitor::link::NetworkName(status) == network))
            return status;
        // Checked after the status read, so the status is read at least once, and a link that came
        // up during the last pause still counts.
        if (std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(kPollInterval);
    }
}

} // namespace wlanctl
