// What a change of the tray icon's state tells the user: the link came up or dropped,
// the adapter went away or came back.
#pragma once

#include <optional>

#include "rules/link_texts.h"

namespace monitor::link {

enum class LinkChange { None, LinkUp, LinkLost, AdapterGone, AdapterBack };

// `previous` is empty until the monitor knows a state: the first one is no change.
LinkChange LinkChangeOf(std::optional<TrayIconState> previous, TrayIconState current);

} // namespace monitor::link
