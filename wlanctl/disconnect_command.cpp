// wlanctl disconnect: the card leaves the joined network and joins none until it is
// configured again (connect, profile activate, apply-default, or a restart of the card).
#include <chrono>
#include <thread>

#include "commands.h"
#include "failure.h"
#include "rules/link_texts.h"

namespace wlanctl {
namespace {

// The driver drops the link at once; a moment for the status to follow.
constexpr auto kLinkDropWait = std::chrono::seconds(3);
constexpr auto kPollInterval = std::chrono::milliseconds(100);

bool LinkReady(Session &session)
{
    WLAN_Info status{};
    return session.ReadStatus(status) && monitor::link::LinkReady(status);
}

} // namespace

Document RunDisconnect(const CommandLine &line, Session &session)
{
    ExpectPositional(line, 0, "");
    const monitor::AdapterEntryPoints &api = session.Adapter();
    if (!api.WLAN_Disconnect)
        Fail("the adapter library cannot disconnect: it has no WLAN_Disconnect");
    WLAN_Info before{};
    const bool wasReady = session.ReadStatus(before) && monitor::link::LinkReady(before);
    if (!api.WLAN_Disconnect())
        Fail("the card did not take the disconnect request");
    const auto deadline = std::chrono::steady_clock::now() + kLinkDropWait;
    while (LinkReady(session)) {
        if (std::chrono::steady_clock::now() >= deadline)
            Fail("the card still has its link after the disconnect request");
        std::this_thread::sleep_for(kPollInterval);
    }
    return Document{{"result", "disconnected"},
                    {"network", wasReady ? Document(Shown(monitor::link::NetworkName(before))) : Document()}};
}

} // namespace wlanctl
