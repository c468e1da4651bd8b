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
    // Requests go over the caller's own connection to the daemon, as over a kept one but
    // never closed here (a connection out of step is left to the caller and a new one
    // made); -1 ends the loan and closes the manager. False when fd is not usable.
    bool lend(int fd);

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
    bool lent_ = false;
};

} // namespace kelvanic
