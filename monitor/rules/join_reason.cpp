#include "rules/join_reason.h"

namespace monitor::link {
namespace {

struct ReasonWords {
    const char *sentence;
    const char *state;
};

// By WLAN_JOIN_REASON value; the last row also stands for values this program does not know.
constexpr ReasonWords kWords[] = {
    {"", ""},
    {"The network refused the key", "Key refused"},
    {"The network's security is not supported", "Unsupported"},
    {"Not allowed to change the network", "Not allowed"},
    {"The network is not in range", "Not in range"},
    {"The network gave no address", "No address"},
    {"The network did not answer in time", "No answer"},
    {"The network could not be joined", "Join failed"},
};
static_assert(std::size(kWords) == WLAN_JOIN_REASON_LAST + 1, "one row per reason");

const ReasonWords &WordsOf(uint32_t reason)
{
    return kWords[reason < std::size(kWords) ? reason : uint32_t{WLAN_JOIN_REASON_LAST}];
}

} // namespace

std::string JoinReasonText(uint32_t reason) { return WordsOf(reason).sentence; }

std::string JoinReasonState(uint32_t reason) { return WordsOf(reason).state; }

} // namespace monitor::link
