// The rows of the site survey list, built from the survey table or from the link
// status, with their tooltip and detail text.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "wlan_security.h"

namespace monitor {

// Sub-item positions of a row (the caption is the network name).
enum SurveyColumn {
    SURVEY_COL_BAND = 0,    // band letter
    SURVEY_COL_SIGNAL = 1,  // signal word
    SURVEY_COL_BSSID = 2,   // address text
    SURVEY_COL_INFRA = 3,   // "1" access point, "0" ad hoc cell
    SURVEY_COL_PRIVACY = 4, // "1" WEP required
    SURVEY_COL_CHANNEL = 5, // channel in decimal
    SURVEY_COLUMN_COUNT = 6
};

struct SurveyRow {
    std::string caption;
    std::array<std::string, SURVEY_COLUMN_COUNT> subItems;
    int picture = 0;
    std::string tooltip;
    std::string detail;
    uint8_t security = 0; // WLAN_SECURITY_*: open or WEP by the privacy bit unless the library told
};

// The row of an entry; the security kinds the library told of, by BSSID (none: open or
// WEP by the entry's privacy bit).
SurveyRow MakeSurveyRow(const WLAN_Survey_Entry &entry, const std::string &timeText,
                        const std::vector<WLAN_Survey_Security> &security = {});

// AddtoConnectionList's row for the joined network, from the status records.
// The link's security kind when the library tells it; else WEP or open by the WEP record.
SurveyRow MakeLinkRow(const WLAN_Info &info, const WLAN_Wep_Info &wep, const std::string &timeText,
                      std::optional<uint8_t> security = std::nullopt);

// Update_APInfo's rows: every entry in table order but those with a blank name.
std::vector<SurveyRow> BuildSurveyRows(const WLAN_Survey_Entry *table, int count, const std::string &timeText,
                                       const std::vector<WLAN_Survey_Security> &security = {});

// The page's detail labels for a row, read back from its detail text as comma text
// (so the time shows without its quotes). nullopt when the text has no items.
struct SurveyDetailLabels {
    std::string networkType;
    std::string channel;
    std::string wep;
    std::string mac;
    std::string time;
};
std::optional<SurveyDetailLabels> DetailLabelsOf(const std::string &detail);

// Connecting from the list is blocked on Windows XP while the wireless configuration
// service runs, and otherwise while the adapter is not open.
bool SurveyConnectBlocked(int winVersion, bool wzcRunning, bool adapterOpen);

} // namespace monitor
