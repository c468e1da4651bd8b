/*
 * Turns WLAN status values into the texts and bar widths of the Link page and the tray tooltip.
 * ShowStatusLabels gathers the page's labels from the small formatters, but sets only the state
 * word when the effective level is not positive; LinkUpTooltip reuses the same name and MAC
 * helpers. RefreshLevel changes the record it is given, so where it zeroes strength and quality,
 * bars worked out later from that record are empty.
 */
#include "rules/link_texts.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "rules/survey_text.h"

namespace monitor::link {

namespace {

// Every number these labels show fits easily; snprintf bounds the rest.
constexpr size_t kNumberTextSize = 48;

// The speed counts tenths of a megabit, so 540 shows as 54.0. The format must take exactly one
// double.
std::string SpeedMbps(const char *format, uint32_t linkSpeed)
{
    char text[kNumberTextSize];
    std::snprintf(text, sizeof text, format, linkSpeed * 0.1);
    return text;
}

} // namespace

std::string CutTooltip(std::string text)
{
    if (text.size() > kMaxTooltip)
        text.resize(kMaxTooltip);
    return text;
}

bool LinkReady(const WLAN_Info &info) { return info.StationState == WLAN_STATION_STATE_READY; }

std::string NetworkName(const WLAN_Info &info) { return SsidText(info.SSID, info.SSID_length); }

std::string MacText(const uint8_t mac[6]) { return BssidText(mac); }

std::string TooltipModeWord(uint8_t operatingMode) { return operatingMode != 0 ? "Infrastructure" : "Ad-Hoc"; }

std::string NetworkTypeText(uint8_t operatingMode)
{
    return operatingMode == WLAN_MODE_ADHOC ? "Adhoc" : "Infrastructure";
}

std::string WirelessTypeText(uint16_t statusNetBand)
{
    // The band is matched as a whole number, not bit by bit; a value without a case, such as 3,
    // leaves the label empty.
    switch (statusNetBand) {
    case 0:
        return "802.11b";
    case 1:
        return "802.11a";
    case 2:
        return "802.11a + 11b";
    case 4:
    case 6:
        return "802.11a + 54g";
    case 5:
        return "802.11b + 54g";
    default:
        return "";
    }
}

std::string RateText(uint32_t linkSpeed) { return SpeedMbps("%.1f Mbps", linkSpeed); }

std::string ChannelText(uint8_t channel, uint16_t frequencyMhz)
{
    char text[kNumberTextSize];
    // Channel 6 at 2437 MHz becomes "6 (2.437 GHz)".
    std::snprintf(text, sizeof text, "%d (%.3f GHz)", channel, frequencyMhz * 0.001);
    return text;
}

// 0xFFFF stands for no speed; passed on unchanged it would show as 6553.5 Mbps.
uint32_t LinkSpeedOfRecord(const WLAN_Info &info) { return info.LinkSpeed == 0xFFFF ? 0 : info.LinkSpeed; }

std::string LinkUpTooltip(const WLAN_Info &info, uint32_t linkSpeed, int winVersion)
{
    const std::string name = NetworkName(info);
    if (winVersion == 1 || winVersion == 2)
        return CutTooltip("  Connect to:" + name);
    const std::string channel = "Channel: " + std::to_string(info.Channel);
    const std::string speed = SpeedMbps("Speed: %4.1f Mbps", linkSpeed);
    // The speed comes last, so a long network name costs the end of that line first when the
    // tooltip is cut.
    return CutTooltip("  Connect to:" + name + "  \n  " + MacText(info.BSSID) + "  \n  " +
                      TooltipModeWord(info.OperatingModeID) + "  \n  " + channel + "  \n  " + speed);
}

std::string NoLinkStateText(uint8_t stationState)
{
    return stationState == WLAN_STATION_STATE_AUTHENTICATING ? "Authenticating....." : "Scanning.....";
}

StatusLabels ShowStatusLabels(const WLAN_Info &info, int level, std::optional<uint32_t> linkSpeed, int encryptionLevel)
{
    StatusLabels labels;
    // With a level from RefreshLevel, a ready infrastructure link whose signal is 0 also ends here
    // and shows no connection labels.
    if (EffectiveStatusLevel(info, level) <= 0) {
        labels.state = NoLinkStateText(info.StationState);
        return labels;
    }
    labels.state = kConnectedText;
    labels.connected = NetworkName(info);
    labels.mac = MacText(info.BSSID);
    labels.networkType = NetworkTypeText(info.OperatingModeID);
    labels.wirelessType = WirelessTypeText(info.NetBand);
    // No speed leaves the label blank, while a speed of 0 shows "0.0 Mbps".
    labels.transmitRate = linkSpeed ? RateText(*linkSpeed) : "";
    labels.channel = ChannelText(info.Channel, info.Frequency);
    labels.encryption = EncryptionWord(encryptionLevel);
    labels.bars = LinkBarWidths(info);
    return labels;
}

int EncryptionLevelFromDriverValues(const std::optional<std::string> &privacyInvoked,
                                    const std::optional<std::string> &keyLength0)
{
    // A "0" here settles the level whatever the key length says. A missing value compares unequal,
    // so the key length then decides.
    if (privacyInvoked == "0")
        return 0;
    if (!keyLength0)
        return kEncryptionUnknown;
    // Read together with EncryptionWord, "13" gives level 2 and shows as "128 bits". The match is
    // on the exact text, so "013" would be unknown.
    static constexpr std::pair<const char *, int> kLevels[] = {{"0", 0}, {"5", 1}, {"13", 2}, {"16", 3}};
    for (const auto &[text, level] : kLevels)
        if (*keyLength0 == text)
            return level;
    return kEncryptionUnknown;
}

std::string EncryptionWord(int level)
{
    static constexpr const char *kWords[] = {"Disabled", "64 bits", "128 bits", "152 bits"};
    // Keeps a level outside the table from being used as an index.
    if (level < 0 || level >= static_cast<int>(std::size(kWords)))
        return "Unknow";
    return kWords[level];
}

int BarWidth(unsigned value)
{
    // Each full ten is a segment 7 wide, with 1 more between neighbours: 55 gives 5 segments and
    // 35 + 4 = 39, and 100 or more gives 70 + 9 = 79.
    const int segments = static_cast<int>(std::min(value, 100u) / 10);
    return 7 * segments + (segments >= 2 ? segments - 1 : 0);
}

BarWidths LinkBarWidths(const WLAN_Info &info)
{
    if (info.OperatingModeID == WLAN_MODE_ADHOC)
        return {};
    return {BarWidth(info.SignalStrength), BarWidth(info.LinkQuality)};
}

// Returns -1 for a link that is not ready, 0 for a ready one without signal and 1 otherwise.
int RefreshLevel(WLAN_Info &info)
{
    int level;
    if (!LinkReady(info)) {
        info.SignalStrength = 0;
        info.LinkQuality = 0;
        level = -1;
    } else {
        level = info.SignalStrength == 0 ? 0 : 1;
    }
    // Runs last so that it overrides the result above: outside infrastructure mode the level is 1
    // even without a ready link. EffectiveStatusLevel brings that case back to 0.
    if (info.OperatingModeID != WLAN_MODE_INFRASTRUCTURE) {
        info.SignalStrength = 0;
        info.LinkQuality = 0;
        level = 1;
    }
    return level;
}

int EffectiveStatusLevel(const WLAN_Info &info, int level) { return LinkReady(info) ? level : 0; }

std::string DhcpText(int32_t dhcpEnabled) { return dhcpEnabled != 0 ? "Enable" : "Disabled"; }

std::pair<std::string, std::string> DnsLabels(const std::string &dnsList)
{
    const size_t first = dnsList.find(',');
    if (first == std::string::npos)
        return {dnsList, ""};
    // Only the first two entries are kept: "a,b,c" gives "a" and "b". Without a second comma the
    // rest of the text is the second entry.
    const size_t second = dnsList.find(',', first + 1);
    const size_t secondLength = second == std::string::npos ? std::string::npos : second - first - 1;
    return {dnsList.substr(0, first), dnsList.substr(first + 1, secondLength)};
}

std::string RegistryValueText(uint32_t type, const uint8_t *data, size_t size)
{
    constexpr uint32_t kString = 1, kExpandString = 2, kBinary = 3, kDword = 4;
    constexpr size_t kMaxBinaryShown = 520;
    const auto *chars = reinterpret_cast<const char *>(data);
    switch (type) {
    case kDword: {
        int32_t number = 0;
        // Copies at most four bytes and never more than were read; the number starts at 0, so
        // bytes that a short value lacks stay zero.
        std::memcpy(&number, data, std::min(size, sizeof number));
        return std::to_string(number);
    }
    case kBinary: {
        // Larger values give an empty text; at the limit, 520 bytes become 1040 hex digits.
        if (size > kMaxBinaryShown)
            return "";
        static constexpr char kHex[] = "0123456789ABCDEF";
        std::string text;
        for (size_t i = 0; i < size; ++i) {
            text += kHex[data[i] >> 4];
            text += kHex[data[i] & 0xF];
        }
        return text;
    }
    case kString:
    case kExpandString:
    // Types without a case of their own are read as text too.
    default:
        // Text up to its terminator, never beyond the data read.
        return std::string(chars, strnlen(chars, size));
    }
}

} // namespace monitor::link
