#include "nm_bus.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace wlandrv::nm {

namespace {

// NetworkManager answers at once; a call it leaves unanswered ends in a time-out.
constexpr uint64_t kCallTimeoutUsec = 5'000'000;
// A call unanswered this long: NetworkManager is taken as frozen until it answers again.
constexpr auto kSilence = std::chrono::seconds(1);
// A reply this old is asked for again, whatever the signals said.
constexpr auto kReplyMaxAge = std::chrono::seconds(2);
// Replies nobody read for this long (access points gone, old activations) are dropped.
constexpr auto kReplyUnused = std::chrono::seconds(30);

bool noAnswer(const sd_bus_error *e)
{
    return e && (sd_bus_error_has_name(e, SD_BUS_ERROR_NO_REPLY) || sd_bus_error_has_name(e, SD_BUS_ERROR_TIMEOUT));
}

// The reads answered from the last reply (their only argument names what is read).
bool isRead(const char *member)
{
    for (const char *read : {"GetAll", "Get", "GetAllAccessPoints", "GetDevices", "ListConnections", "GetSettings"})
        if (std::strcmp(member, read) == 0)
            return true;
    return false;
}

// sd-bus hands back the pointer given at registration, here the subscription. Returning 0 lets
// other matches see the same message.
template <class Subscription>
int dispatch(sd_bus_message *m, void *subscription, sd_bus_error *)
{
    static_cast<Subscription *>(subscription)->handler(m);
    return 0;
}

// Prefers the name and message sent by the bus; without them, r is a negative errno value and is
// turned into text.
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
    // sd-bus's own SYSTEMD_BUS_TIMEOUT, where set, stands instead (tests make it far longer).
    if (!std::getenv("SYSTEMD_BUS_TIMEOUT"))
        sd_bus_set_method_call_timeout(bus, kCallTimeoutUsec);
    return std::unique_ptr<Bus>(new Bus(bus));
}

Bus::~Bus()
{
    sd_bus_slot_unref(ping_);
    outstanding_.clear();
    subscriptions_.clear();
    sd_bus_flush_close_unref(bus_);
}

bool Bus::unresponsive() const
{
    if (timedOut_)
        return true;
    // Busy (many calls on their way) is not frozen: it still answers some.
    const auto now = std::chrono::steady_clock::now();
    if (now - lastAnswer_ <= kSilence)
        return false;
    for (const auto &[key, call] : outstanding_)
        if (now - call->sent > kSilence)
            return true;
    return false;
}

Message Bus::call(const std::string &service, const std::string &path, const char *iface, const char *member,
                  const std::function<int(sd_bus_message *)> &fill)
{
    return read(service, path, iface, member, fill, std::string());
}

Message Bus::read(const std::string &service, const std::string &path, const char *iface, const char *member,
                  const std::function<int(sd_bus_message *)> &fill, const std::string &argument)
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
    if (toManager && unresponsive()) {
        lastError_ = std::string(member) + " failed: NetworkManager does not answer";
        lastErrorName_.clear();
        return nullptr;
    }
    if (toManager && isRead(member) && !waiting_)
        return cachedRead(path + '\n' + iface + '\n' + member + '\n' + argument, path, request);
    sd_bus_error e = SD_BUS_ERROR_NULL;
    sd_bus_message *reply = nullptr;
    r = sd_bus_call(bus_, request, 0, &e, &reply);
    if (r < 0) {
        const bool timedOut = r == -ETIMEDOUT || noAnswer(&e);
        lastError_ = std::string(member) + " failed: " + errorText(e, r);
        lastErrorName_ = sd_bus_error_is_set(&e) && !timedOut ? e.name : "";
        sd_bus_error_free(&e);
        if (toManager && timedOut) {
            timedOut_ = true;
            sendPing();
        }
        return nullptr;
    }
    if (toManager)
        timedOut_ = false;
    return Message(reply);
}

Message Bus::cachedRead(const std::string &key, const std::string &path, sd_bus_message *request)
{
    const auto now = std::chrono::steady_clock::now();
    if (now - swept_ > kReplyUnused) {
        swept_ = now;
        std::erase_if(replies_,
                      [&](const auto &entry) { return !entry.second.asked && now - entry.second.used > kReplyUnused; });
    }
    Reply &reply = replies_[key];
    reply.path = path;
    reply.used = now;
    const bool old = now - reply.heard > kReplyMaxAge;
    if (!reply.asked && (old || (!reply.message && reply.error.empty())))
        ask(key, request);
    // An old reply stands while it is asked again; one forgotten on a change does not.
    if (reply.message) {
        sd_bus_message_rewind(reply.message.get(), 1);
        return Message(sd_bus_message_ref(reply.message.get()));
    }
    if (!reply.error.empty() && !old) {
        lastError_ = reply.error;
        lastErrorName_ = reply.errorName;
        return nullptr;
    }
    lastError_ = "NetworkManager has not answered yet";
    lastErrorName_.clear();
    return nullptr;
}

void Bus::ask(const std::string &key, sd_bus_message *request)
{
    const std::string member = sd_bus_message_get_member(request);
    const std::string error = lastError_, errorName = lastErrorName_;
    replies_[key].asked =
        send(request, [this, key, member](sd_bus_message *m, const std::string &why, const std::string &whyName) {
            const auto found = replies_.find(key);
            if (found == replies_.end())
                return;
            Reply &r = found->second;
            r.asked = false;
            r.heard = std::chrono::steady_clock::now();
            r.message = m ? Message(sd_bus_message_ref(m)) : nullptr;
            r.error = m ? std::string() : member + " failed: " + why;
            r.errorName = whyName;
            changed_ = true;
        });
    lastError_ = error; // a read that could not be sent says so through what it returns
    lastErrorName_ = errorName;
}

bool Bus::callAsync(const std::string &path, const char *iface, const char *member,
                    const std::function<int(sd_bus_message *)> &fill, Done done)
{
    sd_bus_message *request = nullptr;
    int r = sd_bus_message_new_method_call(bus_, &request, kService, path.c_str(), iface, member);
    const Message owned(request);
    if (r >= 0 && fill)
        r = fill(request);
    if (r < 0) {
        lastError_ = std::string("cannot build ") + member + ": " + std::strerror(-r);
        lastErrorName_.clear();
        return false;
    }
    if (unresponsive()) {
        lastError_ = std::string(member) + " failed: NetworkManager does not answer";
        lastErrorName_.clear();
        return false;
    }
    return send(request, [member = std::string(member), done = std::move(done)](
                             sd_bus_message *m, const std::string &error, const std::string &errorName) {
        done(m, m ? error : member + " failed: " + error, errorName);
    });
}

bool Bus::send(sd_bus_message *request, Done done)
{
    auto call = std::make_unique<Outstanding>();
    call->bus = this;
    call->sent = std::chrono::steady_clock::now();
    call->done = std::move(done);
    const int r = sd_bus_call_async(bus_, &call->slot, request, &Bus::answered, call.get(), 0);
    if (r < 0) {
        lastError_ = std::string("cannot send ") + sd_bus_message_get_member(request) + ": " + std::strerror(-r);
        lastErrorName_.clear();
        return false;
    }
    Outstanding *key = call.get();
    outstanding_.emplace(key, std::move(call));
    return true;
}

int Bus::answered(sd_bus_message *m, void *outstanding, sd_bus_error *)
{
    auto *call = static_cast<Outstanding *>(outstanding);
    Bus *bus = call->bus;
    const Done done = std::move(call->done);
    bus->outstanding_.erase(call); // sd-bus holds the slot until this returns
    const sd_bus_error *e = sd_bus_message_get_error(m);
    if (noAnswer(e)) {
        bus->timedOut_ = true;
        bus->sendPing();
    } else {
        bus->timedOut_ = false;
        bus->lastAnswer_ = std::chrono::steady_clock::now();
    }
    done(e ? nullptr : m, e ? errorText(*e, -EIO) : std::string(), e && !noAnswer(e) ? e->name : "");
    return 0;
}

void Bus::forgetWhere(const std::function<bool(const std::string &path)> &about)
{
    for (auto &[key, reply] : replies_)
        if (about(reply.path)) {
            reply.message.reset();
            reply.error.clear();
        }
}

void Bus::invalidate(const std::string &path)
{
    forgetWhere([&](const std::string &of) { return path.empty() || of == path; });
}

void Bus::invalidateUnder(const std::string &prefix)
{
    forgetWhere([&](const std::string &of) { return of.compare(0, prefix.size(), prefix) == 0; });
}

bool Bus::takeChanged()
{
    const bool was = changed_;
    changed_ = false;
    return was;
}

std::optional<Setting> Bus::properties(const std::string &path, const char *iface)
{
    Message reply = read(
        kService, path, "org.freedesktop.DBus.Properties", "GetAll",
        [&](sd_bus_message *m) { return sd_bus_message_append_basic(m, 's', iface); }, iface);
    Setting out;
    if (!reply || !readDictionary(reply.get(), &out))
        return std::nullopt;
    return out;
}

std::optional<Setting> Bus::dictionary(const std::string &path, const char *iface, const char *name)
{
    Message reply = read(
        kService, path, "org.freedesktop.DBus.Properties", "Get",
        [&](sd_bus_message *m) { return sd_bus_message_append(m, "ss", iface, name); },
        std::string(iface) + '\n' + name);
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

// The element type must be one that sd-bus reads as a C string, such as 's' or 'o'. Values are
// appended to out, and those read before an error stay there.
bool readTexts(sd_bus_message *m, char type, std::vector<std::string> *out)
{
    const char element[2] = {type, 0};
    if (sd_bus_message_enter_container(m, 'a', element) < 0)
        return false;
    const char *value = nullptr;
    int r;
    while ((r = sd_bus_message_read_basic(m, type, &value)) > 0)
        out->emplace_back(value);
    // The loop ends with 0 at the end of the array and with a negative value on an error, so r
    // tells a complete list from a broken one.
    return r == 0 && sd_bus_message_exit_container(m) >= 0;
}

void Bus::sendPing()
{
    if (ping_)
        return; // one is on its way
    if (sd_bus_call_method_async(bus_, &ping_, kService, kManagerPath, "org.freedesktop.DBus.Peer", "Ping",
                                 &Bus::pingAnswered, this, "") < 0)
        timedOut_ = false; // cannot ask: calls find out themselves
}

int Bus::pingAnswered(sd_bus_message *m, void *self, sd_bus_error *)
{
    auto *bus = static_cast<Bus *>(self);
    // sd-bus holds the slot until this returns.
    sd_bus_slot_unref(bus->ping_);
    bus->ping_ = nullptr;
    if (noAnswer(sd_bus_message_get_error(m))) {
        bus->sendPing(); // still silent: ask again
        return 0;
    }
    bus->timedOut_ = false; // it answered (or has left the bus, which NameOwnerChanged tells)
    bus->changed_ = true;
    return 0;
}

bool Bus::subscribe(const std::string &rule, std::function<void(sd_bus_message *)> handler)
{
    // The subscription lives on the heap because sd-bus keeps its address; growth of the vector
    // moves the pointer, not the object.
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
    // An error is reported as no events to wait for.
    return static_cast<short>(e < 0 ? 0 : e);
}

std::optional<std::chrono::steady_clock::time_point> Bus::deadline() const
{
    std::optional<std::chrono::steady_clock::time_point> due;
    uint64_t usec = 0;
    if (sd_bus_get_timeout(bus_, &usec) >= 0 && usec != UINT64_MAX)
        // sd-bus counts on CLOCK_MONOTONIC, as steady_clock does.
        due = std::chrono::steady_clock::time_point(std::chrono::microseconds(usec));
    // The moment an unanswered call makes NetworkManager count as frozen.
    const auto now = std::chrono::steady_clock::now();
    for (const auto &[key, call] : outstanding_)
        if (call->sent + kSilence > now && (!due || call->sent + kSilence < *due))
            due = call->sent + kSilence;
    return due;
}

void Bus::process()
{
    // One call handles at most one step and returns a positive value while there is progress.
    // Stopping early could strand messages already read from the socket, for which fd would not
    // become readable again.
    while (sd_bus_process(bus_, nullptr) > 0) {
    }
}

} // namespace wlandrv::nm
