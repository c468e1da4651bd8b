// Waiting for the link after a connect: until the card reports a ready link (to the
// network asked for, when one was named), says why its join failed, or the time is up.
#pragma once

#include <optional>
#include <string>

#include "command_line.h"
#include "session.h"

namespace wlanctl {

// --wait SECONDS, 1..3600; the default gives a card time to restart and join.
int WaitSeconds(const CommandLine &line);

struct LinkOutcome {
    std::optional<WLAN_Info> link;           // the ready link
    uint32_t reason = WLAN_JOIN_REASON_NONE; // otherwise why not, when the card says
};

// The status of the ready link; or the card's join reason once it has held for a
// second (a reason the card passes through on its way to the link does not count);
// or, at the deadline, no link with the last reason read. network: the name's bytes;
// empty for any network.
LinkOutcome WaitForLink(Session &session, const std::string &network, int seconds);

// The failure line of a connect that gave no link.
std::string NoLinkMessage(const std::string &what, const LinkOutcome &outcome, int seconds);

} // namespace wlanctl
