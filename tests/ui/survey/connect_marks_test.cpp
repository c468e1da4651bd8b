// The connection marks of a join whose key the network refuses, and the connection
// check that keeps looking until the joined row has its ring.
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

    // The counter is shared by every check: started near its limit, the monitor's own
    // connection check needs two more checks without a link for the cross.
    form->survey->markWaitCount = monitor::MARK_WAIT_LIMIT - 2;
    showSurveyPage();
    ASSERT_TRUE(WaitFor([&] { return picture("Lab-WEP64") == kWepAccessPoint + 1; }))
        << "picture " << picture("Lab-WEP64") << ", checks " << form->survey->markWaitCount;
    EXPECT_EQ(form->survey->markWaitCount, 0);
    EXPECT_FALSE(form->timers.connectCheck().isActive()) << "the check is over";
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
    const auto workersIdle = [&] {
        return form->workers.animation->isSuspended() && form->workers.tcpip->isSuspended();
    };

    // Another page: the check sleeps until the Site Survey tab starts it again.
    ASSERT_NE(form->state.currentPage, monitor::kSurveyPage);
    form->timers.startConnectCheck();
    form->connector->ConnectCheckTimerTimer();
    EXPECT_FALSE(form->timers.connectCheck().isActive());
    EXPECT_TRUE(form->state.connectCheckArmed) << "still to be done on the Site Survey page";

    // The Site Survey page with no ready link: the check looks again in a second.
    showSurveyPage();
    EXPECT_TRUE(form->timers.connectCheck().isActive()) << "the tab starts the check again";
    ASSERT_TRUE(WaitFor(workersIdle));
    form->timers.startConnectCheck();
    form->timers.stopPoll();
    form->connector->ConnectCheckTimerTimer();
    EXPECT_TRUE(form->timers.connectCheck().isActive());
    EXPECT_EQ(form->timers.connectCheck().interval(), 1000);
    EXPECT_TRUE(form->timers.poll().isActive());

    // Joined, ringed and disarmed: the check is over.
    joinWithKey("Lab-WEP64", kRightKey);
    ASSERT_TRUE(ringOn("Lab-WEP64"));
    ASSERT_TRUE(WaitFor([&] { return !form->state.connectCheckArmed && workersIdle(); }));
    form->timers.startConnectCheck();
    form->timers.stopPoll();
    form->connector->ConnectCheckTimerTimer();
    EXPECT_FALSE(form->timers.connectCheck().isActive());
    EXPECT_EQ(form->timers.connectCheck().interval(), 0);
    EXPECT_TRUE(form->timers.poll().isActive());
    EXPECT_EQ(form->timers.poll().interval(), 1000);
}

} // namespace
} // namespace survey_test
