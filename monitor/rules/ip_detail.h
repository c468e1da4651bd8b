// The card's TCP/IP settings as the Link page and the connect read them: the NIC
// library's detail record, whose DHCP flag the 9x family reads by card name instead.
#pragma once

#include <cstdint>
#include <functional>

#include "wlan_records.h"

namespace monitor {

struct IpDetailSource {
    // NIC_GetNicIPAddressDetail and NIC_GetDHCPStatusfor9x; either may be empty.
    std::function<void(const uint8_t *mac, WLAN_Ip_Address_Info &record)> detail;
    std::function<void(const char *cardName, int32_t &dhcp)> dhcpStatus9x;
};

// Whether ReadIpDetail reads the card's entry: only the 9x family asks by card name.
bool IpDetailNeedsNicEntry(int winVersion);

// nicEntry: the card's 528-byte entry in the NIC library's list (its name at 260); may be
// null where IpDetailNeedsNicEntry is false.
WLAN_Ip_Address_Info ReadIpDetail(const IpDetailSource &source, const uint8_t (&mac)[6], int winVersion,
                                  const uint8_t *nicEntry);

} // namespace monitor
