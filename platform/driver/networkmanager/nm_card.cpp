#include "nm_card.h"

#include <cstdio>

#include "card_settings.h"
#include "nm_connection.h"
#include "nm_ipv4.h"
#include "terminal_text.h"
#include "wlan_records.h"
#include "wlan_security.h"

namespace wlandrv {

namespace {

// The adapter library configures the card in a run of requests (disassociate, mode,
// keys, name, ...): the connection is built once they have settled.
constexpr auto kSettle = std::chrono::milliseconds(300);
// Changes arrive as signals; a reading this old is taken again all the same.
constexpr auto kLinkMaxAge = std::chrono::seconds(2);
// NetworkManager gives up on an activation well before this; a join not ended by then has failed.
constexpr auto kJoinTimeout = std::chrono::seconds(60);
// After a wake-up the device is unavailable for a moment; the card's network waits this long for it.
constexpr auto kResumeTimeout = std::chrono::seconds(30);
// A join waits this long for what NetworkManager has not told yet (the access points, the saved connections).
constexpr auto kJoinReadTimeout = std::chrono::seconds(5);
// While a join waits for that, it looks again this often.
constexpr auto kJoinRetry = std::chrono::milliseconds(50);
constexpr uint32_t kAuthSharedKey = 1, kAuthAutoSwitch = 2; // OID_802_11_AUTHENTICATION_MODE
constexpr uint32_t kStateUnavailable = 20;                  // NMDeviceState: at or below it the device cannot join
// From 2.3.27 on the adapter library hands the card the access point the person chose.
constexpr const char *kBackendDriverVersion = "2.3.30.0";
constexpr const char *kActiveConnectionIface = "org.freedesktop.NetworkManager.Connection.Active";

// Lines name networks from the air: their control characters must not reach a terminal.
void log(const std::string &line) { std::fprintf(stderr, "wlandrv: %s\n", wlanfiles::TerminalText(line).c_str()); }

CardIdentity identityOf(const nm::DeviceInfo &device)
{
    CardIdentity card;
    card.variant = 4;
    card.mac = device.mac;
    const std::string driver = device.driver.empty() ? "unknown driver" : device.driver;
    card.description = "Wireless adapter " + device.iface + " (" + driver + ")";
    card.provider = driver;
    card.instanceId = device.iface;
    // The backend's own version, not the kernel's: the adapter library reads features from it.
    card.driverVersion = kBackendDriverVersion;
    for (std::string *text : {&card.description, &card.provider})
        if (text->size() > kMaxCardText)
            text->resize(kMaxCardText);
    return card;
}

// The access point the configuration points at: by name (any named one when the name is
// empty, and then only one the card can join), mode and chosen BSSID; the strongest.
const nm::AccessPoint *chooseAccessPoint(const std::vector<nm::AccessPoint> &aps, const StationConfig &config)
{
    const nm::AccessPoint *best = nullptr;
    for (const auto &ap : aps) {
        const Network &net = ap.network;
        // With a configured name, joinability is not tested here, so join() can log why that
        // network is refused. Without a name, an unjoinable network must not win over a weaker one
        // that would work.
        const bool named =
            config.ssid.empty() ? !net.hidden && !nm::whyNotJoinable(config, &ap) : net.ssid == config.ssid;
        // The two flags have opposite senses, so equal values mean the wrong mode: an ad hoc
        // network (true) under an infrastructure configuration (true) is skipped.
        if (!named || net.adhoc == config.infrastructure)
            continue;
        // An all-zero BSSID in the configuration means that no particular access point was chosen.
        if (config.bssid != Mac{} && config.bssid != net.bssid)
            continue;
        // Strictly greater, so the first of two equally strong access points stays: -60 dBm
        // replaces -70, but a second -60 does not replace the first.
        if (!best || net.rssiDbm > best->network.rssiDbm)
            best = &ap;
    }
    // Points into the caller's vector, which must outlive its use; null when nothing matched.
    return best;
}

// The chosen access point is where the activation starts, and roaming stays free; it is
// pinned in the connection only when several access points the device hears carry the
// name and the chosen one is not the strongest (NetworkManager would take another).
bool pinChosenAccessPoint(const std::vector<nm::AccessPoint> &aps, const nm::AccessPoint *chosen)
{
    if (!chosen)
        return false;
    int sharing = 0;
    bool stronger = false;
    for (const auto &ap : aps)
        if (ap.network.ssid == chosen->network.ssid && ap.network.adhoc == chosen->network.adhoc) {
            ++sharing;
            stronger = stronger || ap.network.rssiDbm > chosen->network.rssiDbm;
        }
    return sharing > 1 && stronger;
}

} // namespace

NetworkManagerCard::NetworkManagerCard(wlanreg::Store &store, std::unique_ptr<nm::Bus> bus, std::string iface)
    : store_(store),
      bus_(std::move(bus)),
      wantedIface_(std::move(iface))
{
}

bool NetworkManagerCard::start(std::string *error)
{
    if (!announcements_.follow(*bus_, error))
        return false;
    managerAway_ = !nm::serviceRunning(*bus_);
    if (managerAway_) {
        log("NetworkManager is not running; the card appears when it starts");
        return true;
    }
    // Before the daemon serves anyone: waiting here holds up no client.
    const nm::Bus::Waiting waiting(*bus_);
    bool known = false;
    const auto device = nm::findWirelessDevice(*bus_, wantedIface_, {}, &known);
    if (!device) {
        log("NetworkManager has no wireless device" + (wantedIface_.empty() ? "" : " " + wantedIface_) +
            " yet; waiting for one");
        return true;
    }
    return takeDevice(*device, error);
}

bool NetworkManagerCard::takeDevice(const nm::DeviceInfo &device, std::string *error)
{
    identity_ = identityOf(device);
    if (!installAdapter(store_, identity_, &installation_, error))
        return false;
    device_ = device;
    recordPresence(store_, identity_, Presence::Present);
    events_.arrival(deviceName());
    linkStale_ = true;
    log("the card is NetworkManager's device " + device.iface);
    if (!running())
        return true;
    if (chosen_)
        rejoin(); // NetworkManager came back: the person's choice is joined again
    else
        startCard(false);
    return true;
}

void NetworkManagerCard::loseDevice()
{
    ++generation_;
    pending_ = Pending::None;
    joinUnderway_ = false;
    resumeDue_.reset();
    device_.reset();
    link_.reset();
    heard_.reset();
    lastTcpIp_.reset();
    lastIp_.reset();
    outcomeDue_ = false;
    recordPresence(store_, identity_, Presence::Removed);
    events_.removal(deviceName());
}

void NetworkManagerCard::startCard(bool join)
{
    config_ = readCardSettings(store_, installation_.adapterKey, identity_.variant);
    // "Any network" leaves the choice to NetworkManager, which joins its own networks.
    if (!join || config_.ssid.empty()) {
        pending_ = Pending::None;
        return;
    }
    joinReason_ = WLAN_JOIN_REASON_NONE;
    sharedKeyTry_ = false;
    settle(Pending::Join, kSettle);
    joinAsked_ = pendingDue_;
}

void NetworkManagerCard::rejoin()
{
    sharedKeyTry_ = false;
    // The settings the person chose last, as the card holds them (the registry may hold others).
    joinReason_ = WLAN_JOIN_REASON_NONE;
    settle(Pending::Join, kSettle);
    joinAsked_ = pendingDue_;
}

// There is a single slot: a new request replaces the waiting one and restarts the delay. A
// disassociate followed 100 ms later by an associate ends as one join, 300 ms after the second
// call.
void NetworkManagerCard::settle(Pending what, Clock::duration delay)
{
    pending_ = what;
    pendingDue_ = Clock::now() + delay;
}

void NetworkManagerCard::associate()
{
    chosen_ = true;
    sharedKeyTry_ = false;
    joinReason_ = WLAN_JOIN_REASON_NONE; // a reason of an earlier join is no answer to this one
    settle(Pending::Join, kSettle);
    joinAsked_ = pendingDue_;
}

void NetworkManagerCard::disassociate() { settle(Pending::Disconnect, kSettle); }

void NetworkManagerCard::join()
{
    joinReason_ = WLAN_JOIN_REASON_NONE;
    joinUnderway_ = false;
    if (!config_.radioOn)
        return disconnect();
    // What NetworkManager has not told yet is waited for on the loop, never by the loop.
    const auto waitForAnswers = [this] {
        if (bus_->unresponsive() || Clock::now() - joinAsked_ > kJoinReadTimeout) {
            joinReason_ = WLAN_JOIN_REASON_TIMEOUT;
            log("cannot join: NetworkManager does not answer");
            return;
        }
        settle(Pending::Join, kJoinRetry);
    };
    const auto heard = nm::accessPoints(*bus_, device_->path);
    if (!heard && bus_->lastErrorName().empty())
        return waitForAnswers();
    if (!heard) {
        joinReason_ = nm::joinReasonOfError(bus_->lastErrorName());
        log("cannot join: " + bus_->lastError());
        return;
    }
    const std::vector<nm::AccessPoint> &aps = *heard;
    const nm::AccessPoint *ap = chooseAccessPoint(aps, config_);
    const std::string ssid = config_.ssid.empty() && ap ? ap->network.ssid : config_.ssid;
    // A join that cannot be made leaves the device where NetworkManager has it.
    if (ssid.empty()) {
        log("no network the card can join announces its name; the device stays as it is");
        return;
    }
    if (const auto refusal = nm::whyNotJoinable(config_, ap)) {
        const std::optional<bool> own = joinWithPersonsConnection(ssid, ap);
        if (!own)
            return waitForAnswers();
        if (*own)
            return;
        joinReason_ = refusal->reason;
        log("\"" + ssid + "\" cannot be joined: " + refusal->why + "; the device stays as it is");
        return;
    }
    StationConfig settings = config_;
    if (config_.bssid == Mac{} || !pinChosenAccessPoint(aps, ap))
        settings.bssid = Mac{};
    if (sharedKeyTry_)
        settings.authMode = kAuthSharedKey;
    bool known = false;
    const auto plan = nm::planConnection(*bus_, settings, ssid, ap != nullptr, tcpip_, device_->iface, &known);
    if (!known && bus_->lastErrorName().empty())
        return waitForAnswers();
    if (!plan)
        return joinFailed(ssid, bus_->lastError(), bus_->lastErrorName());
    joinWith(*plan, ssid, ap ? ap->path : "");
}

void NetworkManagerCard::startJoin(const std::string &connectionId)
{
    // From here the old link does not count, and the join ends in its outcome or a reason.
    joinUnderway_ = true;
    joinDue_ = Clock::now() + kJoinTimeout;
    joiningWith_ = connectionId;
}

bool NetworkManagerCard::joinCurrent(uint32_t generation) const
{
    return generation == generation_ && joinUnderway_ && device_;
}

void NetworkManagerCard::joinWith(const nm::ConnectionPlan &plan, const std::string &ssid,
                                  const std::string &accessPoint)
{
    startJoin(nm::connectionId(device_->iface));
    const uint32_t generation = generation_;
    const bool sent = nm::saveConnection(
        *bus_, plan, [=, this](const std::string &path, const std::string &error, const std::string &errorName) {
            if (!joinCurrent(generation))
                return;
            bus_->invalidate(); // the saved connections changed
            if (path.empty())
                return joinFailed(ssid, error, errorName);
            lastTcpIp_ = tcpip_; // what the card's connection holds now, until NetworkManager tells it
            activateForJoin(ssid, path, accessPoint, "NetworkManager's connection \"" + joiningWith_ + "\"");
        });
    if (!sent)
        joinFailed(ssid, bus_->lastError(), bus_->lastErrorName());
}

void NetworkManagerCard::activateForJoin(const std::string &ssid, const std::string &connection,
                                         const std::string &accessPoint, const std::string &what)
{
    const uint32_t generation = generation_;
    const bool sent =
        nm::activate(*bus_, connection, device_->path, accessPoint,
                     [=, this](sd_bus_message *reply, const std::string &why, const std::string &whyName) {
                         if (!joinCurrent(generation))
                             return;
                         if (!reply)
                             return joinFailed(ssid, why, whyName);
                         log("joining \"" + ssid + "\" with " + what);
                     });
    if (!sent)
        joinFailed(ssid, bus_->lastError(), bus_->lastErrorName());
}

void NetworkManagerCard::joinFailed(const std::string &ssid, const std::string &error, const std::string &errorName)
{
    joinUnderway_ = false;
    joinReason_ = nm::joinReasonOfError(errorName);
    log("cannot join \"" + ssid + "\": " + error);
}

std::optional<bool> NetworkManagerCard::joinWithPersonsConnection(const std::string &ssid, const nm::AccessPoint *ap)
{
    // Without a pass phrase from the monitor, the person's own connection to that network
    // (whose secret NetworkManager keeps) joins instead of a refusal.
    const uint8_t security = ap ? ap->network.security() : WLAN_SECURITY_OPEN;
    if (!ap || !WLAN_SecurityUsesPassPhrase(security) || !config_.passPhrase.empty())
        return false;
    bool known = false;
    const auto own = nm::findPersonsConnection(*bus_, ssid, security, device_->iface, &known);
    if (!known && bus_->lastErrorName().empty())
        return std::nullopt;
    if (!own)
        return false;
    const std::string *id = nm::find<std::string>(own->settings, "connection", "id");
    startJoin(id ? *id : std::string());
    activateForJoin(ssid, own->path, ap->path, "the person's own connection \"" + (id ? *id : own->path) + "\"");
    return true;
}

void NetworkManagerCard::disconnect()
{
    // Only where the person asked for no network (radio off, disassociation): it also
    // keeps NetworkManager from joining on its own. Refused while the device is not
    // active: there is nothing to drop then.
    bus_->callAsync(device_->path, nm::kDeviceIface, "Disconnect", {},
                    [](sd_bus_message *, const std::string &, const std::string &) {});
}

Station::Link NetworkManagerCard::link() const
{
    if (!link_)
        return Station::Link::Idle;
    if (joining() && running())
        return Station::Link::Joining;
    return nm::linkOfDeviceState(link_->state);
}

const Network *NetworkManagerCard::named() const
{
    return link_ && link_->accessPoint && !joining() ? &link_->accessPoint->network : nullptr;
}

const Network *NetworkManagerCard::joined() const { return link() == Station::Link::Connected ? named() : nullptr; }

void NetworkManagerCard::scan()
{
    if (device_)
        nm::requestScan(*bus_, device_->path);
}

std::optional<std::vector<Network>> NetworkManagerCard::scanList() const
{
    std::vector<Network> out;
    if (!device_ || !config_.radioOn)
        return out;
    // A survey fails instead of finding nothing while NetworkManager does not tell.
    if (!heard_ || bus_->unresponsive())
        return std::nullopt;
    for (const auto &ap : *heard_)
        out.push_back(ap.network);
    return out;
}

uint32_t NetworkManagerCard::linkSpeed() const { return joined() ? nm::linkSpeedOfBitrate(link_->bitrateKbits) : 0; }

std::optional<bool> NetworkManagerCard::deviceOnJoinedConnection() const
{
    const auto device = bus_->properties(device_->path, nm::kDeviceIface);
    if (!device)
        return std::nullopt;
    const std::string *active = nm::find<std::string>(*device, "ActiveConnection");
    if (!active || !nm::isObject(*active))
        return false;
    const auto properties = bus_->properties(*active, kActiveConnectionIface);
    if (!properties)
        return bus_->lastErrorName().empty() ? std::nullopt : std::optional(false);
    const std::string *id = nm::find<std::string>(*properties, "Id");
    return id && *id == joiningWith_;
}

std::optional<bool> NetworkManagerCard::activeConnectionIsOurs() const
{
    if (!device_ || !link_ || !nm::isObject(link_->activeConnection))
        return false;
    const auto active = bus_->properties(link_->activeConnection, kActiveConnectionIface);
    if (!active)
        return bus_->lastErrorName().empty() ? std::nullopt : std::optional(false);
    const std::string *id = nm::find<std::string>(*active, "Id");
    return id && *id == nm::connectionId(device_->iface);
}

TcpIpConfig NetworkManagerCard::tcpipConfig() const
{
    // The method of the connection the device is on, whoever made it; the last one told
    // while NetworkManager has not told it again. While the card joins with its own
    // connection, what it writes there is what holds.
    if (!link_ || !nm::isObject(link_->activeConnection) || joining())
        return *(lastTcpIp_ = tcpip_);
    if (const auto active = bus_->properties(link_->activeConnection, kActiveConnectionIface)) {
        const std::string *path = nm::find<std::string>(*active, "Connection");
        if (!path)
            lastTcpIp_ = tcpip_;
        else if (const auto settings = nm::connectionSettings(*bus_, *path))
            lastTcpIp_ = nm::tcpipOfConnection(*settings);
    }
    return lastTcpIp_ ? *lastTcpIp_ : tcpip_;
}

void NetworkManagerCard::setTcpIpConfig(const TcpIpConfig &config)
{
    tcpip_ = config;
    if (activeConnectionIsOurs().value_or(false))
        settle(Pending::Join, kSettle); // written and activated again
    else if (link_ && nm::isObject(link_->activeConnection))
        log("the TCP/IP settings wait for the card's own connection; the device's present one is left as it is");
}

proto::IpSettings NetworkManagerCard::ipSettings() const
{
    if (auto told = nm::currentIp(*bus_, link_ ? &*link_ : nullptr, identity_.mac, tcpipConfig().dhcp))
        lastIp_ = told;
    return lastIp_ ? *lastIp_ : *nm::currentIp(*bus_, nullptr, identity_.mac, tcpipConfig().dhcp);
}

bool NetworkManagerCard::restart(std::string *why)
{
    if (!running()) {
        *why = !inserted() ? "no card is inserted" : "the system is suspended";
        return false;
    }
    ++generation_;
    events_.removal(deviceName());
    events_.arrival(deviceName());
    chosen_ = true; // the NIC library restarts the card to apply what the person chose
    startCard(true);
    return true;
}

std::optional<Clock::time_point> NetworkManagerCard::deadline() const
{
    std::optional<Clock::time_point> due = bus_->deadline();
    if (pending_ != Pending::None && running() && (!due || pendingDue_ < *due))
        due = pendingDue_;
    // The link is read again when its reading grows old, whether or not a client asks
    // (status reads come from the status page and do not reach the loop).
    const auto reread = device_ ? std::optional(linkRead_ + kLinkMaxAge + std::chrono::milliseconds(1)) : std::nullopt;
    for (const auto &other : {joinUnderway_ ? std::optional(joinDue_) : std::nullopt, resumeDue_, reread})
        if (other && (!due || *other < *due))
            due = other;
    return due;
}

void NetworkManagerCard::followJoin(uint32_t state, uint32_t reason)
{
    constexpr uint32_t kActivated = 100, kFailed = 120; // NMDeviceState
    if (!joinUnderway_)
        return;
    if (state == kActivated) {
        // Another connection's activation that was still on its way (autoconnect after an
        // earlier failure) is not this join's outcome: which one it is, is read next.
        outcomeDue_ = true;
        return;
    }
    if (state != kFailed)
        return; // a failed activation passes through "failed" before "disconnected"
    joinUnderway_ = false;
    if (config_.wepEnabled && config_.authMode == kAuthAutoSwitch && !sharedKeyTry_) {
        // "Auto switch": open system was refused, shared key is tried next.
        log("open system authentication failed (NetworkManager's reason " + std::to_string(reason) +
            "); trying shared key");
        sharedKeyTry_ = true;
        settle(Pending::Join, Clock::duration::zero());
        return;
    }
    const uint32_t why = nm::joinReasonOfStateReason(reason);
    joinReason_ = why == WLAN_JOIN_REASON_NONE ? uint32_t{WLAN_JOIN_REASON_FAILED} : why;
    log("the join failed (NetworkManager's reason " + std::to_string(reason) + ")");
}

void NetworkManagerCard::handle(const nm::Announcement &a)
{
    using Kind = nm::Announcement::Kind;
    switch (a.kind) {
    case Kind::DeviceAdded:
        if (!device_ || device_->path != a.path)
            discovering_ = discovering_.value_or(std::string());
        break;
    case Kind::ManagerGone:
        managerGone();
        break;
    case Kind::ManagerBack:
        managerBack();
        break;
    case Kind::DeviceRemoved:
        if (device_ && device_->path == a.path)
            loseDevice();
        break;
    case Kind::DeviceState:
        if (device_ && device_->path == a.path) {
            linkStale_ = true; // the device's state changed: its link is read again
            followJoin(a.state, a.reason);
        }
        break;
    case Kind::Sleep:
        if (suspended_)
            break;
        suspended_ = true;
        pending_ = Pending::None;
        joinUnderway_ = false;
        resumeDue_.reset();
        events_.power(proto::PBT_APMSUSPEND);
        break;
    case Kind::Wake:
        if (!suspended_)
            break;
        suspended_ = false;
        bus_->invalidate(); // nothing told before the sleep holds now
        // The card's network is joined again once the device is available.
        if (running() && chosen_)
            resumeDue_ = Clock::now() + kResumeTimeout;
        linkStale_ = true;
        events_.power(proto::PBT_APMRESUMESUSPEND);
        break;
    }
}

void NetworkManagerCard::managerGone()
{
    log("NetworkManager went away; the card is absent until it comes back");
    managerAway_ = true;
    if (device_)
        loseDevice();
}

void NetworkManagerCard::managerBack()
{
    managerAway_ = false;
    if (!device_)
        discovering_ =
            "NetworkManager is back without a wireless device" + (wantedIface_.empty() ? "" : " " + wantedIface_);
}

void NetworkManagerCard::discover()
{
    // The device held (if any) is stale once the same interface shows at another path.
    bool known = false;
    const auto device = nm::findWirelessDevice(*bus_, device_ ? device_->iface : wantedIface_,
                                               device_ ? device_->path : std::string(), &known);
    if (!known)
        return; // asked; the answers (or NetworkManager's return) bring the loop back here
    const std::string unfound = discovering_.value_or(std::string());
    discovering_.reset();
    if (!device) {
        if (!unfound.empty())
            log(unfound);
        return;
    }
    if (device_)
        loseDevice();
    std::string error;
    if (!takeDevice(*device, &error))
        log(error);
}

void NetworkManagerCard::followActiveConnection()
{
    // The device put on another connection (by the person or NetworkManager) while the card
    // was not joining: that is the choice from now on.
    const std::string active = link_ ? link_->activeConnection : std::string();
    if (active == lastActive_)
        return;
    const std::optional<bool> ours = activeConnectionIsOurs();
    if (!ours)
        return; // looked at again once NetworkManager has told
    lastActive_ = active;
    if (!joining() && nm::isObject(active) && !*ours)
        chosen_ = false;
}

void NetworkManagerCard::refreshModel()
{
    // Answered from what NetworkManager has told; what it has not is asked for on the loop,
    // and its answer makes this run again.
    if (auto fresh = nm::readLink(*bus_, device_->path)) {
        link_ = std::move(fresh);
        linkStale_ = false;
    }
    if (auto aps = nm::accessPoints(*bus_, device_->path))
        heard_ = std::move(aps);
    linkRead_ = Clock::now();
    followActiveConnection();
    if (outcomeDue_ && joinUnderway_) {
        if (const auto ours = deviceOnJoinedConnection()) {
            outcomeDue_ = false;
            if (*ours)
                joinUnderway_ = false;
        }
    } else {
        outcomeDue_ = false;
    }
}

void NetworkManagerCard::tick()
{
    bus_->process();
    const bool told = bus_->takeChanged();
    bool changed = false;
    for (const auto &a : announcements_.take(&changed))
        handle(a);
    if (discovering_ && !managerAway_)
        discover();
    if (told || changed)
        linkStale_ = true;
    const auto now = Clock::now();
    if (joinUnderway_ && now >= joinDue_) {
        joinUnderway_ = false;
        joinReason_ = WLAN_JOIN_REASON_TIMEOUT;
        log("the join did not end in time");
    }
    if (pending_ != Pending::None && running() && now >= pendingDue_) {
        const Pending what = pending_;
        pending_ = Pending::None;
        what == Pending::Join ? join() : disconnect();
        linkStale_ = true;
    }
    if (device_ && (linkStale_ || outcomeDue_ || now - linkRead_ > kLinkMaxAge))
        refreshModel();
    // After reading the link: a reading from before the sleep must not count as available.
    if (resumeDue_ && !linkStale_ && link_ && link_->state > kStateUnavailable) {
        resumeDue_.reset();
        rejoin();
    } else if (resumeDue_ && now >= *resumeDue_) {
        resumeDue_.reset();
        joinReason_ = WLAN_JOIN_REASON_TIMEOUT;
        log("the device did not become available after the wake-up; the card's network is not joined");
    }
}

ControlResult NetworkManagerCard::control(const std::vector<std::string> &args)
{
    if (args.size() == 1 && args[0] == "status")
        return {true, managerAway_ ? "card removed: NetworkManager is not running" : statusLine()};
    if (args.size() == 1 && args[0] == "forget") {
        if (!device_)
            return {false, "no card is inserted"};
        ControlResult result;
        result.ok = nm::forgetConnection(*bus_, device_->iface, &result.message);
        if (result.ok)
            chosen_ = false;
        return result;
    }
    return {false, "with the NetworkManager backend only 'status' and 'forget' are available"};
}

} // namespace wlandrv
