// A private wlandrv with the built-in scenario for each test, and wlanctl run against it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "private_driver.h"
#include "wlanctl_runner.h"

class WlanctlTest : public ::testing::Test {
protected:
    explicit WlanctlTest(const drvtest::Options &options = {})
        : driver_(options)
    {
    }
    void SetUp() override { ASSERT_TRUE(driver_.running()) << driver_.log(); }

    WlanctlRun wlanctl(const std::vector<std::string> &args, const std::string &input = {})
    {
        return RunWlanctl(args, driver_.folder(), input);
    }

    // The daemon's own word on the link: "connected" to the network, within the deadline.
    bool waitForLink(const std::string &network)
    {
        return drvtest::waitUntil([&] {
            std::string status;
            return driver_.ctl({"status"}, &status) &&
                   status.find("connected to \"" + network + "\"") != std::string::npos;
        });
    }

    drvtest::PrivateDriver driver_;
};
