#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "rules/survey_rows.h"
#include "rules/survey_table.h"
#include "survey_entries.h"

using namespace monitor;

namespace {

std::vector<std::string> SortedNames(const std::vector<EntrySpec> &specs)
{
    std::vector<WLAN_Survey_Entry> table;
    for (const auto &spec : specs)
        table.push_back(MakeEntry(spec));
    SortSurveyEntries(table.data(), static_cast<int>(table.size()));
    std::vector<std::string> names;
    for (const auto &entry : table)
        names.emplace_back(reinterpret_cast<const char *>(entry.SSID), entry.SSID_length);
    return names;
}

} // namespace

TEST(SortSurveyEntries, FollowsTheExchangeOrderForEqualSignals)
{
    struct Case {
        std::vector<EntrySpec> input;
        std::vector<std::string> expected;
    };
    // Equal signals do not keep their scan order, so a stable sort would fail here. In the first
    // case "strong" (60) changes places with "first" (40), which leaves "second" ahead of "first".
    // In the second, "c" (30) changes places with "a", giving c, b, a, d, and the three entries at
    // 20 then stay put.
    const Case cases[] = {
        {{{"first", 40}, {"second", 40}, {"strong", 60}}, {"strong", "second", "first"}},
        {{{"a", 20}, {"b", 20}, {"c", 30}, {"d", 20}}, {"c", "b", "a", "d"}},
        {{{"weak", 5}, {"mid", 50}, {"top", 255}}, {"top", "mid", "weak"}},
        {{{"only", 10}}, {"only"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SortedNames(c.input), c.expected);
}

TEST(SortSurveyEntries, MovesWholeEntries)
{
    WLAN_Survey_Entry table[2] = {MakeEntry({"low", 10, 7, false, true, 3, 36}),
                                  MakeEntry({"high", 90, 9, true, false, 1, 149})};
    // Copied before the sort, because the sort rearranges the table in place. Comparing all bytes
    // afterwards shows that every field moved along with the signal.
    const WLAN_Survey_Entry low = table[0];
    SortSurveyEntries(table, 2);
    EXPECT_EQ(std::memcmp(&table[1], &low, sizeof low), 0);
    SortSurveyEntries(table, 0); // nothing to do, nothing touched
    EXPECT_EQ(table[0].Signal, 90);
}

class JoinedNetwork : public ::testing::Test {
protected:
    // One array serves as scan result and append target, and count says how much of it is in use.
    // The append step changes count itself, so tests read it back after the call.
    WLAN_Survey_Entry table[SURVEY_TABLE_CAPACITY]{};
    int count = 0;
    WLAN_Wep_Info wep{};

    // Starts again at index 0, so a test can scan repeatedly. Entries beyond the new count keep
    // their old bytes and must not be read.
    void Scan(const std::vector<EntrySpec> &specs)
    {
        count = 0;
        for (const auto &spec : specs)
            table[count++] = MakeEntry(spec);
    }
};

TEST_F(JoinedNetwork, MissedAccessPointIsAppendedFromTheStatus)
{
    Scan({{"cafe", 70, 1}, {"home", 30, 2}});
    // The new entry's Privacy follows this level: 1 here gives Privacy 1, while the ad hoc test
    // below leaves it at 0 and gets 0.
    wep.EncryptionLevel = 1;
    const WLAN_Info info = MakeStatus({"office", 45, 9, true, false, 3, 11});
    ASSERT_TRUE(AddMissedJoinedNetwork(table, count, SURVEY_TABLE_CAPACITY, info, wep));
    ASSERT_EQ(count, 3);
    const WLAN_Survey_Entry &added = table[2];
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(added.SSID), added.SSID_length), "office");
    EXPECT_EQ(added.BSSID[5], 9);
    EXPECT_EQ(added.Channel, 11);
    EXPECT_EQ(added.Infrastructure, 1);
    EXPECT_EQ(added.Privacy, 1);
    EXPECT_EQ(added.Signal, 45);
    EXPECT_EQ(added.Band, 0); // not taken from the status: the row reads "B"
    EXPECT_EQ(unsigned(added.BeaconPeriod), 0);

    // It lands at its signal position, with band letter "B".
    SortSurveyEntries(table, count);
    // The signals are now 70, 45 and 30, so the appended entry moves from index 2 to row 1.
    const auto rows = BuildSurveyRows(table, count, "\"00:00:00 AM\"");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].caption, "office");
    EXPECT_EQ(rows[1].subItems[SURVEY_COL_BAND], "B");
}

TEST_F(JoinedNetwork, NothingIsAppendedWhenTheScanHasItOrTheLinkIsNotReady)
{
    struct Case {
        const char *what;
        EntrySpec joined;
        uint8_t state;
    };
    // The first case shares BSSID byte 2 with "home", so the differing name does not matter. The
    // second has byte 99, which no entry has, and is matched by the name "cell" because it is ad
    // hoc. The third matches nothing and is held back by its state alone.
    const Case cases[] = {
        {"access point found by BSSID, name differs", {"renamed", 40, 2}, WLAN_STATION_STATE_READY},
        {"ad hoc cell found by name", {"cell", 40, 99, false}, WLAN_STATION_STATE_READY},
        {"not ready", {"elsewhere", 40, 77}, WLAN_STATION_STATE_SCANNING},
    };
    for (const auto &c : cases) {
        Scan({{"cafe", 70, 1}, {"home", 30, 2}, {"cell", 20, 3, false}});
        EXPECT_FALSE(AddMissedJoinedNetwork(table, count, SURVEY_TABLE_CAPACITY, MakeStatus(c.joined, c.state), wep))
            << c.what;
        EXPECT_EQ(count, 3) << c.what;
    }
}

TEST_F(JoinedNetwork, AdHocSearchComparesWholeNames)
{
    Scan({{"cell-2", 70, 1, false}, {"cel", 30, 2, false}});
    const WLAN_Info info = MakeStatus({"cell", 40, 5, false});
    EXPECT_EQ(FindJoinedEntry(table, count, info), -1);
    ASSERT_TRUE(AddMissedJoinedNetwork(table, count, SURVEY_TABLE_CAPACITY, info, wep));
    EXPECT_EQ(table[2].Infrastructure, 0);
    EXPECT_EQ(table[2].Privacy, 0);
}

TEST_F(JoinedNetwork, AFullLibraryScanStillTakesTheJoinedNetwork)
{
    // Fills the table as far as a library scan can, which leaves exactly one place for the joined
    // network. The last BSSID byte counts up with the index; the joined network uses 200 so that
    // it differs from these entries.
    for (count = 0; count < SURVEY_LIBRARY_MAX; ++count)
        table[count] = MakeEntry({"net" + std::to_string(count), 50, static_cast<uint8_t>(count)});
    const WLAN_Info info = MakeStatus({"joined", 50, 200});
    ASSERT_TRUE(AddMissedJoinedNetwork(table, count, SURVEY_TABLE_CAPACITY, info, wep));
    EXPECT_EQ(count, SURVEY_TABLE_CAPACITY);

    // A table already full, or a count past it, is never written beyond its end.
    const WLAN_Info other = MakeStatus({"other", 50, 201});
    EXPECT_FALSE(AddMissedJoinedNetwork(table, count, SURVEY_TABLE_CAPACITY, other, wep));
    count = SURVEY_TABLE_CAPACITY + 5;
    EXPECT_FALSE(AddMissedJoinedNetwork(table, count, SURVEY_TABLE_CAPACITY, other, wep));
    // The call refuses to append and also brings the count back from capacity + 5 to the capacity,
    // so later loops over the table stay inside the array.
    EXPECT_EQ(count, SURVEY_TABLE_CAPACITY);
}
