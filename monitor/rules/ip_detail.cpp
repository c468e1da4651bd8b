#include "rules/ip_detail.h"

#include <cstring>

#include "rules/nic_match.h"

namespace monitor {

bool IpDetailNeedsNicEntry(int winVersion) { return winVersion >= 1 && winVersion <= 3; }

WLAN_Ip_Address_Info ReadIpDetail(const IpDetailSource &source, const uint8_t (&mac)[6], int winVersion,
                                  const uint8_t *nicEntry)
{
    WLAN_Ip_Address_Info record{};
    if (source.detail)
        source.detail(mac, record);
    if (IpDetailNeedsNicEntry(winVersion) && source.dhcpStatus9x && nicEntry) {
        char name[kNicEntryNameSize + 1] = {};
        std::memcpy(name, nicEntry + kNicEntryNameOffset, kNicEntryNameSize);
        int32_t dhcp = 0;
        source.dhcpStatus9x(name, dhcp);
        record.blDhcpEnabled = dhcp;
    }
    return record;
}

} // namespace monitor
