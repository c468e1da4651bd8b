/*
 * Answers which Windows is being emulated, from environment variables read again on each call, and
 * provides a tick count and message pumping. The tick source, the pump and the waiting pump are
 * atomic pointers that callers may replace at run time; null means none is set.
 * ProcessMessagesUntil ties them together: it measures time by the tick count and picks the way to
 * wait by which pumps are set.
 */
#include "emulated_windows.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <strings.h>
#include <thread>

namespace win32 {
namespace {

struct NamedSystem {
    const char *name;
    OsVersion version;
};

constexpr NamedSystem kSystems[] = {
    {"95", {VER_PLATFORM_WIN32_WINDOWS, 4, 0, 950}},   {"98", {VER_PLATFORM_WIN32_WINDOWS, 4, 10, 1998}},
    {"me", {VER_PLATFORM_WIN32_WINDOWS, 4, 90, 3000}}, {"nt4", {VER_PLATFORM_WIN32_NT, 4, 0, 1381}},
    {"2000", {VER_PLATFORM_WIN32_NT, 5, 0, 2195}},     {"xp", {VER_PLATFORM_WIN32_NT, 5, 1, 2600}},
};
constexpr const char *kDefaultSystem = "xp";

void WarnUnknownSystemOnce(const char *name)
{
    static std::once_flag warned;
    // Only the first unknown name is reported, even if a different one follows.
    std::call_once(warned, [name] {
        std::fprintf(stderr,
                     "WLAN_WINDOWS=%s is not a known system (95, 98, me, nt4, 2000, xp); "
                     "running as an unknown system\n",
                     name);
    });
}

uint32_t MonotonicMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const uint64_t ms = static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
    // Dropping the high bits makes the count wrap after 2^32 ms, about 49.7 days.
    return static_cast<uint32_t>(ms);
}

std::atomic<TickSource> g_tickSource{nullptr};
std::atomic<MessagePump> g_messagePump{nullptr};
std::atomic<MessageWait> g_messageWait{nullptr};
// Between two rounds of a plain pump, which cannot wait for messages itself.
constexpr uint32_t kPlainPumpSliceMs = 10;

} // namespace

OsVersion GetVersionEx()
{
    const char *name = std::getenv("WLAN_WINDOWS");
    if (name == nullptr || *name == '\0')
        name = kDefaultSystem;
    for (const NamedSystem &system : kSystems) {
        if (strcasecmp(system.name, name) == 0)
            return system.version;
    }
    WarnUnknownSystemOnce(name);
    return OsVersion{};
}

bool IsWindowsNT() { return GetVersionEx().platformId == VER_PLATFORM_WIN32_NT; }

int ClassifyWindowsVersion(const OsVersion &v)
{
    if (v.platformId == VER_PLATFORM_WIN32_WINDOWS) {
        if (v.major != 4)
            return 0;
        if (v.minor == 0)
            return 1;
        if (v.minor == 10)
            return 2;
        // Minor 90 gives 3, while 1 to 9 give 0.
        return v.minor > 10 ? 3 : 0;
    }
    if (v.platformId == VER_PLATFORM_WIN32_NT) {
        // Every NT whose major is not 5 shares class 4, later ones included.
        if (v.major != 5)
            return 4;
        // 5.0 gives 5; 5.1 and any other minor give 6.
        return v.minor == 0 ? 5 : 6;
    }
    return 0;
}

int ClassifyWindowsVersion() { return ClassifyWindowsVersion(GetVersionEx()); }

bool WzcServiceRunning()
{
    const char *state = std::getenv("WLAN_WZCSVC");
    return state != nullptr && strcasecmp(state, "running") == 0;
}

uint32_t GetTickCount()
{
    const TickSource source = g_tickSource.load(std::memory_order_acquire);
    return source != nullptr ? source() : MonotonicMilliseconds();
}

void SetTickSource(TickSource source) { g_tickSource.store(source, std::memory_order_release); }

void SetMessagePump(MessagePump pump) { g_messagePump.store(pump, std::memory_order_release); }

void ProcessMessages()
{
    const MessagePump pump = g_messagePump.load(std::memory_order_acquire);
    if (pump != nullptr)
        pump();
}

void SetMessageWait(MessageWait wait) { g_messageWait.store(wait, std::memory_order_release); }

void ProcessMessagesUntil(uint32_t startTick, uint32_t milliseconds)
{
    for (;;) {
        // Unsigned subtraction stays right across a wrap: from 0xFFFFFFF0 to 0x10 is 32 ms. The
        // loop ends only as this count moves, so a replaced tick source must advance.
        const uint32_t elapsed = GetTickCount() - startTick;
        if (elapsed > milliseconds)
            return;
        // One more than the remainder, because the loop ends only once elapsed exceeds
        // milliseconds: at 100 of 100, 1 ms is still left.
        const uint32_t left = milliseconds - elapsed + 1;
        const MessageWait wait = g_messageWait.load(std::memory_order_acquire);
        const MessagePump pump = g_messagePump.load(std::memory_order_acquire);
        if (wait != nullptr) {
            // May return early; the loop then measures again and waits for the rest.
            wait(left);
        } else if (pump != nullptr) {
            pump();
            // Sleeps for one slice at most, so messages that arrive meanwhile are pumped in the
            // next round.
            std::this_thread::sleep_for(std::chrono::milliseconds(std::min(left, kPlainPumpSliceMs)));
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(left));
        }
    }
}

} // namespace win32
