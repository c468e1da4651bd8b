#include "rules/wizard_rules.h"

#include <algorithm>
#include <cstring>

#include "rules/record_text.h"
#include "rules/survey_text.h"
#include "rules/wep_keys.h"

namespace monitor {
namespace {

constexpr int kChannels5[] = {36, 40, 44, 48, 52, 56, 60, 64};
constexpr int kLast24Channel = 11;

// The channel page an ad hoc profile of this band goes through, if any.
std::optional<int> AdHocChannelPage(uint16_t netBand)
{
    switch (BandChoiceOf(netBand)) {
    case BandChoice::FiveGigahertz:
        return kPageChannel5;
    case BandChoice::TwoFourGigahertz:
        return kPageChannel24;
    default:
        return std::nullopt;
    }
}

// Positions are one higher than the table index because the list opens with Auto: channel 44 is at
// index 2 and gives 3. A channel that is not in the table gives 0, which is Auto.
int Channel5Position(int channel)
{
    const auto *found = std::find(std::begin(kChannels5), std::end(kChannels5), channel);
    return found == std::end(kChannels5) ? 0 : static_cast<int>(found - std::begin(kChannels5)) + 1;
}

void ClearRecord(WLAN_Profile_Ex &profile) { std::memset(&profile, 0, sizeof profile); }

} // namespace

// Page numbers are identifiers, not an order: the path runs 3, 6, 4, then 5 or 18 for an ad hoc
// profile on a single band, then 8 and 12. No value means the wizard stays, because a required
// entry is missing or the page has no successor here.
std::optional<int> NextWizardPage(int page, const NextContext &context)
{
    switch (page) {
    case kPageName:
        return context.nameEntered ? std::optional<int>(kPageTcpIp) : std::nullopt;
    case kPageTcpIp:
        return context.dhcp || context.tcpIpValid ? std::optional<int>(kPageMode) : std::nullopt;
    case kPageMode:
        if (!context.ssidEntered)
            return std::nullopt;
        if (context.infrastructure)
            return kPageWep;
        return AdHocChannelPage(context.netBand).value_or(kPageWep);
    case kPageChannel24:
    case kPageChannel5:
        return kPageWep;
    case kPageWep:
        return kPageSummary;
    default:
        return std::nullopt;
    }
}

std::optional<int> BackWizardPage(int page, uint8_t operatingModeId, uint16_t netBand)
{
    switch (page) {
    case kPageTcpIp:
        return kPageName;
    case kPageMode:
        return kPageTcpIp;
    case kPageChannel24:
    case kPageChannel5:
        return kPageMode;
    case kPageWep:
        // Back has to find the page that Next came through, so it applies the same mode and band
        // test; otherwise an ad hoc profile would miss its channel page on the way back.
        if (operatingModeId == WLAN_MODE_INFRASTRUCTURE)
            return kPageMode;
        return AdHocChannelPage(netBand).value_or(kPageMode);
    case kPageSummary:
        return kPageWep;
    default:
        return std::nullopt;
    }
}

uint16_t NetBandOf(std::optional<BandChoice> choice)
{
    switch (choice.value_or(BandChoice::Both)) {
    case BandChoice::FiveGigahertz:
        return WLAN_BANDS_5GHZ_ONLY;
    case BandChoice::TwoFourGigahertz:
        return WLAN_BANDS_24GHZ_ONLY;
    default:
        return WLAN_BANDS_ALL;
    }
}

ChannelPage EnterChannelPage(int page, WLAN_Profile_Ex &profile, bool editing)
{
    WLAN_Info &config = profile.Profile.Config;
    ChannelPage result{{"Auto"}, 0};
    if (config.OperatingModeID != WLAN_MODE_ADHOC)
        return result;
    if (page == kPageChannel24) {
        for (int channel = 1; channel <= kLast24Channel; ++channel)
            result.items.push_back(std::to_string(channel));
        // A new profile shows "Auto" each time the page is entered.
        if (editing) {
            // The list has 12 entries, Auto and 1 to 11, and the channel doubles as the list
            // position, so a channel 36 left from the other band would point past the end.
            if (config.Channel > kLast24Channel)
                config.Channel = 0;
            result.selection = config.Channel;
        }
        return result;
    }
    for (int channel : kChannels5)
        result.items.push_back(std::to_string(channel));
    result.selection = Channel5Position(config.Channel);
    return result;
}

void CollectChannelPage(int page, WLAN_Info &config, int position)
{
    config.RateIndex = 4;
    if (position <= 0) {
        config.Channel = 0;
        config.Frequency = 0;
    } else if (page == kPageChannel24) {
        config.Channel = static_cast<uint8_t>(position);
        config.Frequency = static_cast<uint16_t>(2407 + 5 * position);
    } else {
        // This repeats the kChannels5 table as arithmetic, so the two must change together:
        // position 3 gives channel 44 and 5220 MHz, position 8 gives 64 and 5320 MHz.
        config.Channel = static_cast<uint8_t>(32 + 4 * position);
        config.Frequency = static_cast<uint16_t>(5180 + 20 * (position - 1));
    }
}

void CollectNamePage(WLAN_Profile_Ex &profile, const std::string &name, std::optional<BandChoice> band)
{
    profile.ProfileMode = 0;
    if (!name.empty())
        CopyToField(profile.Profile.cProfileName, name);
    profile.Profile.Config.NetBand = NetBandOf(band);
}

void CollectModePage(WLAN_Info &config, const std::string &ssid, bool adHoc)
{
    // Without a name nothing is stored, not even the mode, and the record keeps its earlier
    // values.
    if (ssid.empty())
        return;
    const size_t length = std::min<size_t>(ssid.size(), WLAN_SSID_MAX);
    // Clearing first removes the tail of a longer earlier name, since the copy writes only the new
    // length.
    std::memset(config.SSID, 0, sizeof config.SSID);
    std::memcpy(config.SSID, ssid.data(), length);
    config.SSID_length = static_cast<uint8_t>(length);
    config.OperatingModeID = adHoc ? WLAN_MODE_ADHOC : WLAN_MODE_INFRASTRUCTURE;
    // An infrastructure profile passes no channel page, so a channel left from an ad hoc setting
    // has to be reset here.
    if (!adHoc) {
        config.RateIndex = 4;
        config.Channel = 0;
        config.Frequency = 0;
    }
}

std::string ProfileWirelessTypeText(uint16_t netBand)
{
    switch (BandChoiceOf(netBand)) {
    case BandChoice::FiveGigahertz:
        return "802.11a";
    case BandChoice::TwoFourGigahertz:
        return "54g";
    default:
        return "802.11a + 54g";
    }
}

std::string ProfileNetworkTypeText(uint8_t operatingModeId)
{
    return operatingModeId == WLAN_MODE_ADHOC ? "AdHoc" : "Infrastructure";
}

bool ProfileChannelIsAuto(const WLAN_Info &config)
{
    return config.OperatingModeID != WLAN_MODE_ADHOC || config.Channel == 0;
}

std::string ProfileChannelText(const WLAN_Info &config)
{
    return ProfileChannelIsAuto(config) ? "Auto" : std::to_string(config.Channel);
}

SummaryTexts WizardSummary(const WLAN_Profile_Ex &profile)
{
    const WLAN_Info &c = profile.Profile.Config;
    const WLAN_Ip_Address_Info &ip = profile.Ip;
    SummaryTexts texts;
    texts.ssid = SsidText(c.SSID, c.SSID_length);
    // A band set that is neither one band nor both together names no wireless type.
    const uint8_t band = c.NetBand & 0xFF;
    const bool mixed = band == 5 || band == 7 || band == 9 || band == 11 || band == 13 || band == 15;
    texts.wireless = BandChoiceOf(c.NetBand) == BandChoice::Both && !mixed ? "" : ProfileWirelessTypeText(c.NetBand);
    texts.network = c.OperatingModeID == WLAN_MODE_INFRASTRUCTURE ? "Infrastructure" : "Ad-Hoc";
    texts.channel = ProfileChannelText(c);
    texts.wep = WepLevelWord(profile.Profile.Wep.EncryptionLevel);
    if (ip.blDhcpEnabled != 0) {
        texts.ipaddr = "DHCP";
    } else {
        texts.ipaddr = TextOfField(ip.cIpAddress);
        texts.subnet = TextOfField(ip.cNetMask);
        texts.gateway = TextOfField(ip.cGateway);
    }
    const std::string dns = TextOfField(ip.cDnsServer);
    texts.dns = dns.substr(0, dns.find(','));
    if (texts.dns == "0.0.0.0")
        texts.dns.clear();
    return texts;
}

WLAN_Profile_Ex NewWizardProfile(const uint8_t (&mac)[6])
{
    WLAN_Profile_Ex profile;
    // The record is declared without an initialiser, so it is cleared before any field is set;
    // fields not named below stay zero.
    ClearRecord(profile);
    WLAN_Info &c = profile.Profile.Config;
    profile.SetIP = 1;
    c.OperatingModeID = WLAN_MODE_INFRASTRUCTURE;
    c.NetBand = WLAN_BANDS_ALL;
    c.RateIndex = 4;
    CopyToField(profile.Ip.cIpAddress, "0.0.0.0");
    CopyToField(profile.Ip.cNetMask, "0.0.0.0");
    CopyToField(profile.Ip.cGateway, "0.0.0.0");
    profile.Ip.blDhcpEnabled = 1;
    CopyToField(profile.Ip.cDnsServer, "0.0.0.0,0.0.0.0");
    std::memcpy(profile.Ip.LocalMAC, mac, sizeof profile.Ip.LocalMAC);
    return profile;
}

WLAN_Profile_Ex SavedConnectionProfile(const std::string &name, const WLAN_Info &status, const WLAN_Wep_Info &wep,
                                       const WLAN_Ip_Address_Info &ipDetail, const uint8_t (&mac)[6])
{
    WLAN_Profile_Ex profile;
    ClearRecord(profile);
    profile.SetIP = 1;
    profile.Profile.Config = status;
    profile.Profile.Wep = wep;
    // Only an ad hoc profile keeps the band and channel of the connection; any other is stored for
    // all bands with channel 0.
    if (status.OperatingModeID != WLAN_MODE_ADHOC) {
        profile.Profile.Config.NetBand = WLAN_BANDS_ALL;
        profile.Profile.Config.Channel = 0;
    }
    CopyToField(profile.Profile.cProfileName, name);
    profile.Ip = ipDetail;
    // This has to follow the copy of ipDetail, which would overwrite the address.
    std::memcpy(profile.Ip.LocalMAC, mac, sizeof profile.Ip.LocalMAC);
    return profile;
}

} // namespace monitor
