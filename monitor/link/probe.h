// The reachability probe: whether a web address answers at all, over HTTP(S) with
// the system's proxy settings. Runs on the animation thread; it blocks for up to the
// time-out.
#pragma once

#include <array>
#include <chrono>
#include <ctime>
#include <string>

namespace monitor {

inline constexpr size_t kProbeAddressCount = 5;
using ProbeAddresses = std::array<std::string, kProbeAddressCount>;

inline constexpr const char *kProbeUserAgent = "QRX61PC";
inline constexpr std::chrono::milliseconds kProbeTimeout{10000};

// The addresses used when WLAN.INI does not name them.
const ProbeAddresses &DefaultProbeAddresses();

// Section Probe, keys URL1..URL5 of an initialisation file; an absent key (or file)
// keeps its default, a key present but empty leaves that address out.
ProbeAddresses ReadProbeAddresses(const std::string &iniPath);

// True when the address gives any HTTP answer within the time-out. No answer, a
// refused connection, a name that does not resolve, anything but http/https: false.
bool ProbeUrl(const std::string &address, std::chrono::milliseconds timeout = kProbeTimeout);

// The address a probe started in this second of the clock uses (same second, same one).
size_t ProbeIndex(std::time_t seconds);

// Probes the one address ProbeIndex picks.
bool ProbeInternet(const ProbeAddresses &addresses, std::time_t seconds = std::time(nullptr),
                   std::chrono::milliseconds timeout = kProbeTimeout);

} // namespace monitor
