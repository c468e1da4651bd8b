/*
 * Writes the default values into a caller's profile record, from the monitor state on the first
 * run and from constants otherwise. Both branches set the same mode, channel, SSID, frequency,
 * band and address fields, and the shared tail then resets the rate, WEP settings and SetIP, so
 * those never depend on firstRun.
 */
#include "rules/default_profile.h"

#include <cstring>

#include "rules/profile_list_text.h"
#include "rules/record_text.h"

namespace monitor {
namespace {

void SetSsid(WLAN_Info &info, std::string_view ssid)
{
    // A longer DefaultSSID is cut to the field.
    const size_t length = ssid.size() < WLAN_SSID_MAX ? ssid.size() : WLAN_SSID_MAX;
    // The field is cleared first because the copy adds no terminator: a shorter name would
    // otherwise keep the tail of the one before it.
    std::memset(info.SSID, 0, sizeof info.SSID);
    std::memcpy(info.SSID, ssid.data(), length);
    info.SSID_length = static_cast<uint8_t>(length);
}

} // namespace

uint16_t DefaultChannelFrequency(int channel)
{
    if (channel <= 0)
        return 0;
    // Channel 6 gives 2407 + 30 = 2437 and channel 36 gives 5000 + 180 = 5180.
    return static_cast<uint16_t>(channel <= 14 ? 2407 + 5 * channel : 5000 + 5 * channel);
}

void FillDefaultProfile(WLAN_Profile_Ex &profile, const MonitorState &state, bool firstRun)
{
    WLAN_Info &c = profile.Profile.Config;
    WLAN_Wep_Info &w = profile.Profile.Wep;
    WLAN_Ip_Address_Info &ip = profile.Ip;
    CopyToField(profile.Profile.cProfileName, kDefaultProfileName);
    if (firstRun) {
        // The masks keep just the low 8 or 16 bits that the record's fields can hold.
        c.OperatingModeID = static_cast<uint8_t>(state.DefaultMode & 0xFF);
        c.Channel = static_cast<uint8_t>(state.DefaultChannel & 0xFF);
        SetSsid(c, state.DefaultSSID);
        c.Frequency = DefaultChannelFrequency(state.DefaultChannel);
        c.NetBand = static_cast<uint16_t>(state.NetBand & 0xFFFF);
        CopyToField(ip.cIpAddress, state.defaultIp.address);
        CopyToField(ip.cNetMask, state.defaultIp.mask);
        CopyToField(ip.cGateway, state.defaultIp.gateway);
        CopyToField(ip.cDnsServer, state.defaultIp.dns1);
        ip.blDhcpEnabled = state.defaultIp.dhcp;
    } else {
        c.OperatingModeID = WLAN_MODE_INFRASTRUCTURE;
        c.Channel = 0;
        SetSsid(c, "zanthor");
        // The same frequency DefaultChannelFrequency gives for channel 6, although Channel itself
        // is stored as 0 here.
        c.Frequency = 2437;
        c.NetBand = WLAN_BANDS_ALL;
        CopyToField(ip.cIpAddress, "0.0.0.0");
        CopyToField(ip.cNetMask, "255.255.255.0");
        CopyToField(ip.cGateway, "0.0.0.0");
        CopyToField(ip.cDnsServer, "0.0.0.0");
        ip.blDhcpEnabled = 1;
    }
    c.RateIndex = 4;
    w.WepKeyToUse = 0;
    w.EncryptionLevel = 0;
    std::memset(w.WepKey1, 0, sizeof w.WepKey1);
    std::memset(w.WepKey2, 0, sizeof w.WepKey2);
    std::memset(w.WepKey3, 0, sizeof w.WepKey3);
    std::memset(w.WepKey4, 0, sizeof w.WepKey4);
    std::memset(w.Reserved2, 0, sizeof w.Reserved2);
    w.PassPhraseUsed = 0;
    profile.SetIP = 0;
}

} // namespace monitor
