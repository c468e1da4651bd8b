// Following the joined network in the survey list while a person uses it: the list
// does not move under the pointer or after a recent use, the row the person chose stays
// the one selected row, and Connect joins that row's network.
#include <QTreeWidget>

#include "connect_fixture.h"

namespace survey_test {
namespace {

// Longer than the quiet time after a use and two follow-up periods, on the tests' clock.
constexpr int kLongerThanTheFollowUpMs = 3500;

class SurveyFollowTest : public ConnectTest {
protected:
    QTreeWidget *list() const { return form->c.Connections_LstV_APs; }
    int topRow() const { return list()->indexOfTopLevelItem(list()->itemAt(0, 0)); }
    std::vector<std::string> selectedNames() const
    {
        std::vector<std::string> names;
        for (QTreeWidgetItem *item : list()->selectedItems())
            names.push_back(item->text(0).toStdString());
        return names;
    }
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

    const int farRow = list()->topLevelItemCount() - 1;
    const std::string farName = list()->topLevelItem(farRow)->text(0).toStdString();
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
