// The connection marks of a join whose key the network refuses, and the connection
// check that keeps looking until the joined row has its ring.
#include <QSignalSpy>

#include "connect_fixture.h"
#include "rules/survey_marks.h"

namespace survey_test {
namespace {

constexpr const char *kWrongKey = "1A2B3C4D00";
constexpr const char *kRightKey = "1A2B3C4D5E";
constexpr int kWepAccessPoint = 3; // plain picture of an access point that requires WEP

class ConnectMarksTest : public ConnectTest {
protected:
    // The card told to join Lab-WEP64 with a key it refuses.
    void joinWithWrongKey()
    {
        joinWithKey("Lab-WEP64", kWrongKey);
        ASSERT_TRUE(WaitFor([&] {
            return driverStatus().find("authenticating to \"Lab-WEP64\"") != std::string::npos;
        })) << driverStatus();
    }

    int picture(const std::string &name) const { return form->survey->PictureAt(rowOf(name)); }
};

TEST_F(ConnectMarksTest, RefusedKeyCrossesTheRowAndTheRightKeyRingsIt)
{
    joinWithWrongKey();
    ASSERT_EQ(picture("Lab-WEP64"), kWepAccessPoint);

    // On the Site Survey page the connection check counts its checks without a link;
    // at the limit the row gets its cross and the check is over.
    showSurveyPage();
    ASSERT_TRUE(WaitFor([&] { return picture("Lab-WEP64") == kWepAccessPoint + 1; }, 90000))
        << "picture " << picture("Lab-WEP64") << ", checks " << form->survey->markWaitCount;
    EXPECT_EQ(form->survey->markWaitCount, 0);
    EXPECT_TRUE(WaitFor([&] { return !form->timers.connectCheck().isActive(); })) << "the check is over";
    for (const std::string &name : captions()) {
        if (name != "Lab-WEP64") {
            EXPECT_EQ(monitor::MarkOf(picture(name)), monitor::MarkState::Plain) << name;
        }
    }

    // A new connect keeps the cross until the link is ready.
    joinWithKey("Lab-WEP64", kRightKey);
    EXPECT_EQ(picture("Lab-WEP64"), kWepAccessPoint + 1);
    EXPECT_TRUE(WaitFor([&] { return driverJoined("Lab-WEP64"); })) << driverStatus();
    EXPECT_TRUE(ringOn("Lab-WEP64"));
    EXPECT_EQ(picture("Lab-WEP64"), kWepAccessPoint + 2);
}

TEST_F(ConnectMarksTest, CheckRestartsEverySecondUntilTheRowHasItsRing)
{
    joinWithWrongKey();
    const monitor::FormTimer &check = form->timers.connectCheck();

    // Another page: the check sleeps until the Site Survey tab starts it again.
    ASSERT_NE(form->state.currentPage, monitor::kSurveyPage);
    EXPECT_TRUE(WaitFor([&] { return !check.isActive(); }));
    EXPECT_TRUE(form->state.connectCheckArmed) << "still to be done on the Site Survey page";

    // The Site Survey page with no ready link: the check looks again every second.
    showSurveyPage();
    EXPECT_TRUE(check.isActive()) << "the tab starts the check again";
    QSignalSpy checks(&form->timers, &monitor::StatusTimers::connectCheckDue);
    ASSERT_TRUE(WaitFor([&] { return checks.count() >= 3; }));
    EXPECT_TRUE(
        WaitFor([&] { return check.isActive() && check.interval() == 1000 && form->timers.poll().isActive(); }));

    // Joined, ringed and disarmed: the check is over, the poll goes on.
    joinWithKey("Lab-WEP64", kRightKey);
    ASSERT_TRUE(ringOn("Lab-WEP64"));
    EXPECT_TRUE(WaitFor([&] { return !form->state.connectCheckArmed && !check.isActive() && check.interval() == 0; }));
    EXPECT_TRUE(form->timers.poll().isActive());
    EXPECT_EQ(form->timers.poll().interval(), 1000);
}

} // namespace
} // namespace survey_test
