// What the NIC and event tests share: a scenario with one known card and one
// network with a DHCP server, waiting by polling, and collecting events.
#pragma once

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include <poll.h>

#include "event_client.h"

inline constexpr const char *kCardInstance = "{5B0E9A47-1C2D-4E3F-8A6B-7C9D0E1F2A3B}";
inline constexpr uint8_t kCardMac[6] = {0x00, 0x0C, 0x41, 0x5A, 0x10, 0x21};
inline constexpr const char *kScenario =
    "card variant=4 mac=00:0C:41:5A:10:21 instance={5B0E9A47-1C2D-4E3F-8A6B-7C9D0E1F2A3B} "
    "description=\"Dual-Band Wireless Adapter\"\n"
    "tcpip dhcp\n"
    "network \"Nic-Lab\" bssid=00:0C:41:A0:00:11 channel=6 rssi=-45 subnet=10.77.0.0/24\n";

// Polls until done() holds; generous, since the daemon runs sanitized on a loaded machine.
inline bool waitFor(const std::function<bool()> &done, std::chrono::seconds limit = std::chrono::seconds(30))
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// Reads events as the monitor would (when the socket is readable) until count have
// come, the stream ends or the limit passes.
inline std::vector<wlanevents::Event> collectEvents(wlanevents::EventClient &client, size_t count,
                                                    std::chrono::seconds limit = std::chrono::seconds(30))
{
    std::vector<wlanevents::Event> events;
    const auto end = std::chrono::steady_clock::now() + limit;
    while (events.size() < count && client.connected() && std::chrono::steady_clock::now() < end) {
        pollfd p{client.fd(), POLLIN, 0};
        if (poll(&p, 1, 50) <= 0)
            continue;
        for (auto &event : client.readPending())
            events.push_back(std::move(event));
    }
    return events;
}

inline std::vector<uint32_t> codesOf(const std::vector<wlanevents::Event> &events)
{
    std::vector<uint32_t> codes;
    for (const auto &event : events)
        codes.push_back(event.code);
    return codes;
}
