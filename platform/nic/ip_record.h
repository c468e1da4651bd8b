// Conversions between the caller's WLAN_Ip_Address_Info and the daemon's settings.
#pragma once

#include <cstddef>
#include <string>

#include "protocol.h"
#include "wlan_records.h"

namespace kelvanic {

// A caller's text that must end within size bytes (its zero included); false
// when it does not, so that nothing is silently cut.
bool terminatedText(const char *text, size_t size, std::string *out);

// A DNS list as the card takes it: the monitor writes "0.0.0.0" for a server not
// given ("0.0.0.0,0.0.0.0" for none), which is no server, so those items and empty
// ones are left out.
std::string dnsServerList(const std::string &text);

// The record's settings (address texts, DHCP state, DNS list); false when a
// text field lacks its terminating zero.
bool settingsFromRecord(const WLAN_Ip_Address_Info &record, wlandrv::proto::IpSettings *settings);

// Writes the named fields of the record; the reserved bytes stay as they are.
void fillRecord(const wlandrv::proto::IpSettings &settings, WLAN_Ip_Address_Info *record);

} // namespace kelvanic
