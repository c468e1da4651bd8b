// Conversions between the record fields and the value texts of the settings store.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "wlan_records.h"

namespace taminab {

// Key of a profile below the adapter key. False for an empty name or one holding "\"
// (which would reach outside "Profiles\<name>").
bool ProfileKeyPath(std::string_view adapterKeyPath, std::string_view profileName, std::string *path);

// Only infrastructure (1) is infrastructure; every other mode is stored as ad hoc.
bool IsAdHoc(const WLAN_Info &info);

// "AdHocBand": the status band code of an ad hoc cell's bands (low byte of NetBand).
uint8_t AdHocBandOf(uint16_t netBand);

// Key length in bytes of an EncryptionLevel: 1 -> 5, 2 -> 13, 3 -> 16, else 0; and back.
int KeyLengthOfLevel(uint8_t encryptionLevel);
uint8_t LevelOfKeyLength(long keyLength);

// Driver-registry transmit rate: the value name and text a RateIndex is written as.
struct DriverRate {
    const char *name;
    std::string text;
};
DriverRate DriverRateOf(uint8_t rateIndex);
// The value name read for a channel, and the RateIndex of the number read from it.
const char *DriverRateNameFor(uint8_t channel);
uint8_t RateIndexOfDriverRate(uint8_t channel, long value);

// The "clist" and "AdHocChannel" texts of a configuration on a hardware variant.
struct ChannelTexts {
    std::string clist;
    std::string adHocChannel;
    bool clistFirst; // write order
};
ChannelTexts ChannelTextsOf(const WLAN_Info &info, uint8_t hardwareVariant);
// Which value holds the channel on reading, and whether its first character is a prefix.
struct ChannelSource {
    const char *name;
    bool skipFirst;
};
ChannelSource ChannelSourceFor(uint16_t netBand, uint8_t hardwareVariant);
// Frequency of a channel text by the channel table; 0 when it is not a table frequency.
uint16_t FrequencyOfChannelText(std::string_view text);

std::string MacText(const uint8_t mac[6]);
void ParseMacText(std::string_view text, uint8_t mac[6]);

} // namespace taminab
