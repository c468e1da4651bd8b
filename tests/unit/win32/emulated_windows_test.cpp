#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <thread>
#include <vector>

#include "emulated_windows.h"
#include "scoped_env.h"

namespace {

using win32::OsVersion;

// A value of WLAN_WINDOWS with the record and the class number it must lead to. The version is
// listed as platform, major, minor, build.
struct SystemCase {
    const char *name;
    OsVersion version;
    int winVersion;
};

// Platform 1 covers 95, 98 and Me, platform 2 the NT line. The class numbers run from 1 to 6 in
// the order of the table.
const SystemCase kSystems[] = {
    {"95", {1, 4, 0, 950}, 1},   {"98", {1, 4, 10, 1998}, 2},  {"me", {1, 4, 90, 3000}, 3},
    {"nt4", {2, 4, 0, 1381}, 4}, {"2000", {2, 5, 0, 2195}, 5}, {"xp", {2, 5, 1, 2600}, 6},
};

// Compares field by field so that a failure names the field that differs.
void ExpectVersion(const OsVersion &actual, const OsVersion &expected)
{
    EXPECT_EQ(actual.platformId, expected.platformId);
    EXPECT_EQ(actual.major, expected.major);
    EXPECT_EQ(actual.minor, expected.minor);
    EXPECT_EQ(actual.build, expected.build);
}

TEST(EmulatedWindows, EverySystemHasItsVersionRecordAndClass)
{
    for (const SystemCase &c : kSystems) {
        SCOPED_TRACE(c.name);
        ScopedEnv env;
        // The value changes from one round to the next within one process, so the emulation must
        // read it anew and not keep its first answer.
        env.Set("WLAN_WINDOWS", c.name);
        ExpectVersion(win32::GetVersionEx(), c.version);
        EXPECT_EQ(win32::ClassifyWindowsVersion(), c.winVersion);
        EXPECT_EQ(win32::IsWindowsNT(), c.version.platformId == 2);
    }
}

// An unset variable and an empty one both mean XP. A nullopt in the table stands for unset.
TEST(EmulatedWindows, SystemNamesIgnoreCaseAndDefaultToXp)
{
    const OsVersion xp{2, 5, 1, 2600};
    const std::pair<std::optional<std::string>, OsVersion> cases[] = {
        {"XP", xp}, {"Me", {1, 4, 90, 3000}}, {"NT4", {2, 4, 0, 1381}}, {std::nullopt, xp}, {"", xp},
    };
    for (const auto &[name, expected] : cases) {
        SCOPED_TRACE(name.value_or("(unset)"));
        ScopedEnv env;
        env.Set("WLAN_WINDOWS", name);
        ExpectVersion(win32::GetVersionEx(), expected);
    }
}

// Names must match whole: "xp " with its trailing blank and "9", the start of two known names, are
// both unknown. They do not fall back to XP as an empty value does.
TEST(EmulatedWindows, UnknownSystemIsPlatformZeroAndClassZero)
{
    for (const char *name : {"vista", "xp ", "3.11", "9"}) {
        SCOPED_TRACE(name);
        ScopedEnv env;
        env.Set("WLAN_WINDOWS", name);
        ExpectVersion(win32::GetVersionEx(), OsVersion{});
        EXPECT_EQ(win32::ClassifyWindowsVersion(), 0);
        EXPECT_FALSE(win32::IsWindowsNT());
    }
}

// On platform 1 only major 4 counts: minor 0 gives 1, minor 10 gives 2, anything above gives 3,
// and 1 to 9 give 0. On platform 2, 5.0 gives 5, 5.1 and 5.2 give 6, and the other majors tried
// give 4. The build is 0 in all rows, so it must not be needed for the choice.
TEST(ClassifyWindowsVersion, FollowsTheTableAtItsEdges)
{
    struct Case {
        OsVersion version;
        int expected;
    } cases[] = {
        {{1, 4, 0, 0}, 1},  {{1, 4, 1, 0}, 0}, {{1, 4, 9, 0}, 0}, {{1, 4, 10, 0}, 2}, {{1, 4, 11, 0}, 3},
        {{1, 4, 90, 0}, 3}, {{1, 3, 0, 0}, 0}, {{1, 5, 0, 0}, 0}, {{1, 5, 10, 0}, 0}, {{2, 3, 51, 0}, 4},
        {{2, 4, 0, 0}, 4},  {{2, 6, 0, 0}, 4}, {{2, 5, 0, 0}, 5}, {{2, 5, 1, 0}, 6},  {{2, 5, 2, 0}, 6},
        {{0, 5, 1, 0}, 0},  {{3, 5, 1, 0}, 0}, {{0, 4, 0, 0}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "platform " << c.version.platformId << " " << c.version.major << "."
                                        << c.version.minor);
        EXPECT_EQ(win32::ClassifyWindowsVersion(c.version), c.expected);
    }
}

// Case is ignored but blanks are not, so "running " counts as stopped, as do an unset and an empty
// value.
TEST(EmulatedWindows, WirelessServiceRunsOnlyWhenSaidSo)
{
    const std::pair<std::optional<std::string>, bool> cases[] = {
        {"running", true}, {"RUNNING", true},  {std::nullopt, false},
        {"", false},       {"stopped", false}, {"running ", false},
    };
    for (const auto &[value, expected] : cases) {
        SCOPED_TRACE(value.value_or("(unset)"));
        ScopedEnv env;
        env.Set("WLAN_WZCSVC", value);
        EXPECT_EQ(win32::WzcServiceRunning(), expected);
    }
}

// Works in 64 bits and cuts to 32 only at the end, so the count wraps after about 49.7 days as a
// 32-bit tick count does. A time of 5 s and 250,000,000 ns gives 5250.
uint32_t ClockMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint32_t>(static_cast<uint64_t>(now.tv_sec) * 1000u + now.tv_nsec / 1000000);
}

// Brackets the tick between two readings of the same clock. A tick taken from an earlier time
// would make tick - before wrap to a huge number and fail.
TEST(TickCount, DefaultsToTheMonotonicClockInMilliseconds)
{
    win32::SetTickSource(nullptr);
    const uint32_t before = ClockMilliseconds();
    const uint32_t tick = win32::GetTickCount();
    const uint32_t after = ClockMilliseconds();
    // Unsigned differences, so a wrap of the 32-bit count between the reads is fine.
    EXPECT_LE(tick - before, after - before);
}

// Lies 16 below the wrap of the 32-bit count and far from OtherTick's 42, so the two sources
// cannot be mistaken for each other.
uint32_t FixedTick() { return 0xFFFFFFF0u; }
uint32_t OtherTick() { return 42u; }

TEST(TickCount, SourceCanBeReplacedAndRestored)
{
    win32::SetTickSource(&FixedTick);
    EXPECT_EQ(win32::GetTickCount(), 0xFFFFFFF0u);
    win32::SetTickSource(&OtherTick);
    EXPECT_EQ(win32::GetTickCount(), 42u);
    win32::SetTickSource(nullptr);
    const uint32_t before = ClockMilliseconds();
    EXPECT_LE(win32::GetTickCount() - before, ClockMilliseconds() - before);
}

TEST(TickCount, ReadersSeeOneSourceOrTheOtherWhileItIsSwapped)
{
    std::atomic<bool> stop{false};
    std::atomic<int> strange{0};
    // Must be in place before the readers start, or they would read the real clock and count its
    // values as strange.
    win32::SetTickSource(&FixedTick);
    std::vector<std::thread> readers;
    for (int i = 0; i < 2; ++i) {
        readers.emplace_back([&] {
            while (!stop.load()) {
                const uint32_t tick = win32::GetTickCount();
                // Any third value means that a reader caught the source in the middle of a swap.
                if (tick != 42u && tick != 0xFFFFFFF0u)
                    strange.fetch_add(1);
            }
        });
    }
    for (int i = 0; i < 20000; ++i)
        win32::SetTickSource(i % 2 == 0 ? &FixedTick : &OtherTick);
    stop.store(true);
    // The readers use stop and strange by reference, so they must end before these go out of
    // scope. Joining before the default clock is restored also keeps them from seeing its values.
    for (std::thread &reader : readers)
        reader.join();
    win32::SetTickSource(nullptr);
    EXPECT_EQ(strange.load(), 0);
}

int g_pumped = 0;
void CountingPump() { ++g_pumped; }

// With no pump registered, ProcessMessages must simply return. The count staying at 2 after the
// last call shows that the pump was really removed.
TEST(MessagePump, RunsTheRegisteredPumpAndNothingWithoutOne)
{
    g_pumped = 0;
    win32::SetMessagePump(nullptr);
    win32::ProcessMessages();
    EXPECT_EQ(g_pumped, 0);
    win32::SetMessagePump(&CountingPump);
    win32::ProcessMessages();
    win32::ProcessMessages();
    EXPECT_EQ(g_pumped, 2);
    win32::SetMessagePump(nullptr);
    win32::ProcessMessages();
    EXPECT_EQ(g_pumped, 2);
}

// A clock that moves only when the waiting pump double waits.
uint32_t g_clock = 0;
uint32_t ClockTick() { return g_clock; }
uint32_t g_waitStep = 0;
// The timeouts asked for, in call order, from which the test sees how the remaining time shrinks.
std::vector<uint32_t> g_waits;
// Waits as a pump would that wakes for a message every g_waitStep milliseconds.
void SteppingWait(uint32_t milliseconds)
{
    g_waits.push_back(milliseconds);
    // The wait ends at its timeout or at the next message, whichever comes first: 101 asked with a
    // step of 40 moves the clock by 40, and with a step of 1000 by 101.
    g_clock += std::min(milliseconds, g_waitStep);
}

// The wait for 100 ms ends only once more than 100 have passed, hence 101. With a message every 40
// ms the clock stands at 40, 80 and then 101 past the start, so the timeouts are 101, 61 and 21.
TEST(MessagePump, WaitsUntilTheDeadlineThroughTheWaitingPumpWithTheTimeLeft)
{
    struct Case {
        const char *name;
        uint32_t step;
        std::vector<uint32_t> waits;
    };
    const Case cases[] = {
        {"no messages: one wait to the deadline", 1000, {101}},
        {"a message every 40 ms: a wait for the rest after each", 40, {101, 61, 21}},
    };
    win32::SetTickSource(&ClockTick);
    win32::SetMessagePump(&CountingPump);
    win32::SetMessageWait(&SteppingWait);
    for (const Case &c : cases) {
        g_clock = 0xFFFFFFF0u; // across the wrap of the tick count
        g_waitStep = c.step;
        g_waits.clear();
        g_pumped = 0;
        win32::ProcessMessagesUntil(g_clock, 100);
        EXPECT_EQ(g_waits, c.waits) << c.name;
        // The clock has wrapped and stands at 85. Unsigned subtraction still gives the 101 ms
        // passed, 16 up to the wrap and 85 after it.
        EXPECT_EQ(g_clock - 0xFFFFFFF0u, 101u) << c.name;
        EXPECT_EQ(g_pumped, 0) << c.name << ": the waiting pump does the pumping";
    }
    win32::SetMessageWait(nullptr);
    win32::SetMessagePump(nullptr);
    win32::SetTickSource(nullptr);
}

} // namespace
