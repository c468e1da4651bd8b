// The device-change and power events a card's changes cause, numbered in order,
// until the daemon hands them to its subscribers.
#pragma once

#include <string>
#include <vector>

#include "protocol.h"

namespace wlandrv {

class EventQueue {
public:
    void device(uint32_t code, const std::string &deviceName);
    void power(uint32_t code);
    // A removal or an arrival: the code, then "device tree changed".
    void removal(const std::string &deviceName);
    void arrival(const std::string &deviceName);
    std::vector<proto::Event> take();

private:
    uint32_t sequence_ = 0;
    std::vector<proto::Event> events_;

    void push(proto::EventKind kind, uint32_t code, const std::string &deviceName);
};

} // namespace wlandrv
