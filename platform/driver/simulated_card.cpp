#include "simulated_card.h"

#include <algorithm>

#include "card_settings.h"
#include "control.h"
#include "wlan_records.h"

namespace wlandrv {

SimulatedCard::SimulatedCard(wlanreg::Store &store, Scenario scenario, Clock::duration joinDelay)
    : store_(store),
      scenario_(std::move(scenario)),
      station_(scenario_.card.variant, joinDelay),
      tcpip_(scenario_.tcpip)
{
}

bool SimulatedCard::start(std::string *error)
{
    if (!installAdapter(store_, scenario_.card, &installation_, error))
        return false;
    return insert(error);
}

void SimulatedCard::startCard()
{
    // Variant and settings are read again at every start, so changes in the store take effect at
    // the next insert, enable, resume or restart.
    station_.setVariant(scenario_.card.variant);
    station_.config = readCardSettings(store_, installation_.adapterKey, scenario_.card.variant);
    const auto now = Clock::now();
    station_.scan(scenario_.networks);
    station_.associate(scenario_.networks, now);
}

void SimulatedCard::stopCard()
{
    // The number changes with every stop, so a holder of an old value can tell that the card went
    // away in between. suspend() does not come through here and leaves it alone.
    ++generation_;
    station_.disassociate();
}

bool SimulatedCard::insert(std::string *why)
{
    if (inserted_)
        return *why = "the card is already inserted", false;
    inserted_ = true;
    // disabled_ outlives a removal: a card that was disabled, removed and inserted again is
    // recorded as Disabled.
    recordPresence(store_, scenario_.card, disabled_ ? Presence::Disabled : Presence::Present);
    events_.arrival(deviceName());
    if (running())
        startCard();
    return true;
}

bool SimulatedCard::remove(std::string *why)
{
    if (!inserted_)
        return *why = "no card is inserted", false;
    stopCard();
    inserted_ = false;
    recordPresence(store_, scenario_.card, Presence::Removed);
    events_.removal(deviceName());
    return true;
}

bool SimulatedCard::queryRemove(std::string *why)
{
    if (!inserted_)
        return *why = "no card is inserted", false;
    // Both events are queued together and nothing else changes; the card stays inserted.
    events_.device(proto::DBT_DEVICEQUERYREMOVE, deviceName());
    events_.device(proto::DBT_DEVICEQUERYREMOVEFAILED, deviceName());
    return true;
}

bool SimulatedCard::disable(std::string *why)
{
    if (!enabled())
        return *why = inserted_ ? "the card is already disabled" : "no card is inserted", false;
    stopCard();
    disabled_ = true;
    recordPresence(store_, scenario_.card, Presence::Disabled);
    events_.removal(deviceName());
    return true;
}

bool SimulatedCard::enable(std::string *why)
{
    if (!disabled_)
        return *why = "the card is not disabled", false;
    disabled_ = false;
    // With the card out only the flag changes; the next insert() records it as present.
    if (!inserted_)
        return true;
    recordPresence(store_, scenario_.card, Presence::Present);
    events_.arrival(deviceName());
    if (running())
        startCard();
    return true;
}

bool SimulatedCard::suspend(std::string *why)
{
    if (suspended_)
        return *why = "already suspended", false;
    suspended_ = true;
    station_.disassociate();
    events_.power(proto::PBT_APMSUSPEND);
    return true;
}

bool SimulatedCard::resume(bool standby, std::string *why)
{
    if (!suspended_)
        return *why = "not suspended", false;
    suspended_ = false;
    if (running())
        startCard();
    events_.power(standby ? proto::PBT_APMRESUMESTANDBY : proto::PBT_APMRESUMESUSPEND);
    return true;
}

bool SimulatedCard::restart(std::string *why)
{
    if (!running()) {
        *why = !inserted_ ? "no card is inserted" : disabled_ ? "the card is disabled" : "the system is suspended";
        return false;
    }
    stopCard();
    events_.removal(deviceName());
    events_.arrival(deviceName());
    startCard();
    return true;
}

bool SimulatedCard::load(Scenario scenario, std::string *why)
{
    // The scenario was checked whole by its parser; only the installation can still fail,
    // and then the card that was there comes back as it was.
    const bool wasIn = inserted_;
    std::string ignored;
    // This has to run before the swap, as remove() records the removal for the old scenario's card
    // and reports the old device name.
    if (wasIn)
        remove(&ignored);
    // After the swap the parameter holds the old scenario, so a failed installation can swap it
    // back.
    std::swap(scenario_, scenario);
    tcpip_.configure(scenario_.tcpip);
    const bool installed = installAdapter(store_, scenario_.card, &installation_, why);
    if (!installed) {
        std::swap(scenario_, scenario);
        tcpip_.configure(scenario_.tcpip);
        installAdapter(store_, scenario_.card, &installation_, &ignored);
    }
    if (wasIn)
        insert(&ignored);
    return installed;
}

void SimulatedCard::networksChanged()
{
    if (running())
        station_.update(scenario_.networks, Clock::now());
}

uint32_t SimulatedCard::linkSpeed() const
{
    const Network *net = joined();
    if (!net)
        return 0;
    // The low seven bits hold the rate in 500 kbit/s units; the top bit is the basic-rate mark of
    // 802.11. 0x96 gives 22, and 22 * 5000 = 110000, which is 11 Mbit/s; turbo doubles it.
    uint8_t top = 0;
    for (uint8_t r : net->rates)
        top = std::max<uint8_t>(top, r & 0x7F);
    const uint32_t speed = top * 5000u; // 500 kbit/s units to 100 bit/s
    return turboInUse() ? speed * 2 : speed;
}

uint32_t SimulatedCard::joinReason() const
{
    if (!running())
        return WLAN_JOIN_REASON_NONE;
    switch (station_.link()) {
    case Station::Link::Authenticating:
        return WLAN_JOIN_REASON_KEY_REFUSED;
    case Station::Link::Scanning:
        return scanningJoinReason(station_.config, identity().variant, scenario_.networks);
    case Station::Link::Connected: {
        // A DHCP card on a network without a DHCP server stays without an address.
        const Network *net = joined();
        return net && tcpip_.config().dhcp && net->subnet == 0 ? WLAN_JOIN_REASON_NO_ADDRESS : WLAN_JOIN_REASON_NONE;
    }
    case Station::Link::Idle:
    case Station::Link::Joining:
        break;
    }
    return WLAN_JOIN_REASON_NONE;
}

ControlResult SimulatedCard::control(const std::vector<std::string> &args) { return runControl(*this, args); }

void SimulatedCard::tick()
{
    if (running())
        station_.update(scenario_.networks, Clock::now());
}

} // namespace wlandrv
