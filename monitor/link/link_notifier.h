// Desktop notifications of link changes, shown through the tray: the link came up or
// dropped, the adapter went away or came back. One message per change, none while the
// window is shown (it tells the same), none when WLAN.INI [Monitor] Notify=0.
#pragma once

#include <QString>

#include <functional>
#include <optional>

#include "rules/link_change.h"
#include "ui/tray_messages.h"

namespace monitor {

class LinkNotifier {
public:
    LinkNotifier(TrayMessages &messages, std::function<bool()> windowShown);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    // Shows the messages through another (a test's recording tray).
    void showThrough(TrayMessages &messages) { messages_ = &messages; }
    // The start has settled: the state shown now is what the user finds, not a change.
    // `state` is what the start found when the tray was told nothing (no adapter).
    void StartSettled(std::optional<link::TrayIconState> state = {});
    // The tray icon now shows `state`; `network` names the joined network when linked.
    void IconStateShown(link::TrayIconState state, const QString &network);
    // The join reason shown now (WLAN_JOIN_REASON_*): a new one is told once.
    void JoinReasonShown(uint32_t reason);

private:
    TrayMessages *messages_;
    std::function<bool()> windowShown_;
    std::optional<link::TrayIconState> known_;
    uint32_t knownReason_ = 0;
    bool enabled_ = true;
    bool starting_ = true;
};

} // namespace monitor
