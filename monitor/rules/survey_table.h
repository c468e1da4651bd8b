// The table behind the site survey list: the library's scan plus, when the scan
// missed it, the network the card is joined to.
#pragma once

#include "wlan_records.h"

namespace monitor {

// The library reports up to 101 networks and the joined one may be appended, so
// the table holds 102 entries and nothing is ever dropped or written past its end.
constexpr int SURVEY_LIBRARY_MAX = 101;
constexpr int SURVEY_TABLE_CAPACITY = SURVEY_LIBRARY_MAX + 1;

// Falling signal order by the exchange sort the list has always used: equal signals
// end in the order the exchanges leave them, not necessarily the scan order.
void SortSurveyEntries(WLAN_Survey_Entry *table, int n);

// The joined network's place in the scan: for an access point the entry with the
// same BSSID, for an ad hoc cell the entry with the same name text. -1 when the scan
// missed it.
int FindJoinedEntry(const WLAN_Survey_Entry *table, int count, const WLAN_Info &info);

// With the card ready on a network the scan missed, appends that network at
// table[count] and increments count. Returns true when it appended. count is first
// clamped to [0, capacity]; a full table is left as it is.
bool AddMissedJoinedNetwork(WLAN_Survey_Entry *table, int &count, int capacity, const WLAN_Info &info,
                            const WLAN_Wep_Info &wep);

} // namespace monitor
