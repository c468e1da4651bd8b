// What NetworkManager and logind announce between two ticks of the daemon: devices
// coming and going, the system going to sleep and waking, and any property change.
#pragma once

#include <string>
#include <vector>

#include "nm_bus.h"

namespace wlandrv::nm {

struct Announcement {
    enum class Kind { DeviceAdded, DeviceRemoved, DeviceState, ManagerGone, ManagerBack, Sleep, Wake } kind;
    std::string path;               // the device, for the device kinds
    uint32_t state = 0, reason = 0; // DeviceState: NMDeviceState and NMDeviceStateReason
};

class Announcements {
public:
    // Subscribes on the bus; false with the reason.
    bool follow(Bus &bus, std::string *error);
    // What came since the last take, in order; changed: some property of NetworkManager's
    // objects changed (the link is worth reading again).
    std::vector<Announcement> take(bool *changed);

private:
    std::vector<Announcement> pending_;
    bool changed_ = false;
};

} // namespace wlandrv::nm
