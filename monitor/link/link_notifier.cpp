#include "link/link_notifier.h"

#include "rules/join_reason.h"

namespace monitor {

LinkNotifier::LinkNotifier(TrayMessages &messages, std::function<bool()> windowShown)
    : messages_(&messages),
      windowShown_(std::move(windowShown))
{
}

void LinkNotifier::StartSettled(std::optional<link::TrayIconState> state)
{
    // Without a value, known_ keeps what IconStateShown recorded during the start.
    if (state)
        known_ = state;
    starting_ = false;
}

void LinkNotifier::IconStateShown(link::TrayIconState state, const QString &network)
{
    const link::LinkChange change = link::LinkChangeOf(known_, state);
    // Recorded before the checks that suppress a message, so a change seen while the window was
    // shown is not announced later as a new one.
    known_ = state;
    if (state == link::ICON_DISABLED)
        starting_ = false; // an adapter gone is no passing state of the start
    if (change == link::LinkChange::None || starting_ || !enabled_ || windowShown_())
        return;
    using Kind = TrayMessages::Kind;
    switch (change) {
    case link::LinkChange::LinkUp:
        messages_->showMessage("Wireless link up", "Connected to " + network + ".", Kind::Information);
        break;
    case link::LinkChange::LinkLost:
        messages_->showMessage("Wireless link lost", "Looking for a network to join.", Kind::Warning);
        break;
    case link::LinkChange::AdapterGone:
        messages_->showMessage("No wireless adapter", "The wireless adapter was removed or turned off.", Kind::Warning);
        break;
    case link::LinkChange::AdapterBack:
        messages_->showMessage("Wireless adapter found", "Looking for a network to join.", Kind::Information);
        break;
    case link::LinkChange::None:
        break;
    }
}

void LinkNotifier::JoinReasonShown(uint32_t reason)
{
    const bool changed = reason != knownReason_;
    knownReason_ = reason;
    if (!changed || reason == WLAN_JOIN_REASON_NONE || starting_ || !enabled_ || windowShown_())
        return;
    messages_->showMessage("Wireless network not joined", QString::fromStdString(link::JoinReasonText(reason)) + ".",
                           TrayMessages::Kind::Warning);
}

} // namespace monitor
