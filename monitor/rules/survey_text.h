// The words and texts of the site survey list's rows.
#pragma once

#include <cstdint>
#include <string>

namespace monitor {

// A network name: the SSID bytes up to the length (at most 32), as a zero-terminated text.
std::string SsidText(const uint8_t *ssid, uint8_t length);

// A hidden name: empty once the characters 0..32 are taken off both ends.
bool IsBlankName(const std::string &name);

// "B" for 0, "A" for 1 or 2, "G" for 3, empty otherwise (survey Band, or the low
// byte of the status NetBand).
std::string BandLetter(int band);

// "Excellent" from 60, "Good" 40..59, "Fair" 20..39, "Poor" below.
std::string SignalWord(uint8_t signal);

// "00-0C-41-12-34-56".
std::string BssidText(const uint8_t bssid[6]);

// "Infrastructure" for an access point, "AdHoc" for an ad hoc cell.
std::string ModeWord(bool infrastructure);

// Pictures of ImgLst_OpratingMode: base 0 access point, 6 ad hoc cell, +3 with WEP; 12
// an access point with WPA2/WPA3 or another kind beyond WEP (WLAN_SECURITY_*; false and
// true stand for open and WEP). Within a group of three: plain, red cross (+1), blue ring (+2).
int SurveyPicture(bool infrastructure, uint8_t security);
constexpr int SURVEY_PICTURE_COUNT = 15;

// Band words of the detail text: a surveyed network by its Band (1, 0, 2), the
// joined network by the low byte of the status NetBand (1, 0, 4).
std::string SurveyBandWord(int band);
std::string LinkBandWord(int netBandLow);

// The rebuild time as "\"hh:mm:ss AM\"" (quotes included). Hours 12..23 read PM
// with hour - 12, so noon reads 00; every other hour reads AM unchanged.
std::string SurveyTimeText(int hour, int minute, int second);
std::string CurrentSurveyTimeText();

// Open and WEP rows say "Wep Disabled" / "Wep Enabled" ("WEP ..." in the detail); the
// other kinds their security word.
std::string SurveyTooltip(const std::string &name, bool infrastructure, uint8_t security, const std::string &bssid);
std::string SurveyDetailText(const std::string &name, bool infrastructure, int channel, uint8_t security,
                             const std::string &bssid, const std::string &timeText, const std::string &bandWord);

} // namespace monitor
