// wlanctl survey: the Site Survey page's rows, in its order, hidden names left out.
#include <algorithm>

#include "commands.h"
#include "failure.h"
#include "rules/security_kinds.h"
#include "rules/survey_rows.h"
#include "rules/survey_table.h"
#include "rules/survey_text.h"
#include "survey_scan.h"

namespace wlanctl {

std::vector<WLAN_Survey_Entry> ScanSurvey(Session &session, bool rescan)
{
    const monitor::AdapterEntryPoints &api = session.Adapter();
    WLAN_Info info{};
    api.WLAN_Get_Info(&info);
    WLAN_Wep_Info wep{};
    api.WLAN_Get_WEP_Info(&wep);
    std::vector<WLAN_Survey_Entry> table(monitor::SURVEY_TABLE_CAPACITY);
    int32_t found = 0;
    if (!api.WLAN_Get_Site_Survey(table.data(), &found, rescan ? 1 : 0))
        Fail("the survey failed: the card did not give its list of networks");
    int count = std::clamp<int>(found, 0, monitor::SURVEY_LIBRARY_MAX);
    if (info.StationState == WLAN_STATION_STATE_READY)
        monitor::AddMissedJoinedNetwork(table.data(), count, monitor::SURVEY_TABLE_CAPACITY, info, wep);
    monitor::SortSurveyEntries(table.data(), count);
    table.resize(count);
    std::erase_if(table, [](const WLAN_Survey_Entry &entry) {
        return monitor::IsBlankName(monitor::SsidText(entry.SSID, entry.SSID_length));
    });
    return table;
}

std::vector<WLAN_Survey_Security> SurveySecurity(Session &session)
{
    const monitor::AdapterEntryPoints &api = session.Adapter();
    std::vector<WLAN_Survey_Security> known(monitor::SURVEY_TABLE_CAPACITY);
    int32_t count = 0;
    if (!api.WLAN_Get_Survey_Security || !api.WLAN_Get_Survey_Security(known.data(), int32_t(known.size()), &count))
        count = 0;
    known.resize(size_t(std::clamp<int32_t>(count, 0, int32_t(known.size()))));
    return known;
}

Document RunSurvey(const CommandLine &line, Session &session)
{
    ExpectPositional(line, 0, "");
    Document networks = Document::array();
    Document names = Document::array();
    const std::string timeText = monitor::CurrentSurveyTimeText();
    const std::vector<WLAN_Survey_Entry> entries = ScanSurvey(session, line.has("--rescan"));
    const std::vector<WLAN_Survey_Security> security = SurveySecurity(session);
    for (const WLAN_Survey_Entry &entry : entries) {
        const monitor::SurveyRow row = monitor::MakeSurveyRow(entry, timeText, security);
        if (std::find(names.begin(), names.end(), Shown(row.caption)) == names.end())
            names.push_back(Shown(row.caption));
        Document network;
        network["name"] = Shown(row.caption);
        network["band"] = row.subItems[monitor::SURVEY_COL_BAND];
        network["signal"] = row.subItems[monitor::SURVEY_COL_SIGNAL];
        // The library gives the reading as dBm + 120, at most 100.
        network["dbm"] = static_cast<int>(entry.Signal) - 120;
        network["channel"] = entry.Channel;
        network["mode"] = monitor::ModeWord(entry.Infrastructure != 0);
        network["security"] = monitor::SecurityWord(row.security);
        network["bssid"] = AddressText(entry.BSSID);
        networks.push_back(network);
    }
    if (line.has("--names"))
        return Document{{"names", names}};
    return Document{{"networks", networks}};
}

} // namespace wlanctl
