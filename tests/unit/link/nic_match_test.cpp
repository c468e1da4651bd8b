/*
 * Checks the two rules that find a network card in a list of NicEntry records: LocateNicIndex, and
 * EnabledCheckNicIndex, whose result is then handed to NicEntryEnabled. The tests build lists with
 * CardList and device names with DeviceName, then run the same data under several Windows version
 * numbers, because the version decides whether the text name or a four-byte key is compared. A
 * search that finds nothing is expected to give -1, and NicEntryEnabled must answer false for that
 * index.
 */
#include "rules/nic_match.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kelvanic.h"

using namespace monitor;

// The struct must match the byte constants it is compared with here. A change to either side then
// stops the build instead of silently shifting a field.
static_assert(sizeof(NicEntry) == kNicEntrySize);
static_assert(offsetof(NicEntry, cName) == kNicEntryNameOffset);
static_assert(sizeof(NicEntry::cName) == kNicEntryNameSize);
static_assert(NIC_ENTRY_KEY_OFFSET == kNicEntryKeyOffset);
static_assert(NIC_ENTRY_KEY_SIZE == kNicEntryKeySize);
static_assert(offsetof(NicEntry, Enabled) == kNicEntryEnabledOffset);

namespace {

struct Card {
    std::string name;
    int32_t enabled;
};

// The result is one entry longer than cards, so tests pass the count themselves rather than
// entries.size().
std::vector<NicEntry> CardList(const std::vector<Card> &cards)
{
    std::vector<NicEntry> entries(cards.size() + 1); // a zeroed spare, as callers pass
    for (size_t i = 0; i < cards.size(); ++i) {
        // The copy is cut to the field. A shorter name ends in the zeros the vector started with;
        // one that fills cName has no terminator.
        std::memcpy(entries[i].cName, cards[i].name.data(), std::min(cards[i].name.size(), sizeof entries[i].cName));
        entries[i].Enabled = cards[i].enabled;
    }
    return entries;
}

// cDeviceName as WLAN_Device holds it: zero-filled after the text.
struct DeviceName {
    char text[WLAN_TEXT_LEN] = {};
    // The copy has no bound of its own, so name must not be longer than WLAN_TEXT_LEN.
    explicit DeviceName(const std::string &name) { std::memcpy(text, name.data(), name.size()); }
};

constexpr int kWin95 = 1, kWin98 = 2, kWinMe = 3, kNt4 = 4, kWin2000 = 5, kXp = 6, kOther = 0;

} // namespace

TEST(NicMatch, NtFamilyLocatesByTheWholeName)
{
    // Entry 0 merely begins with the device name, so a prefix comparison would return 0. The exact
    // match at 2 is disabled, which shows that locating ignores Enabled.
    const auto list = CardList({{"{AB12}-extra", 1}, {"eth0", 1}, {"{AB12}", 0}});
    const DeviceName device("{AB12}");
    for (int version : {kNt4, kWin2000, kXp, kOther})
        EXPECT_EQ(LocateNicIndex(list.data(), 3, device.text, version), 2) << version;
}

TEST(NicMatch, NineXFamilyLocatesByTheFourByteKey)
{
    // On 9x the name is "Net\" + device name, so the key at 264 holds its first 4 bytes.
    const auto list = CardList({{"Net\\OTHR", 1}, {"Net\\0003", 1}, {"Net\\0003", 0}});
    const DeviceName device("0003");
    for (int version : {kWin95, kWin98, kWinMe})
        EXPECT_EQ(LocateNicIndex(list.data(), 3, device.text, version), 1) << version;
    EXPECT_EQ(LocateNicIndex(list.data(), 3, device.text, kXp), -1); // no whole-name match
}

TEST(NicMatch, KeyComparesOnlyFourBytes)
{
    const auto list = CardList({{"Net\\0003TAIL", 1}});
    EXPECT_EQ(LocateNicIndex(list.data(), 1, DeviceName("0003OTHER").text, kWin98), 0);
    // A short device name compares its terminator too.
    EXPECT_EQ(LocateNicIndex(list.data(), 1, DeviceName("000").text, kWin98), -1);
}

TEST(NicMatch, EnabledCheckOnNtMatchesANamePrefix)
{
    // The exact name at 2 is enabled, yet the disabled entry at 1 is the one reported, because its
    // name starts with "{AB12}".
    const auto list = CardList({{"eth0", 1}, {"{AB12}-suffix", 0}, {"{AB12}", 1}});
    const DeviceName device("{AB12}");
    for (int version : {kNt4, kWin2000, kXp}) {
        const int index = EnabledCheckNicIndex(list.data(), 3, device.text, version);
        EXPECT_EQ(index, 1) << version; // the first entry that begins with the name
        EXPECT_FALSE(NicEntryEnabled(list.data(), index));
    }
}

TEST(NicMatch, EnabledCheckElsewhereUsesTheKey)
{
    // Unlike the locate rule, an unknown Windows (0) compares the key here.
    const auto list = CardList({{"Net\\0003", 7}});
    const DeviceName device("0003");
    for (int version : {kWin95, kWin98, kWinMe, kOther}) {
        const int index = EnabledCheckNicIndex(list.data(), 1, device.text, version);
        EXPECT_EQ(index, 0) << version;
        EXPECT_TRUE(NicEntryEnabled(list.data(), index));
    }
    EXPECT_EQ(LocateNicIndex(list.data(), 1, device.text, kOther), -1);
}

TEST(NicMatch, OnlyTheFirstCountEntriesAreSearched)
{
    const auto list = CardList({{"eth0", 1}, {"{AB12}", 1}});
    EXPECT_EQ(LocateNicIndex(list.data(), 1, DeviceName("{AB12}").text, kXp), -1);
    EXPECT_EQ(EnabledCheckNicIndex(list.data(), 0, DeviceName("{AB12}").text, kXp), -1);
    EXPECT_EQ(EnabledCheckNicIndex(list.data(), -3, DeviceName("{AB12}").text, kXp), -1);
}

TEST(NicMatch, NoDeviceNameMatchesNoCard)
{
    // A zeroed spare entry would otherwise match an empty name by text and by key.
    const auto list = CardList({{"eth0", 1}});
    const DeviceName none("");
    for (int version : {kWin98, kXp}) {
        // A count of 2 takes in the zeroed spare, so the search does reach an entry with an empty
        // name.
        EXPECT_EQ(LocateNicIndex(list.data(), 2, none.text, version), -1) << version;
        EXPECT_EQ(EnabledCheckNicIndex(list.data(), 2, none.text, version), -1) << version;
    }
    EXPECT_FALSE(NicEntryEnabled(list.data(), -1));
}

TEST(NicMatch, NamesFillingTheWholeFieldAreReadWithinIt)
{
    std::vector<NicEntry> list(1);
    std::memset(list[0].cName, 'N', sizeof list[0].cName); // no terminator
    list[0].Enabled = 1;
    DeviceName device("");
    // Neither side has a terminator now, so a plain strcmp would read on past both fields.
    std::memset(device.text, 'N', sizeof device.text);
    EXPECT_EQ(LocateNicIndex(list.data(), 1, device.text, kXp), 0);
    EXPECT_EQ(EnabledCheckNicIndex(list.data(), 1, device.text, kXp), 0);
}
