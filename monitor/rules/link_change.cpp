#include "rules/link_change.h"

namespace monitor::link {

LinkChange LinkChangeOf(std::optional<TrayIconState> previous, TrayIconState current)
{
    if (!previous || *previous == current)
        return LinkChange::None;
    if (current == ICON_DISABLED)
        return LinkChange::AdapterGone;
    if (current == ICON_TX_GOOD)
        return LinkChange::LinkUp; // also when the adapter came back with a link at once
    return *previous == ICON_DISABLED ? LinkChange::AdapterBack : LinkChange::LinkLost;
}

} // namespace monitor::link
