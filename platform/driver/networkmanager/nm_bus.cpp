#include "nm_bus.h"

#include <cerrno>
#include <cstring>

namespace wlandrv::nm {

namespace {

// NetworkManager answers at once; a bus that does not must not hold up the card's clients long.
constexpr uint64_t kCallTimeoutUsec = 5'000'000;

template <class Subscription>
int dispatch(sd_bus_message *m, void *subscription, sd_bus_error *)
{
    static_cast<Subscription *>(subscription)->handler(m);
    return 0;
}

std::string errorText(const sd_bus_error &e, int r)
{
    if (sd_bus_error_is_set(&e))
        return std::string(e.name) + (e.message ? std::string(": ") + e.message : "");
    return std::strerror(-r);
}

} // namespace

std::unique_ptr<Bus> Bus::openSystem(std::string *error)
{
    sd_bus *bus = nullptr;
    const int r = sd_bus_open_system(&bus);
    if (r < 0) {
        *error = std::string("cannot reach the system bus: ") + std::strerror(-r);
        return nullptr;
    }
    sd_bus_set_method_call_timeout(bus, kCallTimeoutUsec);
    return std::unique_ptr<Bus>(new Bus(bus));
}

Bus::~Bus()
{
    sd_bus_slot_unref(ping_);
    subscriptions_.clear();
    sd_bus_flush_close_unref(bus_);
}

Message Bus::call(const std::string &service, const std::string &path, const char *iface, const char *member,
                  const std::function<int(sd_bus_message *)> &fill)
{
    sd_bus_message *request = nullptr;
    int r = sd_bus_message_new_method_call(bus_, &request, service.c_str(), path.c_str(), iface, member);
    const Message owned(request);
    if (r >= 0 && fill)
        r = fill(request);
    if (r < 0) {
        lastError_ = std::string("cannot build ") + member + ": " + std::strerror(-r);
        return nullptr;
    }
    const bool toManager = service == kService;
    if (toManager && unresponsive_) {
        lastError_ = std::string(member) + " failed: NetworkManager does not answer";
        lastErrorName_.clear();
        return nullptr;
    }
    sd_bus_error e = SD_BUS_ERROR_NULL;
    sd_bus_message *reply = nullptr;
    r = sd_bus_call(bus_, request, 0, &e, &reply);
    if (r < 0) {
        const bool timedOut = r == -ETIMEDOUT || sd_bus_error_has_name(&e, SD_BUS_ERROR_NO_REPLY) ||
                              sd_bus_error_has_name(&e, SD_BUS_ERROR_TIMEOUT);
        lastError_ = std::string(member) + " failed: " + errorText(e, r);
        lastErrorName_ = sd_bus_error_is_set(&e) && !timedOut ? e.name : "";
        sd_bus_error_free(&e);
        if (toManager && timedOut) {
            unresponsive_ = true;
            sendPing();
        }
        return nullptr;
    }
    return Message(reply);
}

std::optional<Setting> Bus::properties(const std::string &path, const char *iface)
{
    Message reply = call(kService, path, "org.freedesktop.DBus.Properties", "GetAll",
                         [&](sd_bus_message *m) { return sd_bus_message_append_basic(m, 's', iface); });
    Setting out;
    if (!reply || !readDictionary(reply.get(), &out))
        return std::nullopt;
    return out;
}

std::optional<Setting> Bus::dictionary(const std::string &path, const char *iface, const char *name)
{
    Message reply = call(kService, path, "org.freedesktop.DBus.Properties", "Get",
                         [&](sd_bus_message *m) { return sd_bus_message_append(m, "ss", iface, name); });
    Setting out;
    if (!reply || sd_bus_message_enter_container(reply.get(), 'v', "a{sv}") < 0 || !readDictionary(reply.get(), &out))
        return std::nullopt;
    return out;
}

bool serviceRunning(Bus &bus)
{
    Message reply = bus.call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
                             [](sd_bus_message *m) { return sd_bus_message_append(m, "s", kService); });
    int owned = 0;
    return reply && sd_bus_message_read_basic(reply.get(), 'b', &owned) > 0 && owned;
}

bool readTexts(sd_bus_message *m, char type, std::vector<std::string> *out)
{
    const char element[2] = {type, 0};
    if (sd_bus_message_enter_container(m, 'a', element) < 0)
        return false;
    const char *value = nullptr;
    int r;
    while ((r = sd_bus_message_read_basic(m, type, &value)) > 0)
        out->emplace_back(value);
    return r == 0 && sd_bus_message_exit_container(m) >= 0;
}

void Bus::sendPing()
{
    sd_bus_slot_unref(ping_);
    ping_ = nullptr;
    if (sd_bus_call_method_async(bus_, &ping_, kService, kManagerPath, "org.freedesktop.DBus.Peer", "Ping",
                                 &Bus::pingAnswered, this, "") < 0)
        unresponsive_ = false; // cannot ask: calls find out themselves
}

int Bus::pingAnswered(sd_bus_message *m, void *self, sd_bus_error *)
{
    auto *bus = static_cast<Bus *>(self);
    const sd_bus_error *e = sd_bus_message_get_error(m);
    if (e && (sd_bus_error_has_name(e, SD_BUS_ERROR_NO_REPLY) || sd_bus_error_has_name(e, SD_BUS_ERROR_TIMEOUT))) {
        bus->sendPing(); // still silent: ask again
        return 0;
    }
    bus->unresponsive_ = false; // it answered (or has left the bus, which NameOwnerChanged tells)
    return 0;
}

bool Bus::subscribe(const std::string &rule, std::function<void(sd_bus_message *)> handler)
{
    auto s = std::make_unique<Subscription>();
    s->handler = std::move(handler);
    const int r = sd_bus_add_match(bus_, &s->slot, rule.c_str(), &dispatch<Subscription>, s.get());
    if (r < 0) {
        lastError_ = "cannot follow " + rule + ": " + std::strerror(-r);
        return false;
    }
    subscriptions_.push_back(std::move(s));
    return true;
}

int Bus::fd() const { return sd_bus_get_fd(bus_); }

short Bus::events() const
{
    const int e = sd_bus_get_events(bus_);
    return static_cast<short>(e < 0 ? 0 : e);
}

std::optional<std::chrono::steady_clock::time_point> Bus::deadline() const
{
    uint64_t usec = 0;
    if (sd_bus_get_timeout(bus_, &usec) < 0 || usec == UINT64_MAX)
        return std::nullopt;
    // sd-bus counts on CLOCK_MONOTONIC, as steady_clock does.
    return std::chrono::steady_clock::time_point(std::chrono::microseconds(usec));
}

void Bus::process()
{
    while (sd_bus_process(bus_, nullptr) > 0) {
    }
}

} // namespace wlandrv::nm
