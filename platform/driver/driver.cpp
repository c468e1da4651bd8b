/*
 * Runs the life of the simulated card and carries each change through to the registry, the station
 * link and a queue of events. The inserted, disabled and suspended flags together decide whether
 * the card is running, and the link is started or updated only while it is. A lifecycle command
 * first checks that it applies, then changes the flags and the link and queues events, which wait
 * until takeEvents collects them. start has to come first, because it fills in the installation
 * that supplies the device name and the key for the settings.
 */
#include "driver.h"

#include "card_settings.h"

namespace wlandrv {

// The station and TCP/IP parts are built from scenario_, since the parameter has already been
// moved from. This relies on scenario_ being declared before them in the class.
Driver::Driver(wlanreg::Store &store, Scenario scenario, Clock::duration joinDelay)
    : store_(store), scenario_(std::move(scenario)), station_(scenario_.card.variant, joinDelay),
      tcpip_(scenario_.tcpip) {}

bool Driver::start(std::string *error) {
    if (!installAdapter(store_, scenario_.card, &installation_, error)) return false;
    return insert(error);
}

// A suspended card still matches, because enabled() does not look at suspension. The test for an
// empty device name keeps an empty open name from matching.
bool Driver::opensAs(const std::string &openName) const {
    if (!enabled() || deviceName().empty()) return false;
    return openName == deviceName() || openName == "\\Device\\" + deviceName();
}

// Settings are read from the registry on each start, so edits made while the card runs take effect
// at the next restart, insertion, enabling or resume. The variant and the settings are in place
// before the scan and the join begin.
void Driver::startCard() {
    station_.setVariant(scenario_.card.variant);
    station_.config = readCardSettings(store_, installation_.adapterKey, scenario_.card.variant);
    const auto now = Clock::now();
    station_.scan(scenario_.networks);
    station_.associate(scenario_.networks, now);
}

// The generation goes up on removal, disabling and restart. suspend drops the link without calling
// this, so the generation stays the same across a suspend and resume.
void Driver::stopCard() {
    ++generation_;
    station_.disassociate();
}

// The record starts zeroed, so a power event carries an empty device name. Numbers start at 1 and
// run on across both kinds of event.
void Driver::queueEvent(proto::EventKind kind, uint32_t code) {
    proto::Event e{};
    e.kind = static_cast<uint32_t>(kind);
    e.code = code;
    e.sequence = ++sequence_;
    if (kind == proto::EventKind::DeviceChange) proto::putText(e.deviceName, deviceName());
    events_.push_back(e);
}

void Driver::deviceEvent(uint32_t code) { queueEvent(proto::EventKind::DeviceChange, code); }

void Driver::powerEvent(uint32_t code) { queueEvent(proto::EventKind::Power, code); }

// A card disabled earlier can be inserted: its arrival is announced and it is recorded as
// disabled, but the link stays down until enable.
bool Driver::insert(std::string *why) {
    if (inserted_) return *why = "the card is already inserted", false;
    inserted_ = true;
    recordPresence(store_, scenario_.card, disabled_ ? Presence::Disabled : Presence::Present);
    deviceEvent(proto::DBT_DEVICEARRIVAL);
    deviceEvent(proto::DBT_DEVNODES_CHANGED);
    if (running()) startCard();
    return true;
}

// disabled_ is left alone, so a card removed while disabled comes back disabled. The events can
// still name the device, as installation_ is kept.
bool Driver::remove(std::string *why) {
    if (!inserted_) return *why = "no card is inserted", false;
    stopCard();
    inserted_ = false;
    recordPresence(store_, scenario_.card, Presence::Removed);
    deviceEvent(proto::DBT_DEVICEREMOVECOMPLETE);
    deviceEvent(proto::DBT_DEVNODES_CHANGED);
    return true;
}

bool Driver::queryRemove(std::string *why) {
    if (!inserted_) return *why = "no card is inserted", false;
    deviceEvent(proto::DBT_DEVICEQUERYREMOVE);
    deviceEvent(proto::DBT_DEVICEQUERYREMOVEFAILED);
    return true;
}

bool Driver::disable(std::string *why) {
    if (!enabled()) return *why = inserted_ ? "the card is already disabled" : "no card is inserted", false;
    stopCard();
    disabled_ = true;
    recordPresence(store_, scenario_.card, Presence::Disabled);
    deviceEvent(proto::DBT_DEVICEREMOVECOMPLETE);
    deviceEvent(proto::DBT_DEVNODES_CHANGED);
    return true;
}

bool Driver::enable(std::string *why) {
    if (!disabled_) return *why = "the card is not disabled", false;
    disabled_ = false;
    // With no card in, enabling just clears the flag; there is nothing to announce, and the next
    // insert starts the card.
    if (!inserted_) return true;
    recordPresence(store_, scenario_.card, Presence::Present);
    deviceEvent(proto::DBT_DEVICEARRIVAL);
    deviceEvent(proto::DBT_DEVNODES_CHANGED);
    if (running()) startCard();
    return true;
}

bool Driver::suspend(std::string *why) {
    if (suspended_) return *why = "already suspended", false;
    suspended_ = true;
    station_.disassociate();
    powerEvent(proto::PBT_APMSUSPEND);
    return true;
}

bool Driver::resume(bool standby, std::string *why) {
    if (!suspended_) return *why = "not suspended", false;
    suspended_ = false;
    if (running()) startCard();
    powerEvent(standby ? proto::PBT_APMRESUMESTANDBY : proto::PBT_APMRESUMESUSPEND);
    return true;
}

bool Driver::restart(std::string *why) {
    if (!running()) {
        *why = !inserted_ ? "no card is inserted" : disabled_ ? "the card is disabled" : "the system is suspended";
        return false;
    }
    // The card ends up present as before, so the registry presence is not rewritten; clients see a
    // removal followed by an arrival.
    stopCard();
    deviceEvent(proto::DBT_DEVICEREMOVECOMPLETE);
    deviceEvent(proto::DBT_DEVNODES_CHANGED);
    deviceEvent(proto::DBT_DEVICEARRIVAL);
    deviceEvent(proto::DBT_DEVNODES_CHANGED);
    startCard();
    return true;
}

bool Driver::load(Scenario scenario, std::string *why) {
    // The scenario was checked whole by its parser; only the installation can still fail,
    // and then the card that was there comes back as it was.
    const bool wasIn = inserted_;
    std::string ignored;
    // Removal must precede the swap, because it records the absence and names the device of the
    // old card.
    if (wasIn) remove(&ignored);
    // After the swap the parameter holds the old scenario, ready to be swapped back if the
    // installation fails.
    std::swap(scenario_, scenario);
    tcpip_.configure(scenario_.tcpip);
    const bool installed = installAdapter(store_, scenario_.card, &installation_, why);
    if (!installed) {
        std::swap(scenario_, scenario);
        tcpip_.configure(scenario_.tcpip);
        // The reason goes to ignored here and in the insert below, so that why keeps the one from
        // the failed installation. Clients see a removal and an arrival even when the load fails.
        installAdapter(store_, scenario_.card, &installation_, &ignored);
    }
    if (wasIn) insert(&ignored);
    return installed;
}

void Driver::networksChanged() {
    if (running()) station_.update(scenario_.networks, Clock::now());
}

void Driver::tick() {
    if (running()) station_.update(scenario_.networks, Clock::now());
}

std::vector<proto::Event> Driver::takeEvents() {
    std::vector<proto::Event> out;
    out.swap(events_);
    return out;
}

std::string Driver::statusLine() const {
    if (!inserted_) return "card removed";
    // Disabled takes precedence when the card is both disabled and suspended.
    std::string s = disabled_ ? "card disabled" : suspended_ ? "card suspended" : "card running";
    s += " (" + deviceName() + ", variant " + std::to_string(scenario_.card.variant) + ")";
    if (!running()) return s;
    // Indexed by the numeric value of the link state, so the order and number of these words must
    // match that enumeration.
    static const char *const links[] = {"idle", "scanning", "joining", "connected", "authenticating"};
    s += ", ";
    s += links[static_cast<int>(station_.link())];
    if (const Network *net = named())
        s += " to \"" + net->ssid + "\" " + formatMac(net->bssid) + " at " + std::to_string(net->frequencyMhz) +
             " MHz, " + std::to_string(net->rssiDbm) + " dBm";
    const auto ip = ipSettings();
    s += ", " + std::string(ip.dhcpEnabled ? "DHCP " : "static ") + proto::getText(ip.ipAddress);
    return s;
}

} // namespace wlandrv
