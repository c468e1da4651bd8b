#include "rules/survey_text.h"

#include "rules/security_kinds.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "wlan_records.h"

namespace monitor {

namespace {

// snprintf into a string sized by a first measuring pass, so no text is ever cut.
template <typename... Args>
std::string Format(const char *format, Args... args)
{
    // The first pass returns the length without the terminator; the buffer gets one byte more for
    // it, and the resize drops that byte again. An error or an empty result gives an empty string.
    const int size = std::snprintf(nullptr, 0, format, args...);
    if (size <= 0)
        return {};
    std::string text(static_cast<size_t>(size) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, args...);
    text.resize(static_cast<size_t>(size));
    return text;
}

} // namespace

std::string SsidText(const uint8_t *ssid, uint8_t length)
{
    // The length comes from a record and may exceed the array, so it is capped before the search;
    // the text also stops at the first zero byte.
    const size_t limit = std::min<size_t>(length, WLAN_SSID_MAX);
    const auto *end = std::find(ssid, ssid + limit, 0);
    return std::string(reinterpret_cast<const char *>(ssid), static_cast<size_t>(end - ssid));
}

bool IsBlankName(const std::string &name)
{
    // An empty name counts as blank, because all_of is true for an empty range. The cast keeps
    // bytes from 0x80 up from passing as blanks where char is signed.
    return std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) <= 32; });
}

std::string BandLetter(int band)
{
    switch (band) {
    case WLAN_STATUS_BAND_B:
        return "B";
    case WLAN_STATUS_BAND_A:
    case WLAN_STATUS_TURBO_BIT:
        return "A";
    case WLAN_STATUS_BAND_G:
        return "G";
    case WLAN_STATUS_BAND_6GHZ:
        return "6 GHz";
    default:
        return "";
    }
}

std::string SignalWord(uint8_t signal)
{
    // The tests run from the top down, so each bound belongs to the better word: 60 is Excellent,
    // 59 is Good.
    if (signal >= 60)
        return "Excellent";
    if (signal >= 40)
        return "Good";
    if (signal >= 20)
        return "Fair";
    return "Poor";
}

std::string BssidText(const uint8_t bssid[6])
{
    return Format("%02X-%02X-%02X-%02X-%02X-%02X", bssid[0], bssid[1], bssid[2], bssid[3], bssid[4], bssid[5]);
}

std::string ModeWord(bool infrastructure) { return infrastructure ? "Infrastructure" : "AdHoc"; }

int SurveyPicture(bool infrastructure, uint8_t security)
{
    if (security > WLAN_SECURITY_WEP && infrastructure)
        return 12;
    return (infrastructure ? 0 : 6) + (security != WLAN_SECURITY_OPEN ? 3 : 0);
}

std::string SurveyBandWord(int band)
{
    switch (band) {
    case 1:
        return "802.11a";
    case 0:
        return "54g";
    case 2:
        return "802.11a + 54g";
    case WLAN_STATUS_BAND_6GHZ:
        return "6 GHz";
    default:
        return "";
    }
}

// Differs from SurveyBandWord in the code for both bands, which is 4 here and 2 there.
std::string LinkBandWord(int netBandLow)
{
    switch (netBandLow) {
    case 1:
        return "802.11a";
    case 0:
        return "54g";
    case 4:
        return "802.11a + 54g";
    default:
        return "";
    }
}

std::string SurveyTimeText(int hour, int minute, int second)
{
    const bool pm = hour >= 12 && hour <= 23;
    // The quotes are part of the result: 13:05:09 gives "01:05:09 PM" with them, ready to be an
    // item of the detail text.
    return Format("\"%02d:%02d:%02d %s\"", pm ? hour - 12 : hour, minute, second, pm ? "PM" : "AM");
}

std::string CurrentSurveyTimeText()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's own structure instead of a buffer shared with other calls.
    localtime_r(&now, &local);
    return SurveyTimeText(local.tm_hour, local.tm_min, local.tm_sec);
}

namespace {

std::string PrivacyText(uint8_t security, const char *wep)
{
    if (security > WLAN_SECURITY_WEP)
        return SecurityWord(security);
    return std::string(wep) + (security == WLAN_SECURITY_WEP ? " Enabled" : " Disabled");
}

} // namespace

std::string SurveyTooltip(const std::string &name, bool infrastructure, uint8_t security, const std::string &bssid)
{
    return "\n    SSID:" + name + "    \n    " + ModeWord(infrastructure) + "    \n    " +
           PrivacyText(security, "Wep") + "    \n    BSSID:" + bssid + "    \n";
}

std::string SurveyDetailText(const std::string &name, bool infrastructure, int channel, uint8_t security,
                             const std::string &bssid, const std::string &timeText, const std::string &bandWord)
{
    return "\"" + name + "\",\"" + ModeWord(infrastructure) + "\",\"" + std::to_string(channel) + "\",\"" +
           PrivacyText(security, "WEP") + "\",\"" + bssid + "\"," + timeText + ",\"" + bandWord + "\"";
}

} // namespace monitor
