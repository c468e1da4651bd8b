// Exports beyond the 32 specified ones (see the extensions table of the README).
#include "export.h"
#include "oids.h"
#include "request_path.h"

using namespace taminab;

TAMINAB_EXPORT uint8_t WLAN_Get_Join_Reason(uint32_t *reason)
{
    if (reason == nullptr)
        return 0;
    *reason = WLAN_JOIN_REASON_NONE;
    uint32_t answer = WLAN_JOIN_REASON_NONE;
    if (!QueryU32(oid::kJoinReason, &answer))
        return 0;
    *reason = answer;
    return 1;
}
