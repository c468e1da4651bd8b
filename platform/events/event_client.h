// Client of the simulated adapter daemon's event stream: device-change and power
// events, as the system broadcasts them. Qt-free; the monitor watches fd() with a
// QSocketNotifier.
//
// Use:
//   wlanevents::EventClient events;          // socket $WLAN_DRIVER, else
//   events.connect();                        //   $XDG_RUNTIME_DIR/wlan/driver.sock
//   ... when fd() is readable:
//   for (const auto &e : events.readPending()) handle(e);
//   if (!events.connected()) drop the notifier (the daemon went away);
//   ... from a timer:
//   if (events.reconnectIfNeeded()) watch the new fd() and re-check the adapter,
//   since events sent while the daemon was away are lost.
//
// Nothing here blocks for long: connect() waits at most connectTimeoutMs for the
// daemon to confirm the subscription; readPending() never waits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "protocol.h"

namespace wlanevents {

struct Event {
    enum class Kind { DeviceChange, Power };
    Kind kind = Kind::DeviceChange;
    // DeviceChange: 0x8000 arrival, 0x8001 query remove, 0x8002 query remove failed,
    // 0x8004 removal complete, 7 device tree changed. Power: 4 suspend, 7 resume from
    // suspend, 8 resume from standby.
    uint32_t code = 0;
    uint32_t sequence = 0;  // counts up from 1 per daemon run
    std::string deviceName; // the card of a device change, empty for power events
};

class EventClient {
public:
    // The socket the daemon listens on (by default from the environment, read now).
    explicit EventClient(std::string socketPath = wlandrv::proto::driverSocketPath(), int connectTimeoutMs = 2000);
    ~EventClient();
    EventClient(const EventClient &) = delete;
    EventClient &operator=(const EventClient &) = delete;

    // Connects and subscribes (dropping any earlier connection); true when the
    // daemon confirmed the subscription.
    bool connect();
    void disconnect();
    bool connected() const { return fd_ >= 0; }
    // The socket to watch for reading; -1 while not connected.
    int fd() const { return fd_; }

    // Decodes every whole event that has arrived, without waiting. When the daemon
    // closed the stream or sent something out of protocol, returns what came before
    // and is disconnected afterwards.
    std::vector<Event> readPending();

    // Connects when not connected. true only when a new connection was made, so
    // that the caller watches the new fd().
    bool reconnectIfNeeded();

    const std::string &socketPath() const { return socketPath_; }

private:
    std::string socketPath_;
    int connectTimeoutMs_;
    int fd_ = -1;
    wlandrv::proto::FrameReader reader_;
};

} // namespace wlanevents
