// A network of the simulated card made from scenario fields, as a scenario file gives them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "radio.h"

namespace wlandrv {

inline Network ScenarioNetwork(const std::string &ssid, const std::string &fields)
{
    Network n;
    n.ssid = ssid;
    std::vector<std::string> words;
    std::string error;
    EXPECT_TRUE(splitWords(fields, &words, &error));
    EXPECT_TRUE(applyNetworkFields(words, &n, &error)) << error;
    return n;
}

} // namespace wlandrv
