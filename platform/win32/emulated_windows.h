// The emulated Windows: version, wireless configuration service switch, Windows
// directory, tick count and the window-message pump. One shared library, so the
// adapter library and the monitor share its state.
#pragma once

#include <cstdint>
#include <string>

namespace win32 {

enum : uint32_t { VER_PLATFORM_WIN32_WINDOWS = 1, VER_PLATFORM_WIN32_NT = 2 };

struct OsVersion {
    uint32_t platformId = 0;
    uint32_t major = 0;
    uint32_t minor = 0;
    uint32_t build = 0;
};

// From WLAN_WINDOWS (95, 98, me, nt4, 2000, xp, any case; unset or empty: xp). An
// unknown name gives platform 0 (an unknown system, winVersion 0) and one warning on
// stderr.
OsVersion GetVersionEx();
bool IsWindowsNT();

// The monitor's winVersion class: 1 95, 2 98, 3 Me, 4 other NT, 5 2000, 6 XP, 0 anything else.
int ClassifyWindowsVersion(const OsVersion &v);
int ClassifyWindowsVersion();

// WLAN_WZCSVC=running makes the wireless configuration service report running.
bool WzcServiceRunning();

// $windir, else $XDG_STATE_HOME/wlan/windows, XDG_STATE_HOME defaulting to
// ~/.local/state (no trailing "/").
std::string WindowsDirectory();
// A registry path to a file ("system32\drivers\x.sys") as a path below the Windows
// directory: "\" becomes "/", "." and ".." are resolved, and a path that already starts
// with the Windows directory is taken as it is. Empty when the path names nothing or
// would leave the Windows directory.
std::string WindowsPath(const std::string &registryPath);

// Milliseconds of a monotonic clock, in 32 bits (wraps like the Windows tick count).
// Tests may replace the source; both calls are safe from any thread.
uint32_t GetTickCount();
using TickSource = uint32_t (*)();
void SetTickSource(TickSource source); // nullptr restores the clock

// Processes pending window messages through the pump the program registered; does
// nothing where none is registered.
using MessagePump = void (*)();
void SetMessagePump(MessagePump pump);
void ProcessMessages();

// A pump that waits: processes window messages as they come for at most `milliseconds`,
// sleeping while there are none (it may return earlier).
using MessageWait = void (*)(uint32_t milliseconds);
void SetMessageWait(MessageWait wait);

// Keeps processing window messages until more than `milliseconds` have passed on the
// tick count since `startTick`: through the waiting pump when one is registered, so
// the wait sleeps until messages come or the time is up; else the plain pump in short
// slices; else in one sleep.
void ProcessMessagesUntil(uint32_t startTick, uint32_t milliseconds);

} // namespace win32
