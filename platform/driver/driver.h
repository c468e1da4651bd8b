// The simulated card as a whole: its registry footprint, lifecycle, link, TCP/IP
// settings and the device and power events its changes cause.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "protocol.h"
#include "registry_install.h"
#include "station.h"
#include "tcpip.h"

namespace wlandrv {

class Driver {
public:
    static constexpr uint32_t kCardId = 1;

    Driver(wlanreg::Store &store, Scenario scenario, Clock::duration joinDelay);

    // Installs the card in the registry and inserts it.
    bool start(std::string *error);

    // Lifecycle commands; false with the reason when they do not apply now.
    bool insert(std::string *why);
    bool remove(std::string *why);
    bool queryRemove(std::string *why);   // a removal asked for and refused
    bool disable(std::string *why);
    bool enable(std::string *why);
    bool suspend(std::string *why);
    bool resume(bool standby, std::string *why);
    bool restart(std::string *why);       // a removal and an arrival, settings read again
    // Replaces the world; the card is removed and inserted again when it was in.
    bool load(Scenario scenario, std::string *why);

    bool inserted() const { return inserted_; }
    bool enabled() const { return inserted_ && !disabled_; }
    bool running() const { return enabled() && !suspended_; }
    bool suspended() const { return suspended_; }
    uint32_t generation() const { return generation_; }
    const std::string &deviceName() const { return installation_.deviceName; }
    const std::string &adapterKey() const { return installation_.adapterKey; }
    // The open name the adapter library uses: "\Device\<name>" or "<name>".
    bool opensAs(const std::string &openName) const;

    const CardIdentity &card() const { return scenario_.card; }
    std::vector<Network> &networks() { return scenario_.networks; }
    const std::vector<Network> &networks() const { return scenario_.networks; }
    // Call after changing networks(): the link follows at once.
    void networksChanged();

    Station &station() { return station_; }
    const Station &station() const { return station_; }
    const Network *joined() const { return station_.joined(scenario_.networks); }
    // The network the card names in its status: the joined one, or the one that
    // refuses its key.
    const Network *named() const {
        const Network *net = joined();
        return net ? net : station_.authenticatingWith(scenario_.networks);
    }
    TcpIp &tcpip() { return tcpip_; }
    proto::IpSettings ipSettings() const { return tcpip_.current(joined(), scenario_.card.mac); }

    void tick();
    std::optional<Clock::time_point> deadline() const {
        return running() ? station_.deadline() : std::nullopt;
    }
    std::vector<proto::Event> takeEvents();

    std::string statusLine() const;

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
    uint32_t sequence_ = 0;
    std::vector<proto::Event> events_;

    void startCard();
    void stopCard();
    void queueEvent(proto::EventKind kind, uint32_t code);
    void deviceEvent(uint32_t code);
    void powerEvent(uint32_t code);
};

} // namespace wlandrv
