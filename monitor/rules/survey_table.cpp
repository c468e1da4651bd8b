#include "rules/survey_table.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "rules/survey_text.h"

namespace monitor {

// Signals 20 (A), 20 (B), 30 (C) end as C, B, A: swapping C to the front moves A behind B.
void SortSurveyEntries(WLAN_Survey_Entry *table, int n)
{
    for (int i = 0; i < n - 1; ++i)
        for (int j = i + 1; j < n; ++j)
            if (table[i].Signal < table[j].Signal)
                std::swap(table[i], table[j]);
}

int FindJoinedEntry(const WLAN_Survey_Entry *table, int count, const WLAN_Info &info)
{
    if (info.OperatingModeID != WLAN_MODE_ADHOC) {
        for (int i = 0; i < count; ++i)
            if (std::memcmp(table[i].BSSID, info.BSSID, sizeof info.BSSID) == 0)
                return i;
        return -1;
    }
    const std::string joinedName = SsidText(info.SSID, info.SSID_length);
    for (int i = 0; i < count; ++i)
        if (SsidText(table[i].SSID, table[i].SSID_length) == joinedName)
            return i;
    return -1;
}

bool AddMissedJoinedNetwork(WLAN_Survey_Entry *table, int &count, int capacity, const WLAN_Info &info,
                            const WLAN_Wep_Info &wep)
{
    count = std::clamp(count, 0, capacity);
    if (info.StationState != WLAN_STATION_STATE_READY || count >= capacity)
        return false;
    if (FindJoinedEntry(table, count, info) >= 0)
        return false;
    WLAN_Survey_Entry &added = table[count];
    std::memset(&added, 0, sizeof added);
    std::memcpy(added.SSID, info.SSID, sizeof added.SSID);
    added.SSID_length = info.SSID_length;
    std::memcpy(added.BSSID, info.BSSID, sizeof added.BSSID);
    added.Channel = info.Channel;
    added.Infrastructure = info.OperatingModeID;
    added.Privacy = wep.EncryptionLevel != 0 ? 1 : 0;
    added.Signal = info.SignalStrength;
    ++count;
    return true;
}

} // namespace monitor
