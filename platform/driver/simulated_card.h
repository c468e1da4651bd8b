// The simulated card as a whole: its registry footprint, lifecycle, link, TCP/IP
// settings and the device and power events its changes cause.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "card.h"
#include "event_queue.h"
#include "registry_install.h"
#include "tcpip.h"

namespace wlandrv {

class SimulatedCard : public Card {
public:
    SimulatedCard(wlanreg::Store &store, Scenario scenario, Clock::duration joinDelay);

    bool start(std::string *error) override;

    // Lifecycle commands; false with the reason when they do not apply now.
    bool insert(std::string *why);
    bool remove(std::string *why);
    bool queryRemove(std::string *why); // a removal asked for and refused
    bool disable(std::string *why);
    bool enable(std::string *why);
    bool suspend(std::string *why);
    bool resume(bool standby, std::string *why);
    bool restart(std::string *why) override;
    // Replaces the world; the card is removed and inserted again when it was in.
    bool load(Scenario scenario, std::string *why);

    bool inserted() const override { return inserted_; }
    bool enabled() const override { return inserted_ && !disabled_; }
    bool suspended() const override { return suspended_; }
    uint32_t generation() const override { return generation_; }
    const std::string &deviceName() const override { return installation_.deviceName; }
    const CardIdentity &identity() const override { return scenario_.card; }

    std::vector<Network> &networks() { return scenario_.networks; }
    // Call after changing networks(): the link follows at once.
    void networksChanged();

    StationConfig &config() override { return station_.config; }
    const StationConfig &config() const override { return station_.config; }
    Station::Link link() const override { return station_.link(); }
    const Network *joined() const override { return station_.joined(scenario_.networks); }
    const Network *named() const override
    {
        const Network *net = joined();
        return net ? net : station_.authenticatingWith(scenario_.networks);
    }
    void associate() override { station_.associate(scenario_.networks, Clock::now()); }
    void disassociate() override { station_.disassociate(); }
    void scan() override { station_.scan(scenario_.networks); }
    std::optional<std::vector<Network>> scanList() const override { return station_.scanList(); }
    uint32_t linkSpeed() const override;
    uint32_t joinReason() const override;

    TcpIpConfig tcpipConfig() const override { return tcpip_.config(); }
    void setTcpIpConfig(const TcpIpConfig &config) override { tcpip_.configure(config); }
    proto::IpSettings ipSettings() const override { return tcpip_.current(joined(), scenario_.card.mac); }

    std::optional<Clock::time_point> deadline() const override
    {
        return running() ? station_.deadline() : std::nullopt;
    }
    void tick() override;
    std::vector<proto::Event> takeEvents() override { return events_.take(); }

    ControlResult control(const std::vector<std::string> &args) override;

private:
    wlanreg::Store &store_;
    Scenario scenario_;
    Station station_;
    TcpIp tcpip_;
    Installation installation_;
    bool inserted_ = false;
    bool disabled_ = false;
    bool suspended_ = false;
    uint32_t generation_ = 1;
    EventQueue events_;

    void startCard();
    void stopCard();
};

} // namespace wlandrv
