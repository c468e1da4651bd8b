// Waiting for the link after a connect: until the card reports a ready link (to the
// network asked for, when one was named) or the time is up.
#pragma once

#include <optional>
#include <string>

#include "command_line.h"
#include "session.h"

namespace wlanctl {

// --wait SECONDS, 1..3600; the default gives a card time to restart and join.
int WaitSeconds(const CommandLine &line);

// The status of the ready link, or nothing at the deadline. network: the name's
// bytes; empty for any network.
std::optional<WLAN_Info> WaitForLink(Session &session, const std::string &network, int seconds);

} // namespace wlanctl
