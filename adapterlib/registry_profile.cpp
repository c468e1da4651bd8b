#include "registry_profile.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "library_state.h"
#include "registry_access.h"
#include "registry_pass_phrase.h"
#include "registry_settings.h"
#include "registry_values.h"
#include "text_copy.h"

namespace taminab {
namespace {

// The driver registry needs no profile name and cannot fail here. For a profile key, an empty name
// or one with a backslash gives false and leaves the path as it was.
bool TargetKeyPath(const WLAN_Profile &profile, int32_t mode, std::string *path)
{
    if (mode == kDriverRegistryMode) {
        *path = AdapterKeyPath();
        return true;
    }
    return ProfileKeyPath(AdapterKeyPath(), FieldText(profile.cProfileName), path);
}

// An absent value sets just the length to 0 and leaves the SSID bytes alone. A present one is cut
// to WLAN_SSID_MAX, and the rest of the field is zeroed so that no bytes of a longer earlier name
// remain.
void ReadSsid(const ValueReader &target, WLAN_Info *info)
{
    std::string ssid;
    if (!target.Text("ssid", &ssid)) {
        info->SSID_length = 0;
        return;
    }
    const size_t length = std::min<size_t>(ssid.size(), WLAN_SSID_MAX);
    std::memset(info->SSID, 0, sizeof(info->SSID));
    std::memcpy(info->SSID, ssid.data(), length);
    info->SSID_length = uint8_t(length);
}

// Uses info->NetBand to choose the value to read, so the band must already be in the record.
void ReadFrequency(const ValueReader &target, WLAN_Info *info)
{
    const ChannelSource source = ChannelSourceFor(info->NetBand, HardwareVariant());
    std::string text;
    target.Text(source.name, &text);
    // The stored "a5180" becomes "5180" when the first character is a prefix. The empty check
    // matters because substr(1) on an empty view throws.
    const std::string_view channel =
        source.skipFirst && !text.empty() ? std::string_view(text).substr(1) : std::string_view(text);
    info->Frequency = FrequencyOfChannelText(channel);
}

// Two absence rules meet here: the bssType and threshold fields keep their previous content when
// the value is missing, while the sleep mode, band and channel become 0.
void ReadConfig(const ValueReader &target, WLAN_Info *info)
{
    ReadSsid(target, info);
    if (const auto bssType = target.NumberIfPresent("bssType"))
        info->OperatingModeID = *bssType == 1 ? WLAN_MODE_INFRASTRUCTURE : WLAN_MODE_ADHOC;
    if (const auto rts = target.NumberIfPresent("RTSThreshold"))
        info->RTSThreshold = uint16_t(*rts);
    if (const auto frag = target.NumberIfPresent("FragThreshold"))
        info->FragThreshold = uint16_t(*frag);
    info->PowerMgmtMode = uint8_t(target.Number("SleepMode"));
    info->NetBand = uint16_t(target.Number("NetBand"));
    // Must follow the NetBand line, because the band decides whether "clist" or "AdHocChannel" is
    // read.
    ReadFrequency(target, info);
    info->Channel = uint8_t(target.Number("ChannelIndex"));
}

// Ad hoc profiles are stored differently from infrastructure ones: type 2 instead of 1, just the
// low byte of the band, an extra "AdHocBand" value and a sleep mode of 0.
void WriteConfig(ValueWriter *target, const WLAN_Info &info)
{
    const bool adHoc = IsAdHoc(info);
    target->Number("bssType", adHoc ? 2 : 1);
    // For ad hoc a NetBand of 0x0102 is stored as 2; infrastructure stores the full 258.
    target->Number("NetBand", adHoc ? info.NetBand & 0xFF : info.NetBand);
    if (adHoc)
        target->Number("AdHocBand", AdHocBandOf(info.NetBand));
    target->Number("SleepMode", adHoc ? 0 : info.PowerMgmtMode);
    // The SSID is copied by length, not up to a terminator, so the length is limited to keep the
    // copy inside the field.
    const size_t ssidLength = std::min<size_t>(info.SSID_length, WLAN_SSID_MAX);
    target->Text("ssid", std::string(reinterpret_cast<const char *>(info.SSID), ssidLength));
    target->Number("rateCtrlEnable", 1);

    const ChannelTexts channel = ChannelTextsOf(info, HardwareVariant());
    // Both texts are written on either path, even when empty, so a channel left from an earlier
    // save does not survive. Only the order differs.
    if (channel.clistFirst) {
        target->Text("clist", channel.clist);
        target->Text("AdHocChannel", channel.adHocChannel);
    } else {
        target->Text("AdHocChannel", channel.adHocChannel);
        target->Text("clist", channel.clist);
    }
}

// Reads the adapter's selected names, then the profile values of the target, from one
// snapshot; the target's values for further reading, nothing when the profile is
// named by an empty or unusable name.
std::optional<ValueReader> ReadProfileKeys(WLAN_Profile *profile, int32_t mode)
{
    std::string keyPath;
    const bool named = TargetKeyPath(*profile, mode, &keyPath);
    // The list at index 1 exists only when the target is named. In driver mode both paths are the
    // adapter key, so the same values arrive twice.
    std::vector<std::vector<wlanreg::Value>> keys = ReadKeyValues(
        named ? std::vector<std::string>{AdapterKeyPath(), keyPath} : std::vector<std::string>{AdapterKeyPath()});
    const ValueReader adapter(std::move(keys[0]));
    std::string text;
    adapter.Text("NetworkSelectedName", &text);
    // The selected names are filled before the target is checked, so they change even when the
    // function returns nothing. A missing value gives an empty name.
    CopyText(profile->cNetworkSelectedName, text);
    adapter.Text("ProfileSelectedName", &text);
    CopyText(profile->cProfileSelectedName, text);
    if (!named)
        return std::nullopt;

    ValueReader target(std::move(keys[1]));
    WLAN_Info &config = profile->Config;
    ReadConfig(target, &config);
    ReadWepSettings(target, &profile->Wep);
    // Needs the Channel that ReadConfig has just set, as it selects both the value name and the
    // conversion. On channel 6, a "TransmitRate11b" of 3 gives rate index 2.
    if (mode == kDriverRegistryMode) {
        config.RateIndex = RateIndexOfDriverRate(config.Channel, target.Number(DriverRateNameFor(config.Channel)));
    } else {
        // "ChannelIndex" is already in Channel.
        config.RateIndex = uint8_t(target.Number("RateIndex"));
    }
    return target;
}

// Adds the profile's values for the target to the batch; false when the profile is
// named by an empty or unusable name.
bool AddProfileSettings(const WLAN_Profile &profile, int32_t mode, wlanreg::WriteBatch *batch)
{
    std::string keyPath;
    // Checked before the first value is added, so a refused profile leaves the batch untouched.
    if (!TargetKeyPath(profile, mode, &keyPath))
        return false;
    ValueWriter target(batch, keyPath);
    // The selected names belong to the adapter key, which is the target only in this mode.
    if (mode == kDriverRegistryMode) {
        target.Text("NetworkSelectedName", FieldText(profile.cNetworkSelectedName));
        target.Text("ProfileSelectedName", FieldText(profile.cProfileSelectedName));
    }
    target.Number("privacyInvoked", profile.Wep.EncryptionLevel > 0 ? 1 : 0);
    target.Text("ProfileName", FieldText(profile.cProfileName));
    WriteConfig(&target, profile.Config);
    WriteWepSettings(&target, profile.Wep);
    if (mode == kDriverRegistryMode) {
        // The driver has its own rate numbering and value names; the profile registry stores the
        // index as it is.
        const DriverRate rate = DriverRateOf(profile.Config.RateIndex);
        target.Text(rate.name, rate.text);
    } else {
        target.Number("ChannelIndex", profile.Config.Channel);
        target.Number("RateIndex", profile.Config.RateIndex);
    }
    return true;
}

} // namespace

bool ReadProfileSettings(WLAN_Profile *profile, int32_t mode) { return ReadProfileKeys(profile, mode).has_value(); }

bool WriteProfileSettings(const WLAN_Profile &profile, int32_t mode)
{
    wlanreg::WriteBatch batch;
    std::string keyPath;
    if (!TargetKeyPath(profile, mode, &keyPath) || !AddProfileSettings(profile, mode, &batch) || !WriteSettings(batch))
        return false;
    ClearPassPhrase(keyPath);
    return true;
}

bool ReadProfileExSettings(WLAN_Profile_Ex *profile)
{
    // Works on a copy because ReadProfileKeys changes the selected names even when it fails; the
    // caller's record is replaced only at the end.
    WLAN_Profile_Ex read = *profile;
    const std::optional<ValueReader> target = ReadProfileKeys(&read.Profile, kProfileRegistryMode);
    if (!target)
        return false;
    WLAN_Ip_Address_Info &ip = read.Ip;
    target->TextIfPresent("IpAddress", ip.cIpAddress);
    target->TextIfPresent("NetMask", ip.cNetMask);
    target->TextIfPresent("Gateway", ip.cGateway);
    target->TextIfPresent("DhcpServer", ip.cDhcpServer);
    std::string mac;
    // A missing address keeps the old bytes; a short one is filled up with zeros by ParseMacText.
    if (target->Text("LocalMAC", &mac))
        ParseMacText(mac, ip.LocalMAC);
    target->TextIfPresent("DnsServer", ip.cDnsServer);
    if (const auto dhcp = target->NumberIfPresent("DhcpEnabled"))
        ip.blDhcpEnabled = int32_t(*dhcp);
    if (const auto mode = target->NumberIfPresent("PfMode"))
        read.ProfileMode = uint8_t(*mode);
    if (const auto setIp = target->NumberIfPresent("SetIP"))
        read.SetIP = uint8_t(*setIp);
    if (const auto format = target->NumberIfPresent("WKeyFormat"))
        read.WepKeyFormat = uint8_t(*format);
    *profile = read;
    return true;
}

bool WriteProfileExSettings(const WLAN_Profile_Ex &profile)
{
    // The profile and its TCP/IP values in one transaction: a save is whole or not at all.
    wlanreg::WriteBatch batch;
    if (!AddProfileSettings(profile.Profile, kProfileRegistryMode, &batch))
        return false;
    std::string keyPath;
    ProfileKeyPath(AdapterKeyPath(), FieldText(profile.Profile.cProfileName), &keyPath);
    ValueWriter target(&batch, keyPath);
    const WLAN_Ip_Address_Info &ip = profile.Ip;
    target.Text("IpAddress", FieldText(ip.cIpAddress));
    target.Text("NetMask", FieldText(ip.cNetMask));
    target.Text("Gateway", FieldText(ip.cGateway));
    target.Number("DhcpEnabled", ip.blDhcpEnabled == 1 ? 1 : 0);
    target.Text("DhcpServer", FieldText(ip.cDhcpServer));
    target.Text("LocalMAC", MacText(ip.LocalMAC));
    target.Text("DnsServer", FieldText(ip.cDnsServer));
    target.Number("PfMode", profile.ProfileMode);
    target.Number("SetIP", profile.SetIP);
    target.Number("WKeyFormat", profile.WepKeyFormat);
    if (!WriteSettings(batch))
        return false;
    ClearPassPhrase(keyPath);
    return true;
}

} // namespace taminab
