// What the request handlers ask of the card, whichever backend plays it: the
// simulated radio (SimulatedCard) or a real device through NetworkManager.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "protocol.h"
#include "station.h"

namespace wlandrv {

struct ControlResult {
    bool ok = false;
    std::string message; // one line
};

// Something besides the clients that the daemon's loop must wait on.
struct Watch {
    int fd = -1;
    short events = 0; // poll() events
};

class Card {
public:
    static constexpr uint32_t kCardId = 1;

    virtual ~Card() = default;

    // Installs the card in the registry and inserts it (when there is one to insert).
    virtual bool start(std::string *error) = 0;

    // Presence: inserted, not disabled, and whether the system sleeps.
    virtual bool inserted() const = 0;
    virtual bool enabled() const = 0;
    virtual bool suspended() const = 0;
    bool running() const { return enabled() && !suspended(); }
    // Changes whenever the card stops: open handles quote it.
    virtual uint32_t generation() const = 0;
    virtual const std::string &deviceName() const = 0;
    virtual const CardIdentity &identity() const = 0;
    // The open name the adapter library uses: "\Device\<name>" or "<name>".
    bool opensAs(const std::string &openName) const;

    // The link as the adapter library configures and reads it.
    virtual StationConfig &config() = 0;
    virtual const StationConfig &config() const = 0;
    virtual Station::Link link() const = 0;
    virtual const Network *joined() const = 0;
    // The network the card names in its status: the joined one, or the one it is
    // still authenticating with.
    virtual const Network *named() const = 0;
    // The configuration changed: drop the link and look for the network again.
    virtual void associate() = 0;
    virtual void disassociate() = 0;
    virtual void scan() = 0;
    // The networks the last scan heard; nullopt when the card cannot tell now.
    virtual std::optional<std::vector<Network>> scanList() const = 0;
    // Link speed in 100 bit/s, 0 without a link.
    virtual uint32_t linkSpeed() const = 0;
    // Why the card is not on the network it was told to join (WLAN_JOIN_REASON_*).
    virtual uint32_t joinReason() const = 0;
    // The card switches to turbo channels and rates (the simulated card only).
    bool turboInUse() const;

    // TCP/IP for the NIC library: the settings asked for and what the card has now.
    virtual TcpIpConfig tcpipConfig() const = 0;
    virtual void setTcpIpConfig(const TcpIpConfig &config) = 0;
    virtual proto::IpSettings ipSettings() const = 0;
    // A removal and an arrival, settings read again.
    virtual bool restart(std::string *why) = 0;

    // The daemon's loop: what to wait on, then tick() to catch up.
    virtual std::optional<Clock::time_point> deadline() const = 0;
    virtual Watch watch() const { return {}; }
    virtual void tick() = 0;
    virtual std::vector<proto::Event> takeEvents() = 0;

    // `wlandrv ctl`
    virtual ControlResult control(const std::vector<std::string> &args) = 0;
    // The answer to `wlandrv ctl status`: card state, link, address.
    std::string statusLine() const;
};

} // namespace wlandrv
