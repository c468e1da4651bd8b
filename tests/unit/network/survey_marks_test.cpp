/*
 * Checks the rules that mark the joined network in the survey list and decide what to do when a
 * link has no row there. Pictures come in groups of three, plain, cross and ring, and
 * NextJoinedMark moves a picture within its group by the link state and a wait counter that the
 * caller keeps between calls. IsJoinedRow finds the row to mark, using the status from
 * MarkingStatus, which can stand in the requested network while the card has no link.
 * DecideLinkRow compares the link with the rows and answers none, add or refresh.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "rules/survey_marks.h"
#include "survey_entries.h"

using namespace monitor;

TEST(ConnectMarks, PictureStatesAndClearing)
{
    // The plain pictures are the multiples of 3. Picture 8, for example, is 6 + 2: a ring that
    // clears to 6.
    for (int base : {0, 3, 6, 9}) {
        EXPECT_EQ(MarkOf(base), MarkState::Plain);
        EXPECT_EQ(MarkOf(base + 1), MarkState::Cross);
        EXPECT_EQ(MarkOf(base + 2), MarkState::Ring);
        EXPECT_EQ(PlainPicture(base + 2), base);
        EXPECT_EQ(ClearedPicture(base), base);
        EXPECT_EQ(ClearedPicture(base + 1), base + 1); // only rings are cleared
        EXPECT_EQ(ClearedPicture(base + 2), base);
    }
}

TEST(ConnectMarks, JoinedRowStepsByPictureAndLink)
{
    struct Case {
        int picture;
        bool ready;
        int waitBefore;
        JoinedMarkStep expected;
        int waitAfter;
    };
    // The expected step lists picture, pause, row selection and whether the check is disarmed. In
    // the first case plain 3 becomes ring 5 and the counter falls from 7 to 0. In the third, a
    // count of 19 reaches the limit, so 0 becomes cross 1 and counting starts again from 0. Rows
    // that already carry a mark leave the counter alone.
    const Case cases[] = {
        {3, true, 7, {5, 1000, true, true}, 0},   // plain, ready: ring
        {6, false, 0, {6, 500, false, false}, 1}, // plain, waiting
        {0, false, 19, {1, 500, false, true}, 0}, // twentieth wait: cross
        {4, true, 3, {5, 0, true, true}, 3},      // cross, ready later: ring
        {10, false, 3, {10, 0, false, false}, 3}, // cross stays
        {8, true, 2, {8, 0, false, true}, 2},     // ring, ready: check over
        {2, false, 2, {2, 0, false, false}, 2},   // ring, not ready: nothing
    };
    for (const auto &c : cases) {
        // A copy, because NextJoinedMark changes the counter it is given.
        int wait = c.waitBefore;
        const JoinedMarkStep step = NextJoinedMark(c.picture, c.ready, wait);
        EXPECT_EQ(step.picture, c.expected.picture) << c.picture << " " << c.ready;
        EXPECT_EQ(step.pauseMs, c.expected.pauseMs) << c.picture << " " << c.ready;
        EXPECT_EQ(step.selectRow, c.expected.selectRow) << c.picture << " " << c.ready;
        EXPECT_EQ(step.disarmCheck, c.expected.disarmCheck) << c.picture << " " << c.ready;
        EXPECT_EQ(wait, c.waitAfter) << c.picture << " " << c.ready;
    }
}

TEST(ConnectMarks, TwentyChecksWithoutLinkGiveTheCrossThenReadyGivesTheRing)
{
    int picture = 3;
    int wait = 0;
    // The loop stops one short of the limit, so the plain picture must survive 19 checks; the call
    // after it is the twentieth and gives the cross.
    for (int check = 1; check < MARK_WAIT_LIMIT; ++check)
        picture = NextJoinedMark(picture, false, wait).picture;
    EXPECT_EQ(picture, 3);
    picture = NextJoinedMark(picture, false, wait).picture;
    EXPECT_EQ(picture, 4);
    // The cross is not final: a link that comes up late still earns the ring.
    picture = NextJoinedMark(picture, true, wait).picture;
    EXPECT_EQ(picture, 5);
}

TEST(ConnectMarks, JoinedRowIsFoundByAddressOrByName)
{
    const SurveyRow accessPoint = MakeSurveyRow(MakeEntry({"office", 50, 0x20}), "");
    const SurveyRow cell = MakeSurveyRow(MakeEntry({"cell", 50, 0x30, false}), "");

    // An access point is known by its address, so another name does no harm, but the same name at
    // address ending 0x21 is a different one.
    EXPECT_TRUE(IsJoinedRow(accessPoint, MakeStatus({"other name", 50, 0x20})));
    EXPECT_FALSE(IsJoinedRow(accessPoint, MakeStatus({"office", 50, 0x21})));
    EXPECT_FALSE(IsJoinedRow(accessPoint, MakeStatus({"office", 50, 0x20, false})));
    // An ad hoc cell is known by its name, so the differing address is ignored. The mode must
    // agree in both cases.
    EXPECT_TRUE(IsJoinedRow(cell, MakeStatus({"cell", 50, 0x99, false})));
    EXPECT_FALSE(IsJoinedRow(cell, MakeStatus({"cell", 50, 0x30, true})));
    EXPECT_FALSE(IsJoinedRow(cell, MakeStatus({"cells", 50, 0x30, false})));
}

TEST(ConnectMarks, NotReadyStatusMarksTheNetworkTheConnectAskedFor)
{
    const SurveyRow accessPoint = MakeSurveyRow(MakeEntry({"office", 50, 0x20}), "");
    const SurveyRow cell = MakeSurveyRow(MakeEntry({"cell", 50, 0x30, false}), "");
    const WLAN_Info scanning{}; // a card without a link names no network
    const WLAN_Info askedForOffice = MakeStatus({"office", 50, 0x20});
    const WLAN_Info askedForCell = MakeStatus({"cell", 50, 0x30, false});

    // Without a link or a request there is nothing to mark.
    EXPECT_FALSE(IsJoinedRow(accessPoint, MarkingStatus(scanning, std::nullopt)));
    EXPECT_TRUE(IsJoinedRow(accessPoint, MarkingStatus(scanning, askedForOffice)));
    EXPECT_FALSE(IsJoinedRow(cell, MarkingStatus(scanning, askedForOffice)));
    EXPECT_TRUE(IsJoinedRow(cell, MarkingStatus(scanning, askedForCell)));
    // Only the network is borrowed from the request. The station state stays the card's own, so a
    // request cannot pass for a ready link.
    EXPECT_EQ(MarkingStatus(scanning, askedForCell).StationState, scanning.StationState);

    // A ready link names its own network, whatever the connect asked for.
    const WLAN_Info readyOnCell = MakeStatus({"cell", 50, 0x30, false});
    EXPECT_FALSE(IsJoinedRow(accessPoint, MarkingStatus(readyOnCell, askedForOffice)));
    EXPECT_TRUE(IsJoinedRow(cell, MarkingStatus(readyOnCell, askedForOffice)));
}

TEST(ConnectMarks, EnsureLinkInSurveyDecision)
{
    // The captions are longer than the names "office" and "cel" used below, which therefore match
    // as beginnings.
    const std::vector<SurveyRow> rows = {MakeSurveyRow(MakeEntry({"office-2", 50, 0x20}), ""),
                                         MakeSurveyRow(MakeEntry({"cell", 50, 0x30, false}), "")};
    struct Case {
        const char *what;
        WLAN_Info info;
        bool busy;
        LinkRowAction action;
    };
    WLAN_Info noBssid = MakeStatus({"new", 50, 0});
    // MakeStatus writes five fixed address bytes even when the last is 0, so the whole address is
    // cleared here.
    std::fill(std::begin(noBssid.BSSID), std::end(noBssid.BSSID), 0);
    // A missing access point is added to the list, while a missing ad hoc cell asks for a new
    // survey. The last three cases have no row either, yet a running survey, a link that is not
    // ready or an all-zero address means nothing is done.
    const Case cases[] = {
        {"caption starts with the name, same address", MakeStatus({"office", 50, 0x20}), false, LinkRowAction::None},
        {"access point without a row", MakeStatus({"office", 50, 0x21}), false, LinkRowAction::AddToList},
        {"ad hoc cell with a row", MakeStatus({"cel", 50, 0x77, false}), false, LinkRowAction::None},
        {"ad hoc cell without a row", MakeStatus({"club", 50, 0x77, false}), false, LinkRowAction::Refresh},
        {"survey running", MakeStatus({"new", 50, 0x21}), true, LinkRowAction::None},
        {"not ready", MakeStatus({"new", 50, 0x21}, WLAN_STATION_STATE_SCANNING), false, LinkRowAction::None},
        {"no address yet", noBssid, false, LinkRowAction::None},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DecideLinkRow(rows, c.info, c.busy), c.action) << c.what;
}
