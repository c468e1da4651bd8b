// The record part of joining a network: the connect record built from a survey row,
// the static-address question and which path a connect takes.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "rules/survey_rows.h"
#include "wlan_records.h"

namespace monitor {

inline constexpr const char *kStaticAddressCaption = "QRX72DB Question?";
inline constexpr const char *kStaticAddressQuestion =
    "Your PC is current using \"Static IP Address\".Do you want to change to\n"
    "\"Obtain IP Address Automatically\" for wireless connection?";

// Frequency in MHz an ad hoc cell is joined on: 5 GHz from channel 36 on, else 2.4 GHz.
uint16_t AdHocFrequency(int channel);

// The six bytes of an address text "00-0C-41-12-34-56" (pairs at 0, 3, 6, 9, 12, 15);
// a text shorter than 17 characters counts as padded with zero characters.
std::array<uint8_t, 6> ParseBssidText(const std::string &text);

// ConnectToAP's record for a survey row: names, SSID, mode, channel and frequency,
// address, rate, band, thresholds and the WEP part (the prompt's result when it was
// accepted, no encryption otherwise). Returns false, leaving record untouched, when
// the row's mode or channel is not a number.
bool BuildSurveyConnectRecord(const SurveyRow &row, bool wepPromptAccepted, const WLAN_Wep_Info &wepPromptResult,
                              WLAN_Profile_Ex &record);

// WLAN_Set_WEP_Config's form of the WEP settings on the direct path.
void PrepareWepForDirectApply(WLAN_Wep_Info &wep);

enum class ConnectPath {
    ApplyDirect, // settings to the driver at once, TCP/IP left as it is
    SwitchToDhcp // settings recorded, card switched to DHCP and restarted by the worker
};
// Only a card with a static address asks; askSwitchToDhcp returns true for "Yes".
ConnectPath ChooseConnectPath(const WLAN_Ip_Address_Info &cardIp, const std::function<bool()> &askSwitchToDhcp);

// The TCP/IP record handed to the worker: the card's current settings with DHCP on,
// or a profile's settings; both carry the adapter's MAC address.
WLAN_Ip_Address_Info DhcpSwitchRecord(const WLAN_Ip_Address_Info &cardIp, const uint8_t mac[6]);
WLAN_Ip_Address_Info ProfileTcpIpRecord(const WLAN_Profile_Ex &profile, const uint8_t mac[6]);

} // namespace monitor
