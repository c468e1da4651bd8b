// Each join reason has its own sentence; none has none, an unknown value the general one.
#include <gtest/gtest.h>

#include <set>

#include "rules/join_reason.h"

namespace {

using monitor::link::JoinReasonState;
using monitor::link::JoinReasonText;

TEST(JoinReasonText, OneSentenceAndOneStateWordPerReason)
{
    struct Row {
        uint32_t reason;
        const char *sentence;
        const char *state;
    };
    const Row table[] = {
        {WLAN_JOIN_REASON_KEY_REFUSED, "The network refused the key", "Key refused"},
        {WLAN_JOIN_REASON_SECURITY_NOT_SUPPORTED, "The network's security is not supported", "Unsupported"},
        {WLAN_JOIN_REASON_NOT_AUTHORISED, "Not allowed to change the network", "Not allowed"},
        {WLAN_JOIN_REASON_NETWORK_NOT_FOUND, "The network is not in range", "Not in range"},
        {WLAN_JOIN_REASON_NO_ADDRESS, "The network gave no address", "No address"},
        {WLAN_JOIN_REASON_TIMEOUT, "The network did not answer in time", "No answer"},
        {WLAN_JOIN_REASON_FAILED, "The network could not be joined", "Join failed"},
    };
    std::set<std::string> sentences, states;
    for (const Row &row : table) {
        EXPECT_EQ(JoinReasonText(row.reason), row.sentence) << row.reason;
        EXPECT_EQ(JoinReasonState(row.reason), row.state) << row.reason;
        sentences.insert(row.sentence);
        states.insert(row.state);
    }
    EXPECT_EQ(sentences.size(), std::size(table));
    EXPECT_EQ(states.size(), std::size(table));
    EXPECT_EQ(std::size(table), size_t{WLAN_JOIN_REASON_LAST});
    EXPECT_EQ(JoinReasonText(WLAN_JOIN_REASON_NONE), "");
    EXPECT_EQ(JoinReasonState(WLAN_JOIN_REASON_NONE), "");
    for (uint32_t unknown : {uint32_t{WLAN_JOIN_REASON_LAST + 1}, 0xFFFFFFFFu}) {
        EXPECT_EQ(JoinReasonText(unknown), "The network could not be joined");
        EXPECT_EQ(JoinReasonState(unknown), "Join failed");
    }
}

} // namespace
