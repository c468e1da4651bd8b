/*
 * Passes the session's current NIC entry and the held settings to the monitor's ApplyTcpIp and
 * fails if that returns false.
 */
#include "card_restart.h"

#include "failure.h"

namespace wlanctl {

void ApplyTcpIpAndRestart(Session &session, const monitor::HeldTcpIp::Copy &held)
{
    const uint8_t *nicEntry = session.CurrentNic();
    if (!monitor::ApplyTcpIp(session.Nic(), session.state.winVersion, nicEntry, held, {}))
        Fail("the NIC library did not take the card's TCP/IP settings");
}

} // namespace wlanctl
