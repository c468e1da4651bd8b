#include "link_wait.h"

#include <chrono>
#include <thread>

#include "rules/join_reason.h"
#include "rules/link_texts.h"

namespace wlanctl {
namespace {

constexpr int kDefaultWaitSeconds = 30;
constexpr auto kPollInterval = std::chrono::milliseconds(100);
constexpr auto kReasonHolds = std::chrono::seconds(1);

} // namespace

int WaitSeconds(const CommandLine &line)
{
    const std::optional<std::string> given = line.value("--wait");
    return given ? IntegerOption("--wait", *given, 1, 3600) : kDefaultWaitSeconds;
}

LinkOutcome WaitForLink(Session &session, const std::string &network, int seconds)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::seconds(seconds);
    LinkOutcome outcome;
    Clock::time_point reasonSince{};
    for (;;) {
        WLAN_Info status{};
        if (session.ReadStatus(status) && monitor::link::LinkReady(status) &&
            (network.empty() || monitor::link::NetworkName(status) == network)) {
            outcome.link = status;
            outcome.reason = WLAN_JOIN_REASON_NONE;
            return outcome;
        }
        const uint32_t reason = session.JoinReason();
        const auto now = Clock::now();
        if (reason != outcome.reason)
            reasonSince = now;
        outcome.reason = reason;
        if ((reason != WLAN_JOIN_REASON_NONE && now - reasonSince >= kReasonHolds) || now >= deadline)
            return outcome;
        std::this_thread::sleep_for(kPollInterval);
    }
}

std::string NoLinkMessage(const std::string &what, const LinkOutcome &outcome, int seconds)
{
    if (outcome.reason != WLAN_JOIN_REASON_NONE)
        return what + " not joined: " + monitor::link::JoinReasonText(outcome.reason);
    return "no link to " + what + " after " + std::to_string(seconds) + " s";
}

} // namespace wlanctl
