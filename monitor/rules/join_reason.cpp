#include "rules/join_reason.h"

namespace monitor::link {

std::string JoinReasonText(uint32_t reason)
{
    switch (reason) {
    case WLAN_JOIN_REASON_NONE:
        return {};
    case WLAN_JOIN_REASON_KEY_REFUSED:
        return "The network refused the key";
    case WLAN_JOIN_REASON_SECURITY_NOT_SUPPORTED:
        return "The network needs a kind of security this adapter cannot use";
    case WLAN_JOIN_REASON_NOT_AUTHORISED:
        return "You are not allowed to change the network on this computer";
    case WLAN_JOIN_REASON_NETWORK_NOT_FOUND:
        return "The network is not in range";
    case WLAN_JOIN_REASON_NO_ADDRESS:
        return "The network gave no address";
    case WLAN_JOIN_REASON_TIMEOUT:
        return "The network did not answer in time";
    default:
        return "The network could not be joined";
    }
}

} // namespace monitor::link
