#include "rules/link_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace monitor::link;

namespace {

// Fills in only the two fields the rules under test are given to judge; the rest of the record is
// zero.
WLAN_Info Status(uint8_t state, uint8_t mode)
{
    WLAN_Info info{};
    info.StationState = state;
    info.OperatingModeID = mode;
    return info;
}

} // namespace

TEST(TrayState, LinkUpOnlyForAGoodReadyLink)
{
    const WLAN_Info ready = Status(WLAN_STATION_STATE_READY, WLAN_MODE_INFRASTRUCTURE);
    const WLAN_Info scanning = Status(WLAN_STATION_STATE_SCANNING, WLAN_MODE_INFRASTRUCTURE);
    // The rows refer to the two records above instead of copying them, so those must outlive the
    // table.
    struct Case {
        const WLAN_Info &info;
        bool readOk;
        int first;
        bool tcpip;
        TrayIconState state;
    };
    const Case cases[] = {
        {ready, true, 0, false, ICON_TX_GOOD},
        {ready, true, 1, false, ICON_SCANNING}, // first run: the default profile is being applied
        {ready, true, 0, true, ICON_SCANNING},  // TCP/IP settings are being applied
        {scanning, true, 0, false, ICON_SCANNING},
        {ready, false, 0, false, ICON_SCANNING}, // a failed read leaves a stale "ready"
    };
    for (const Case &c : cases)
        EXPECT_EQ(PollIconState(c.info, c.readOk, c.first, c.tcpip), c.state)
            << c.readOk << c.first << c.tcpip << int(c.info.StationState);
}

TEST(TrayState, AdHocReadyLinkIsLinkUpToo)
{
    EXPECT_EQ(PollIconState(Status(WLAN_STATION_STATE_READY, WLAN_MODE_ADHOC), true, 0, false), ICON_TX_GOOD);
}

TEST(TrayAnimation, LinkUpCyclesThroughTheLinkUpEntries)
{
    // The index carries the position from call to call. One round takes four calls and gives 3, 3,
    // 4, 5, so entry 3 is shown twice per round and the ninth call starts the third round.
    int index = 1; // as TrayAdd leaves it
    std::vector<int> entries;
    for (int i = 0; i < 9; ++i)
        entries.push_back(TrayIconEntry(ICON_TX_GOOD, index));
    EXPECT_EQ(entries, (std::vector<int>{3, 3, 4, 5, 3, 3, 4, 5, 3}));
}

TEST(TrayAnimation, ScanningAndDisabledRestartTheCycle)
{
    // Starts in the middle of the cycle. Scanning sets the index to its own entry, 2, and the next
    // link-up calls therefore begin again with 3, 3, 4 rather than going on from 4.
    int index = 4;
    EXPECT_EQ(TrayIconEntry(ICON_SCANNING, index), 2);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(TrayIconEntry(ICON_TX_GOOD, index), 3);
    EXPECT_EQ(TrayIconEntry(ICON_TX_GOOD, index), 3);
    EXPECT_EQ(TrayIconEntry(ICON_TX_GOOD, index), 4);
    EXPECT_EQ(TrayIconEntry(ICON_DISABLED, index), 1);
    EXPECT_EQ(index, 1);
    index = 9; // out of the cycle: starts it again
    EXPECT_EQ(TrayIconEntry(ICON_TX_GOOD, index), 3);
}

TEST(LinkPicture, StatusImageByAdapterAndMode)
{
    EXPECT_EQ(LinkStatusImageId(true, WLAN_MODE_INFRASTRUCTURE), kInfrastructureLinkTitle);
    EXPECT_EQ(LinkStatusImageId(true, WLAN_MODE_ADHOC), kAdhocLinkTitle);
    // Mode 2 gets the ad-hoc title here, while NetworkTypeText(2) answers "Infrastructure"; the
    // two rules treat an unexpected mode differently.
    EXPECT_EQ(LinkStatusImageId(true, 2), kAdhocLinkTitle);
    EXPECT_EQ(LinkStatusImageId(false, WLAN_MODE_INFRASTRUCTURE), kNoLinkTitle);
    EXPECT_EQ(kNoLinkTitle, 1007);
    EXPECT_EQ(kInfrastructureLinkTitle, 1006);
    EXPECT_EQ(kAdhocLinkTitle, 1005);
}

TEST(LinkAnimation, TableOfSourcesTitlesAndPositions)
{
    // Each row ties a state to its source image, title bitmap and two positions. The image names
    // are compared letter for letter, so their spelling has to match the table exactly.
    const AnimationLayout expected[] = {
        {kGifMissAP, "Img_MissAP", 1007, {70, 192}, {55, 220}},
        {kGifAdHocMiss, "Img_AdHocMiss", 1016, {144, 192}, {55, 220}},
        {kGifAdhoc, "Img_Adhoc", 1008, {80, 192}, {65, 220}},
        {kGifMissInternet, "Img_MissInternet", 1017, {48, 192}, {55, 220}},
        {kGifInfrastructure, "Img_Infrastrcture", 1009, {55, 192}, {55, 220}},
    };
    for (const AnimationLayout &row : expected) {
        const AnimationLayout &got = AnimationFor(row.state);
        EXPECT_EQ(got.state, row.state);
        // Wrapped in std::string to compare the characters; two plain char pointers would be
        // compared by address.
        EXPECT_EQ(std::string(got.sourceImage), row.sourceImage);
        EXPECT_EQ(got.titleBitmap, row.titleBitmap) << row.sourceImage;
        EXPECT_EQ(got.titleAt, row.titleAt) << row.sourceImage;
        EXPECT_EQ(got.panelAt, row.panelAt) << row.sourceImage;
    }
    // A state without a row falls back to the kGifMissAP row instead of failing.
    EXPECT_EQ(AnimationFor(static_cast<GifState>(0)).state, kGifMissAP);
    EXPECT_EQ(int(kGifAdhoc), 14);
    EXPECT_EQ(int(kGifInfrastructure), 15);
    EXPECT_EQ(int(kGifMissAP), 16);
    EXPECT_EQ(int(kGifMissInternet), 17);
    EXPECT_EQ(int(kGifAdHocMiss), 20);
}

TEST(LinkAnimation, MissingLinkByAdapterAndConfiguredMode)
{
    EXPECT_EQ(MissingLinkAnimation(true, WLAN_MODE_INFRASTRUCTURE), kGifMissAP);
    EXPECT_EQ(MissingLinkAnimation(true, WLAN_MODE_ADHOC), kGifAdHocMiss);
    EXPECT_EQ(MissingLinkAnimation(false, WLAN_MODE_ADHOC), kGifMissAP);
    EXPECT_EQ(MissingLinkAnimation(false, WLAN_MODE_INFRASTRUCTURE), kGifMissAP);
    EXPECT_EQ(AnimationTitle(kGifMissAP, true), 1007) << "No access point in range";
    EXPECT_EQ(AnimationTitle(kGifMissAP, false), 1019) << "No adapter found";
    EXPECT_EQ(AnimationTitle(kGifAdHocMiss, true), 1016);
    EXPECT_EQ(AnimationTitle(kGifInfrastructure, false), 1009);
}

// Readiness is judged before the mode: an ad-hoc station that is still authenticating gives
// NoLink. Only a ready infrastructure link asks for a probe.
TEST(LinkAnimation, OneRunByLinkState)
{
    EXPECT_EQ(GifRunFor(Status(WLAN_STATION_STATE_SCANNING, WLAN_MODE_INFRASTRUCTURE)), GifRun::NoLink);
    EXPECT_EQ(GifRunFor(Status(WLAN_STATION_STATE_AUTHENTICATING, WLAN_MODE_ADHOC)), GifRun::NoLink);
    EXPECT_EQ(GifRunFor(Status(WLAN_STATION_STATE_READY, WLAN_MODE_ADHOC)), GifRun::AdhocCell);
    EXPECT_EQ(GifRunFor(Status(WLAN_STATION_STATE_READY, WLAN_MODE_INFRASTRUCTURE)), GifRun::ProbeInfrastructure);
}

// Until the probe result is known, the picture already shown decides. A link last shown as
// reachable stays so, which avoids a flicker at each new probe; any of the other four pictures
// becomes kGifMissInternet.
TEST(LinkAnimation, GuessKeepsReachableUntilTheProbeAnswers)
{
    EXPECT_EQ(InfrastructureGuess(kGifInfrastructure), kGifInfrastructure);
    for (int shown : {int(kGifMissAP), int(kGifAdhoc), int(kGifMissInternet), int(kGifAdHocMiss)})
        EXPECT_EQ(InfrastructureGuess(shown), kGifMissInternet) << shown;
    EXPECT_EQ(ProbeResultAnimation(true), kGifInfrastructure);
    EXPECT_EQ(ProbeResultAnimation(false), kGifMissInternet);
}
