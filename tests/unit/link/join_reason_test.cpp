// Each join reason has its own sentence; none has none, an unknown value the general one.
#include <gtest/gtest.h>

#include <set>

#include "rules/join_reason.h"

namespace {

using monitor::link::JoinReasonText;

TEST(JoinReasonText, OneSentencePerReason)
{
    const std::pair<uint32_t, const char *> table[] = {
        {WLAN_JOIN_REASON_KEY_REFUSED, "The network refused the key"},
        {WLAN_JOIN_REASON_SECURITY_NOT_SUPPORTED, "The network needs a kind of security this adapter cannot use"},
        {WLAN_JOIN_REASON_NOT_AUTHORISED, "You are not allowed to change the network on this computer"},
        {WLAN_JOIN_REASON_NETWORK_NOT_FOUND, "The network is not in range"},
        {WLAN_JOIN_REASON_NO_ADDRESS, "The network gave no address"},
        {WLAN_JOIN_REASON_TIMEOUT, "The network did not answer in time"},
        {WLAN_JOIN_REASON_FAILED, "The network could not be joined"},
    };
    std::set<std::string> seen;
    for (const auto &[reason, text] : table) {
        EXPECT_EQ(JoinReasonText(reason), text) << reason;
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), std::size(table));
    EXPECT_EQ(std::size(table), size_t{WLAN_JOIN_REASON_LAST});
    EXPECT_EQ(JoinReasonText(WLAN_JOIN_REASON_NONE), "");
    EXPECT_EQ(JoinReasonText(WLAN_JOIN_REASON_LAST + 1), "The network could not be joined");
    EXPECT_EQ(JoinReasonText(0xFFFFFFFFu), "The network could not be joined");
}

} // namespace
