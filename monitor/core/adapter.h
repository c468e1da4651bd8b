// The adapter as the monitor sees it: the bound library, the device, MAC and status
// records, and the presence test WLAN_Exist.
#pragma once

#include <QString>

#include <functional>
#include <string>
#include <vector>

#include "core/adapter_library.h"
#include "core/monitor_state.h"

namespace monitor {

class Adapter {
public:
    static constexpr int kDeviceType = 3; // the only type the presence test tries

    Adapter(MonitorState &state, std::vector<std::string> librarySearchFolders);

    // True when a supported adapter is present, open, accepted by WLAN.INI and its
    // first status read succeeded. Sets deviceType, adapterOpen and the application
    // title (the adapter's description, empty when none opened).
    bool WLAN_Exist();

    bool bound() const { return library_.bound(); }
    const AdapterEntryPoints &api() const { return library_.entry(); }

    // Shows the application title: the adapter's description, empty when none opened.
    std::function<void(const QString &description)> showDescription;

    WLAN_Device device{};
    uint8_t mac[6]{};
    WLAN_Info status{};

private:
    MonitorState &state_;
    AdapterLibrary library_;
};

} // namespace monitor
