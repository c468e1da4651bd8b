// The library's device manager: the connection to the simulated adapter daemon.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "protocol.h"

namespace kelvanic {

class DeviceManager {
public:
    static DeviceManager &instance();
    ~DeviceManager();

    // Connects and keeps the connection for later requests; false when the
    // daemon does not answer.
    bool open();
    void close();

    // One request and its reply: over the kept connection (made again when the
    // daemon dropped it, e.g. after a restart) or, while the manager is closed,
    // over a connection of its own. false when the daemon cannot be reached or
    // answers out of protocol.
    bool request(wlandrv::proto::Command command, const void *payload, size_t size, wlandrv::proto::Status *status,
                 std::vector<uint8_t> *reply);

private:
    DeviceManager() = default;
    bool keptConnectionUsable() const;
    void dropConnection();

    std::mutex mutex_;
    bool open_ = false;
    int fd_ = -1;
};

} // namespace kelvanic
