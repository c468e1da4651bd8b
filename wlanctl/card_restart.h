// Handing TCP/IP settings to the card as the monitor's TCP/IP worker does: through the
// NIC library, then the card's restart, after which it reads its settings and joins.
#pragma once

#include "session.h"
#include "tcpip/apply_tcpip.h"

namespace wlanctl {

// A failure when the NIC library refuses the settings.
void ApplyTcpIpAndRestart(Session &session, const monitor::HeldTcpIp::Copy &held);

} // namespace wlanctl
