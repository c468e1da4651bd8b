// The owner of the adapter's and the link's state: each operation changes the values it
// names, announces each real change once, and moves the phase only where it says.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

#include "adapter/adapter_link_state.h"

namespace monitor {
namespace {

using Phase = AdapterLinkState::Phase;
using Value = AdapterLinkState::Value;
using Operation = std::function<void(AdapterLinkState &)>;
using Change = std::pair<Value, bool>;

struct Recorder {
    explicit Recorder(AdapterLinkState &owner)
    {
        QObject::connect(&owner, &AdapterLinkState::valueChanged,
                         [this](Value value, bool now) { changes.emplace_back(value, now); });
        QObject::connect(&owner, &AdapterLinkState::phaseChanged, [this](Phase phase) { phases.push_back(phase); });
    }
    std::vector<Change> changes;
    std::vector<Phase> phases;
};

struct Case {
    const char *name;
    Operation before; // brings the owner where the case starts
    Operation operation;
    std::vector<Change> changes;
    std::vector<Phase> phases;
};

void Nothing(AdapterLinkState &) {}
void Open(AdapterLinkState &s) { s.adapterOpened(); }
void Joined(AdapterLinkState &s)
{
    s.adapterOpened();
    s.linkUp();
}
void Settled(AdapterLinkState &s)
{
    s.adapterAppeared();
    s.firstPollRan();
    s.nicManagerOpened();
}

const Case kCases[] = {
    {"open", Nothing, Open, {{Value::AdapterOpen, true}}, {Phase::AdapterOpen}},
    {"open again", Open, Open, {}, {}},
    {"appeared",
     Settled,
     [](AdapterLinkState &s) {
         s.statusRead(false);
         s.adapterAppeared();
     },
     {{Value::LastInfoOk, false},
      {Value::LastInfoOk, true},
      {Value::FirstPollDone, false},
      {Value::NicManagerOpen, false}},
     {}},
    {"appeared while joined",
     Joined,
     [](AdapterLinkState &s) { s.adapterAppeared(); },
     {{Value::LastInfoOk, true}, {Value::LinkUpHandled, false}},
     {Phase::AdapterOpen}},
    {"link up",
     Open,
     [](AdapterLinkState &s) { EXPECT_TRUE(s.linkUp()); },
     {{Value::LinkUpHandled, true}},
     {Phase::Joined}},
    {"link up handled once", Joined, [](AdapterLinkState &s) { EXPECT_FALSE(s.linkUp()); }, {}, {}},
    {"link down",
     Joined,
     [](AdapterLinkState &s) { s.linkDown(); },
     {{Value::LinkUpHandled, false}},
     {Phase::AdapterOpen}},
    {"lost with its link",
     Joined,
     [](AdapterLinkState &s) { s.adapterLost(); },
     {{Value::AdapterOpen, false}, {Value::LinkUpHandled, false}},
     {Phase::NoAdapter}},
    {"removed keeps the link's flag",
     Joined,
     [](AdapterLinkState &s) { s.adapterRemoved(); },
     {{Value::AdapterOpen, false}},
     {Phase::NoAdapter}},
    {"found open again after a removal",
     [](AdapterLinkState &s) {
         Joined(s);
         s.adapterRemoved();
     },
     Open,
     {{Value::AdapterOpen, true}},
     {Phase::Joined}},
    {"disabled when open",
     Open,
     [](AdapterLinkState &s) { EXPECT_TRUE(s.adapterDisabled()); },
     {{Value::AdapterOpen, false}},
     {Phase::NoAdapter}},
    {"disabled when closed", Nothing, [](AdapterLinkState &s) { EXPECT_FALSE(s.adapterDisabled()); }, {}, {}},
    {"NIC found disabled",
     Open,
     [](AdapterLinkState &s) { s.adapterNicChecked(false); },
     {{Value::AdapterOpen, false}},
     {Phase::NoAdapter}},
    {"NIC found enabled",
     Nothing,
     [](AdapterLinkState &s) { s.adapterNicChecked(true); },
     {{Value::AdapterOpen, true}},
     {Phase::AdapterOpen}},
    {"TCP/IP applied and settled",
     Open,
     [](AdapterLinkState &s) {
         s.tcpipStarted();
         s.tcpipStarted();
         s.tcpipSettled();
     },
     {{Value::TcpipPending, true}, {Value::TcpipPending, false}},
     {}},
    {"connect check armed and disarmed",
     Joined,
     [](AdapterLinkState &s) {
         s.armConnectCheck();
         s.armConnectCheck();
         s.disarmConnectCheck();
     },
     {{Value::ConnectCheckArmed, true}, {Value::ConnectCheckArmed, false}},
     {}},
    {"first poll",
     Open,
     [](AdapterLinkState &s) {
         s.firstPollRan();
         s.firstPollDue();
     },
     {{Value::FirstPollDone, true}, {Value::FirstPollDone, false}},
     {}},
    {"closing", Joined, [](AdapterLinkState &s) { s.beginClosing(); }, {{Value::Closing, true}}, {}},
};

class AdapterLinkStateTest : public testing::TestWithParam<Case> {};

TEST_P(AdapterLinkStateTest, ChangesWhatItNamesOnce)
{
    const Case &c = GetParam();
    MonitorState state;
    AdapterLinkState owner(state);
    c.before(owner);
    Recorder recorder(owner);
    c.operation(owner);
    EXPECT_EQ(recorder.changes, c.changes);
    EXPECT_EQ(recorder.phases, c.phases);
    if (!c.phases.empty()) {
        EXPECT_EQ(owner.phase(), c.phases.back());
    }
    for (const auto &[value, now] : c.changes) {
        if (value == Value::AdapterOpen) {
            EXPECT_EQ(state.adapterOpen.load(), now);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Operations, AdapterLinkStateTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case> &info) {
                             std::string name;
                             for (const char *p = info.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p)))
                                     name += *p;
                             return name;
                         });

TEST(AdapterLinkState, PhaseFollowsTheAdapterAndTheLink)
{
    MonitorState state;
    AdapterLinkState owner(state);
    EXPECT_EQ(owner.phase(), Phase::NoAdapter);
    owner.linkUp(); // a link flag without an open adapter is no link
    EXPECT_EQ(owner.phase(), Phase::NoAdapter);
    owner.adapterOpened();
    EXPECT_EQ(owner.phase(), Phase::Joined);
    owner.linkDown();
    EXPECT_EQ(owner.phase(), Phase::AdapterOpen);
}

// A worker reads while the user-interface thread changes: the values are atomic.
TEST(AdapterLinkState, WorkerReadsWhileTheOwnerChanges)
{
    MonitorState state;
    AdapterLinkState owner(state);
    std::atomic<bool> stop{false};
    std::atomic<int> seenOpen{0};
    std::thread reader([&] {
        while (!stop)
            if (state.adapterOpen && state.tcpipPending.load() == state.tcpipPending.load())
                ++seenOpen;
    });
    for (int i = 0; i < 2000; ++i) {
        owner.adapterOpened();
        owner.tcpipStarted();
        owner.adapterLost();
        owner.tcpipSettled();
    }
    owner.adapterOpened();
    while (seenOpen == 0)
        std::this_thread::yield();
    stop = true;
    reader.join();
    EXPECT_TRUE(state.adapterOpen.load());
}

} // namespace
} // namespace monitor
