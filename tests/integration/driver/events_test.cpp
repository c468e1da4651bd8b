// The order of device and power events a subscriber sees.
#include <gtest/gtest.h>

#include "private_driver.h"

namespace drvtest {
namespace {

using Events = std::vector<std::string>;

// The steps form one chain on a single card, each starting from the state the previous one left:
// insert needs the remove before it, and each resume needs its suspend.
TEST(Events, OrderOfEveryLifecycleChange)
{
    PrivateDriver driver;
    ASSERT_TRUE(driver.running()) << driver.log();
    Subscriber sub;
    Subscriber second;
    ASSERT_TRUE(sub.ok() && second.ok());

    struct Step {
        std::vector<std::string> command;
        Events events;
    } steps[] = {
        {{"remove"}, {"device 0x8004", "device 0x7"}},
        {{"insert"}, {"device 0x8000", "device 0x7"}},
        {{"restart"}, {"device 0x8004", "device 0x7", "device 0x8000", "device 0x7"}},
        {{"suspend"}, {"power 4"}},
        {{"resume"}, {"power 7"}},
        {{"suspend"}, {"power 4"}},
        {{"resume", "standby"}, {"power 8"}},
        {{"disable"}, {"device 0x8004", "device 0x7"}},
        {{"enable"}, {"device 0x8000", "device 0x7"}},
        {{"queryremove"}, {"device 0x8001", "device 0x8002"}},
    };
    Events all;
    for (const auto &step : steps) {
        ASSERT_TRUE(driver.ctl(step.command)) << step.command[0];
        // Takes just as many events as the step expects, so a surplus one would surface as a
        // mismatch in the next step.
        EXPECT_EQ(sub.next(step.events.size()), step.events) << step.command[0];
        all.insert(all.end(), step.events.begin(), step.events.end());
    }
    // The second subscriber is read only now, so the events of all steps must have been kept for
    // it in order.
    EXPECT_EQ(second.next(all.size()), all) << "every subscriber gets every event";
}

// Silence is shown without waiting: an event from a refused command would arrive ahead of those of
// the next accepted one and break the comparison. The accepted remove also creates the state in
// which restart is refused.
TEST(Events, RefusedCommandsSendNothing)
{
    PrivateDriver driver;
    ASSERT_TRUE(driver.running()) << driver.log();
    Subscriber sub;
    ASSERT_TRUE(sub.ok());
    EXPECT_FALSE(driver.ctl({"insert"})) << "already inserted";
    EXPECT_FALSE(driver.ctl({"resume"})) << "not suspended";
    EXPECT_FALSE(driver.ctl({"enable"})) << "not disabled";
    ASSERT_TRUE(driver.ctl({"remove"}));
    EXPECT_FALSE(driver.ctl({"restart"})) << "no card";
    EXPECT_EQ(sub.next(2), (Events{"device 0x8004", "device 0x7"}));
    ASSERT_TRUE(driver.ctl({"insert"}));
    EXPECT_EQ(sub.next(2), (Events{"device 0x8000", "device 0x7"})) << "nothing in between";
}

} // namespace
} // namespace drvtest
