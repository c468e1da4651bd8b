/*
 * Translates between record fields and the texts kept in the store, without reading or writing the
 * store itself. Most conversions come in pairs, one for writing and one for reading, so a change
 * to one side usually needs the matching change on the other. The hardware variant and the band or
 * channel decide which value name is used and whether a frequency carries a letter prefix.
 */
#include "registry_values.h"

#include <cstdio>

#include "hex_text.h"
#include "registry_settings.h"

namespace taminab {
namespace {

constexpr char kRate11b[] = "TransmitRate11b";
constexpr char kRate11a[] = "TransmitRate11a";

// Driver values of the 802.11b rate codes 0x00..0x03.
constexpr long kRate11bValues[] = {0, 1, 3, 4};
constexpr uint8_t kFirstOfdmRate = WLAN_RATE_6M;
constexpr long kOfdmRateCount = 8; // 0x80..0x87

constexpr uint8_t kVariantLetterPrefix = 2; // stores "a"/"b" before the frequency
// The prefix is "b" up to and including this frequency and "a" above it.
constexpr uint16_t kLastBFrequency = 2477;

// 7, 11, 13 and 15 combine several bands, which share no single ad hoc channel.
bool IsSingleBand(uint16_t netBand)
{
    const uint8_t low = netBand & 0xFF;
    return low != 7 && low != 11 && low != 13 && low != 15;
}

bool Is24GhzChannel(uint8_t channel) { return channel >= 1 && channel <= 14; }

} // namespace

// With adapter key "X" and profile "Home" the path is "X\Profiles\Home"; with an empty adapter key
// it is "Profiles\Home". On false the path keeps its old content.
bool ProfileKeyPath(std::string_view adapterKeyPath, std::string_view profileName, std::string *path)
{
    if (profileName.empty() || profileName.find('\\') != std::string_view::npos)
        return false;
    path->assign(adapterKeyPath);
    if (!path->empty())
        *path += '\\';
    *path += "Profiles\\";
    path->append(profileName);
    return true;
}

bool IsAdHoc(const WLAN_Info &info) { return info.OperatingModeID != WLAN_MODE_INFRASTRUCTURE; }

// Any band set not named here, including one that mixes 2.4 and 5 GHz, falls through to band A.
uint8_t AdHocBandOf(uint16_t netBand)
{
    const uint8_t bands = netBand & 0xFF;
    if (bands == WLAN_BAND_B)
        return WLAN_STATUS_BAND_B;
    if (bands == WLAN_BAND_G || bands == WLAN_BANDS_24GHZ_ONLY)
        return WLAN_STATUS_BAND_G;
    return WLAN_STATUS_BAND_A;
}

int KeyLengthOfLevel(uint8_t encryptionLevel)
{
    switch (encryptionLevel) {
    case 1:
        return 5;
    case 2:
        return 13;
    case 3:
        return 16;
    default:
        return 0;
    }
}

// Also serves as the validity test for a stored length: 0 means that the length fits no key size.
uint8_t LevelOfKeyLength(long keyLength)
{
    switch (keyLength) {
    case 5:
        return 1;
    case 13:
        return 2;
    case 16:
        return 3;
    default:
        return 0;
    }
}

// Rate code 0x02 is written as "TransmitRate11b" 3, and 0x82 as "TransmitRate11a" 2.
DriverRate DriverRateOf(uint8_t rateIndex)
{
    if (rateIndex <= WLAN_RATE_11M)
        return {kRate11b, std::to_string(kRate11bValues[rateIndex])};
    if (rateIndex >= kFirstOfdmRate && rateIndex < kFirstOfdmRate + kOfdmRateCount)
        return {kRate11a, std::to_string(rateIndex - kFirstOfdmRate)};
    // No driver rate for this code: its own value, which reads back unchanged.
    return {kRate11a, std::to_string(rateIndex)};
}

const char *DriverRateNameFor(uint8_t channel) { return Is24GhzChannel(channel) ? kRate11b : kRate11a; }

// Reverses DriverRateOf with the channel choosing the table: 4 on channel 6 gives code 3, and 2 on
// channel 36 gives 0x82. A number outside the table is taken as the code itself, so 2 on channel 6
// stays 2.
uint8_t RateIndexOfDriverRate(uint8_t channel, long value)
{
    if (Is24GhzChannel(channel)) {
        for (uint8_t code = 0; code <= WLAN_RATE_11M; ++code)
            if (kRate11bValues[code] == value)
                return code;
    } else if (value >= 0 && value < kOfdmRateCount) {
        return uint8_t(kFirstOfdmRate + value);
    }
    return uint8_t(value & 0xFF);
}

ChannelTexts ChannelTextsOf(const WLAN_Info &info, uint8_t hardwareVariant)
{
    std::string frequency = std::to_string(info.Frequency);
    if (hardwareVariant == kVariantLetterPrefix)
        frequency.insert(0, info.Frequency > kLastBFrequency ? "a" : "b");
    const bool adHoc = IsAdHoc(info);
    // Stays empty for infrastructure, for channel 0 and for combined bands. An ad hoc cell at 2437
    // on channel 6 in a single band gives "b2437" on the prefix variant and "2437" on others.
    const std::string channel = adHoc && info.Channel != 0 && IsSingleBand(info.NetBand) ? frequency : std::string();

    if (hardwareVariant == kVariantLetterPrefix)
        return {channel, "", true};
    if (Is24GhzChannel(info.Channel))
        return {"", channel, false};
    // Outside the 2.4 GHz channels the letter is added on these variants too, because the reader
    // drops the first character of "clist" on every variant.
    return {info.Frequency != 0 && adHoc ? "a" + frequency : std::string(), "", true};
}

// "AdHocChannel" holds a bare frequency and "clist" one with a letter, so the name and the skip
// flag must change together.
ChannelSource ChannelSourceFor(uint16_t netBand, uint8_t hardwareVariant)
{
    const uint8_t bands = netBand & 0xFF;
    const bool one24GhzBand = bands == WLAN_BAND_B || bands == WLAN_BAND_G || bands == WLAN_BANDS_24GHZ_ONLY;
    if (hardwareVariant != kVariantLetterPrefix && one24GhzBand)
        return {"AdHocChannel", false};
    return {"clist", true};
}

uint16_t FrequencyOfChannelText(std::string_view text)
{
    constexpr size_t kMaxDigits = 4;
    if (text.size() > kMaxDigits)
        return 0;
    // At most four digits get here, so the number fits 16 bits; zero and negative numbers are
    // rejected before the unsigned cast.
    const long number = RegistryNumber(std::string(text));
    return number > 0 && WLAN_ChannelFrequencyIndex(uint32_t(number)) >= 0 ? uint16_t(number) : 0;
}

std::string MacText(const uint8_t mac[6])
{
    // Six digit pairs and five colons make 17 characters, plus the terminator.
    char text[18];
    std::snprintf(text, sizeof(text), "%02X:%02X:%02X:%02X:%02X:%02X", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
    return text;
}

void ParseMacText(std::string_view text, uint8_t mac[6])
{
    // Positions past the end count as 0, so "01:02" gives 01 02 00 00 00 00. The characters
    // between the pairs are not examined, so any single separator works.
    const auto digit = [&](size_t at) { return at < text.size() ? keyprotect::HexDigitValue(text[at]) : 0; };
    for (size_t i = 0; i < 6; ++i)
        mac[i] = uint8_t(digit(3 * i) << 4 | digit(3 * i + 1));
}

} // namespace taminab
