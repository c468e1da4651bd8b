#include "nm_events.h"

namespace wlandrv::nm {

namespace {

std::string signalRule(const char *path, const char *iface, const char *member)
{
    return std::string("type='signal',path='") + path + "',interface='" + iface + "',member='" + member + "'";
}

void forgetActivations(Bus &bus)
{
    for (const char *objects : kActivationObjects)
        bus.invalidateUnder(objects);
}

} // namespace

bool Announcements::follow(Bus &bus, std::string *error)
{
    const auto device = [this, &bus](Announcement::Kind kind) {
        return [this, &bus, kind](sd_bus_message *m) {
            const char *path = nullptr;
            bus.invalidate(kManagerPath); // its list of devices
            if (sd_bus_message_read_basic(m, 'o', &path) > 0)
                pending_.push_back({kind, path});
        };
    };
    const bool ok =
        bus.subscribe(signalRule(kManagerPath, kManagerIface, "DeviceAdded"),
                      device(Announcement::Kind::DeviceAdded)) &&
        bus.subscribe(signalRule(kManagerPath, kManagerIface, "DeviceRemoved"),
                      device(Announcement::Kind::DeviceRemoved)) &&
        bus.subscribe(
            "type='signal',interface='org.freedesktop.NetworkManager.Device',member='StateChanged',"
            "path_namespace='/org/freedesktop/NetworkManager/Devices'",
            [this, &bus](sd_bus_message *m) {
                uint32_t state = 0, old = 0, reason = 0;
                bus.invalidate(sd_bus_message_get_path(m));
                forgetActivations(bus); // the device's activation came or went
                if (sd_bus_message_read(m, "uuu", &state, &old, &reason) > 0)
                    pending_.push_back({Announcement::Kind::DeviceState, sd_bus_message_get_path(m), state, reason});
            }) &&
        bus.subscribe(std::string("type='signal',sender='org.freedesktop.DBus',interface='org.freedesktop.DBus',"
                                  "member='NameOwnerChanged',arg0='") +
                          kService + "'",
                      [this, &bus](sd_bus_message *m) {
                          const char *name = nullptr, *old = nullptr, *owner = nullptr;
                          bus.invalidate(); // another NetworkManager, or none
                          if (sd_bus_message_read(m, "sss", &name, &old, &owner) > 0)
                              pending_.push_back(
                                  {*owner ? Announcement::Kind::ManagerBack : Announcement::Kind::ManagerGone, {}});
                      }) &&
        bus.subscribe(signalRule("/org/freedesktop/login1", "org.freedesktop.login1.Manager", "PrepareForSleep"),
                      [this](sd_bus_message *m) {
                          int sleeping = 0;
                          if (sd_bus_message_read_basic(m, 'b', &sleeping) > 0)
                              pending_.push_back({sleeping ? Announcement::Kind::Sleep : Announcement::Kind::Wake, {}});
                      }) &&
        bus.subscribe("type='signal',interface='org.freedesktop.DBus.Properties',member='PropertiesChanged',"
                      "path_namespace='/org/freedesktop/NetworkManager'",
                      [this, &bus](sd_bus_message *m) {
                          const std::string path = sd_bus_message_get_path(m);
                          bus.invalidate(path);
                          if (path == kManagerPath) // its list of activations changed, say
                              forgetActivations(bus);
                          changed_ = true;
                      });
    if (!ok)
        *error = bus.lastError();
    return ok;
}

std::vector<Announcement> Announcements::take(bool *changed)
{
    *changed = changed_;
    // Resetting the flag and swapping the queue means each change is reported once, in order of
    // arrival.
    changed_ = false;
    std::vector<Announcement> out;
    out.swap(pending_);
    return out;
}

} // namespace wlandrv::nm
