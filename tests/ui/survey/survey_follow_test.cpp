// Following the joined network in the survey list while a person uses it: the list
// does not move under the pointer or after a recent use, the row the person chose stays
// the one selected row, and Connect joins that row's network. Leaving a network with
// Disconnect, and joining one that hides its name.
#include <QTreeView>

#include "connect_fixture.h"
#include "profiles/wizard_dialogs.h"
#include "rules/link_texts.h"

namespace survey_test {
namespace {

// Longer than the quiet time after a use and two follow-up periods, on the tests' clock.
constexpr int kLongerThanTheFollowUpMs = 3500;

class SurveyFollowTest : public ConnectTest {
protected:
    QTreeView *list() const { return form->c.Connections_LstV_APs; }
    void idle(int ms)
    {
        WaitFor([] { return false; }, ms);
    }
    // The pointer leaves the list for the Refresh button, where nothing moves.
    void pointAway() { ASSERT_TRUE(ui_test::Point(form->c.Connections_RefreshBtn)); }
};

TEST_F(SurveyFollowTest, TheListStaysUnderThePointerAndKeepsTheRowThePersonChose)
{
    ASSERT_TRUE(ringOn("Harbor-G"));
    ASSERT_TRUE(WaitFor([&] { return selectedNames() == std::vector<std::string>{"Harbor-G"}; }));
    ASSERT_EQ(rowOf("Harbor-G"), 0);

    ASSERT_TRUE(ui_test::Wheel(list(), 3));
    const int scrolledTop = topRow();
    ASSERT_GT(scrolledTop, 0) << "the list is longer than it shows";
    idle(kLongerThanTheFollowUpMs);
    EXPECT_EQ(topRow(), scrolledTop) << "nothing moves while the pointer is over the list";

    const int farRow = list()->model()->rowCount() - 1;
    const std::string farName = shown(farRow, 0).toString().toStdString();
    ASSERT_NE(farName, "Harbor-G");
    ASSERT_TRUE(ui_test::ClickRow(list(), farRow));
    pointAway();
    idle(kLongerThanTheFollowUpMs);
    EXPECT_EQ(selectedNames(), std::vector<std::string>{farName}) << "the person's row stays the one selected";
    EXPECT_EQ(topRow(), scrolledTop);

    // A new survey rebuilds the rows: left alone, the list follows the link again.
    ASSERT_TRUE(ui_test::Click(form->c.Connections_RefreshBtn));
    EXPECT_TRUE(WaitFor([&] { return selectedNames() == std::vector<std::string>{"Harbor-G"}; }));
}

TEST_F(SurveyFollowTest, ConnectOnAnAdHocLinkJoinsTheRowThePersonSelected)
{
    doubleClickRow("Peer-Cell");
    ASSERT_TRUE(WaitFor([&] { return driverJoined("Peer-Cell"); })) << driverStatus();
    ASSERT_TRUE(ringOn("Peer-Cell"));

    // A weaker row than the joined one: Connect once took the lower of two selected rows.
    ASSERT_GT(rowOf("Faraway"), rowOf("Peer-Cell"));
    ASSERT_TRUE(ui_test::Wheel(list(), 3));
    ASSERT_TRUE(ui_test::ClickRow(list(), rowOf("Faraway")));
    const int top = topRow();
    ASSERT_TRUE(ui_test::Wheel(list(), -3));
    ASSERT_NE(topRow(), top) << "scrolled";
    pointAway();
    idle(kLongerThanTheFollowUpMs);
    EXPECT_EQ(selectedNames(), std::vector<std::string>{"Faraway"});
    ASSERT_TRUE(ui_test::Click(form->c.Connections_ConnectBtn));
    EXPECT_TRUE(WaitFor([&] { return driverJoined("Faraway"); })) << driverStatus();
}

} // namespace
} // namespace survey_test

namespace survey_test {
namespace {

using DisconnectAndHiddenTest = ConnectTest;

TEST_F(DisconnectAndHiddenTest, DisconnectOnTheLinkPageLeavesTheNetworkUntilTheNextJoin)
{
    ASSERT_TRUE(ui_test::ClickAndSee(*form, form->c.Img_Link));
    ASSERT_TRUE(WaitFor([&] { return form->c.Btn_Disconnect->isVisible(); }));
    EXPECT_TRUE(ui_test::Reachable(form->c.Btn_Disconnect));
    ASSERT_TRUE(ui_test::Click(form->c.Btn_Disconnect));
    EXPECT_TRUE(WaitFor([&] { return !driverJoined("Harbor-G"); })) << driverStatus();
    EXPECT_TRUE(WaitFor([&] { return !form->c.Btn_Disconnect->isVisible(); })) << "nothing left to disconnect";
    EXPECT_TRUE(WaitFor([&] { return form->tray.tooltip() == monitor::link::kScanningTooltip; }));
    WaitFor([] { return false; }, 2500);
    EXPECT_FALSE(driverJoined("Harbor-G")) << "the card does not join again by itself";

    ASSERT_TRUE(ui_test::ClickAndSee(*form, form->c.Img_SiteSurvey));
    doubleClickRow("Harbor-G");
    EXPECT_TRUE(WaitFor([&] { return driverJoined("Harbor-G"); })) << "the same network joins again";
}

TEST_F(DisconnectAndHiddenTest, AHiddenNetworkJoinsByTheNameThePersonTypes)
{
    EXPECT_EQ(rowOf("Quiet-Net"), -1) << "it announces no name";
    QString caption;
    monitor::SetTextInputFunction([&](const QString &title, const QString &, int maxLength) {
        caption = title;
        EXPECT_EQ(maxLength, 32);
        return std::optional<QString>("Quiet-Net");
    });
    ASSERT_TRUE(ui_test::Click(form->c.Connections_HiddenBtn));
    monitor::SetTextInputFunction({});
    EXPECT_EQ(caption, "Join a hidden network");
    EXPECT_TRUE(WaitFor([&] { return driverJoined("Quiet-Net"); })) << driverStatus();
}

} // namespace
} // namespace survey_test
