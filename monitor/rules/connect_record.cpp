#include "rules/connect_record.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>

#include "rules/record_text.h"
#include "rules/wep_keys.h"

namespace monitor {

namespace {

// The whole text must be a number: "11" gives 11, while "", "11 " and "+6" give nothing.
std::optional<int> RowNumber(const std::string &text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Cuts text that is too long to leave room for the terminator; bytes after the terminator keep
// their old content.
void CopyText(char (&field)[WLAN_TEXT_LEN], const std::string &text)
{
    const size_t n = std::min(text.size(), sizeof field - 1);
    std::memcpy(field, text.data(), n);
    field[n] = '\0';
}

} // namespace

// Channel 36 gives 5180 and channel 6 gives 2437.
uint16_t AdHocFrequency(int channel)
{
    return static_cast<uint16_t>(channel >= 36 ? 5 * channel + 5000 : 5 * channel + 2407);
}

std::array<uint8_t, 6> ParseBssidText(const std::string &text)
{
    std::string padded = text;
    // The last pair is read at indexes 15 and 16, so 17 characters keep each read in bounds.
    padded.resize(std::max<size_t>(padded.size(), 17), '\0');
    std::array<uint8_t, 6> bssid{};
    for (size_t i = 0; i < bssid.size(); ++i)
        bssid[i] = HexPairToByte(padded[3 * i], padded[3 * i + 1]);
    return bssid;
}

bool BuildSurveyConnectRecord(const SurveyRow &row, bool wepPromptAccepted, const WLAN_Wep_Info &wepPromptResult,
                              WLAN_Profile_Ex &record)
{
    // Both numbers are parsed before the first write, which keeps the record untouched on failure.
    // An infrastructure row needs a numeric channel too, although it is then stored as 0.
    const auto mode = RowNumber(row.subItems[SURVEY_COL_INFRA]);
    const auto channel = RowNumber(row.subItems[SURVEY_COL_CHANNEL]);
    if (!mode || !channel)
        return false;

    WLAN_Profile &profile = record.Profile;
    std::memset(profile.cProfileName, 0, sizeof profile.cProfileName);
    std::memset(profile.cProfileSelectedName, 0, sizeof profile.cProfileSelectedName);
    CopyText(profile.cNetworkSelectedName, row.caption);

    WLAN_Info &config = profile.Config;
    // A longer caption is clipped, and SSID_length holds the clipped count.
    const size_t ssidLength = std::min<size_t>(row.caption.size(), WLAN_SSID_MAX);
    std::memset(config.SSID, 0, sizeof config.SSID);
    std::memcpy(config.SSID, row.caption.data(), ssidLength);
    config.SSID_length = static_cast<uint8_t>(ssidLength);

    config.OperatingModeID = static_cast<uint8_t>(*mode);
    if (*mode == WLAN_MODE_INFRASTRUCTURE) {
        config.Channel = 0;
        config.Frequency = 0;
    } else {
        config.Channel = static_cast<uint8_t>(*channel);
        config.Frequency = AdHocFrequency(*channel);
    }
    config.RateIndex = 4;
    config.PreambleType = 0;
    config.NetBand = WLAN_BANDS_ALL;
    config.PowerMgmtMode = 0;
    const auto bssid = ParseBssidText(row.subItems[SURVEY_COL_BSSID]);
    std::copy(bssid.begin(), bssid.end(), config.BSSID);

    WLAN_Wep_Info &wep = profile.Wep;
    // The copy must precede the resets below, which override those three fields of the prompt's
    // result. Without an accepted prompt, the record's other WEP fields keep their previous
    // values.
    if (wepPromptAccepted)
        wep = wepPromptResult;
    wep.Reserved1 = 0;
    wep.SharedKeyAuth = 0;
    wep.WepKeyToUse = 0;
    if (!wepPromptAccepted)
        wep.EncryptionLevel = 0;

    config.FragThreshold = 2346;
    config.RTSThreshold = 2347;
    config.StationState = WLAN_STATION_STATE_RECONFIGURING;
    return true;
}

// Sets Reserved1 to 1, where BuildSurveyConnectRecord leaves 0, so it has to run after that
// function.
void PrepareWepForDirectApply(WLAN_Wep_Info &wep)
{
    wep.Reserved1 = 1;
    wep.SharedKeyAuth = 0;
}

ConnectPath ChooseConnectPath(const WLAN_Ip_Address_Info &cardIp, const std::function<bool()> &askSwitchToDhcp)
{
    if (cardIp.blDhcpEnabled != 0)
        return ConnectPath::ApplyDirect;
    // An empty function counts as a No.
    return askSwitchToDhcp && askSwitchToDhcp() ? ConnectPath::SwitchToDhcp : ConnectPath::ApplyDirect;
}

namespace {

// Takes the record by value, so the caller's copy keeps its own MAC.
WLAN_Ip_Address_Info WithMac(WLAN_Ip_Address_Info record, const uint8_t mac[6])
{
    std::memcpy(record.LocalMAC, mac, sizeof record.LocalMAC);
    return record;
}

} // namespace

WLAN_Ip_Address_Info DhcpSwitchRecord(const WLAN_Ip_Address_Info &cardIp, const uint8_t mac[6])
{
    // Only the MAC and the DHCP flag change; the card's other settings are carried along.
    WLAN_Ip_Address_Info held = WithMac(cardIp, mac);
    held.blDhcpEnabled = 1;
    return held;
}

WLAN_Ip_Address_Info ProfileTcpIpRecord(const WLAN_Profile_Ex &profile, const uint8_t mac[6])
{
    return WithMac(profile.Ip, mac);
}

} // namespace monitor
