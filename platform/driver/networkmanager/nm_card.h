// The card played by a real wireless device that NetworkManager manages: the same
// requests as the simulated card, answered from NetworkManager's D-Bus interface.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "card.h"
#include "event_queue.h"
#include "nm_connection.h"
#include "nm_events.h"
#include "registry_install.h"

namespace wlandrv {

class NetworkManagerCard : public Card {
public:
    // iface: the device to take; empty: the first wireless one.
    NetworkManagerCard(wlanreg::Store &store, std::unique_ptr<nm::Bus> bus, std::string iface);

    // Follows NetworkManager and logind and takes the device when there is one (a
    // device that comes later arrives as an insertion).
    bool start(std::string *error) override;

    bool inserted() const override { return device_.has_value(); }
    bool enabled() const override { return inserted(); }
    bool suspended() const override { return suspended_; }
    uint32_t generation() const override { return generation_; }
    const std::string &deviceName() const override { return installation_.deviceName; }
    const CardIdentity &identity() const override { return identity_; }

    StationConfig &config() override { return config_; }
    const StationConfig &config() const override { return config_; }
    Station::Link link() const override;
    const Network *joined() const override;
    const Network *named() const override;
    void associate() override;
    void disassociate() override;
    void scan() override;
    std::optional<std::vector<Network>> scanList() const override;
    uint32_t linkSpeed() const override;
    uint32_t joinReason() const override { return joinReason_; }

    TcpIpConfig tcpipConfig() const override;
    void setTcpIpConfig(const TcpIpConfig &config) override;
    proto::IpSettings ipSettings() const override;
    bool restart(std::string *why) override;

    std::optional<Clock::time_point> deadline() const override;
    Watch watch() const override { return {bus_->fd(), bus_->events()}; }
    void tick() override;
    std::vector<proto::Event> takeEvents() override { return events_.take(); }
    ControlResult control(const std::vector<std::string> &args) override;

private:
    enum class Pending { None, Join, Disconnect };

    wlanreg::Store &store_;
    std::unique_ptr<nm::Bus> bus_;
    std::string wantedIface_;
    nm::Announcements announcements_;
    std::optional<nm::DeviceInfo> device_;
    CardIdentity identity_;
    Installation installation_;
    bool suspended_ = false;
    uint32_t generation_ = 1;
    EventQueue events_;
    StationConfig config_;
    TcpIpConfig tcpip_; // asked for; used when the card builds its connection
    std::optional<nm::LinkState> link_;
    bool linkStale_ = true;
    Clock::time_point linkRead_{};
    Pending pending_ = Pending::None;
    Clock::time_point pendingDue_{};
    uint32_t joinReason_ = 0;   // WLAN_JOIN_REASON_*, of the card's last join
    bool joinUnderway_ = false; // the device's next failure or success is that join's outcome
    std::string joiningWith_;   // the id of the connection the join activates
    Clock::time_point joinDue_{};
    // The person chose the card's network (the monitor or wlanctl configured the card) and
    // the device has not been put on another connection since: a resume or NetworkManager
    // coming back joins it again.
    bool chosen_ = false;
    std::optional<Clock::time_point> resumeDue_; // waking: until the device is available again
    std::string lastActive_;                     // the active connection the last reading saw
    bool managerAway_ = false;                   // NetworkManager is not on the bus
    bool sharedKeyTry_ = false;                  // "auto switch": open system failed, shared key next
    // The device as NetworkManager last told it: clients are answered from this, never
    // by waiting for NetworkManager (link_ above is part of it).
    std::optional<std::vector<nm::AccessPoint>> heard_;
    mutable std::optional<TcpIpConfig> lastTcpIp_;
    mutable std::optional<proto::IpSettings> lastIp_;
    bool outcomeDue_ = false;       // the device activated: whether on the card's connection is read next
    Clock::time_point joinAsked_{}; // a join waiting for what NetworkManager has not told yet gives up at last

    bool takeDevice(const nm::DeviceInfo &device, std::string *error);
    void loseDevice();
    // Reads the card's settings; join: the person asked for them (else the device stays
    // on what NetworkManager has it on).
    void startCard(bool join);
    // Joins the card's network again (after a wake-up, or NetworkManager coming back).
    void rejoin();
    void managerGone();
    void managerBack();
    // Looks for the device among NetworkManager's (after DeviceAdded, or NetworkManager back).
    void discover();
    std::optional<std::string> discovering_; // looking; what to log when there is none
    void followActiveConnection();
    // A join asked for and not yet ended: the link that was there before does not count.
    bool joining() const { return pending_ == Pending::Join || joinUnderway_; }
    void settle(Pending what, Clock::duration delay);
    void join();
    void startJoin(const std::string &connectionId);
    // The answer belongs to the join still underway on the same device.
    bool joinCurrent(uint32_t generation) const;
    // The join's calls: store the connection, then activate it.
    void joinWith(const nm::ConnectionPlan &plan, const std::string &ssid, const std::string &accessPoint);
    void activateForJoin(const std::string &ssid, const std::string &connection, const std::string &accessPoint,
                         const std::string &what);
    void joinFailed(const std::string &ssid, const std::string &error, const std::string &errorName);
    // Joins a WPA network with the person's own connection to it; false when there is none,
    // nullopt while NetworkManager has not told its connections yet.
    std::optional<bool> joinWithPersonsConnection(const std::string &ssid, const nm::AccessPoint *ap);
    void disconnect();
    void refreshModel();
    void handle(const nm::Announcement &a);
    void followJoin(uint32_t state, uint32_t reason);
    // nullopt: not known yet.
    std::optional<bool> activeConnectionIsOurs() const;
    // The device is on the connection the join activated, the card's or the person's own
    // (from a reading taken since its state changed).
    std::optional<bool> deviceOnJoinedConnection() const;
};

} // namespace wlandrv
