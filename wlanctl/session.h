// The monitor's surroundings for one command: its program folder and WLAN.INI, the
// emulated Windows family, the adapter library and the NIC library bound from the
// same folders, and the adapter opened as the monitor's presence check opens it.
#pragma once

#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "adapter/adapter_library.h"
#include "adapter_connection.h"
#include "base/wlan_ini.h"
#include "rules/monitor_state.h"
#include "rules/nic_match.h"
#include "tcpip/nic_library.h"

namespace wlanctl {

class Session {
public:
    Session();

    // Opens the adapter WLAN.INI accepts and reads its MAC address; a failure otherwise.
    // The library finds the profiles below the opened adapter's key.
    const monitor::AdapterEntryPoints &Adapter();
    // The library's status record; reopens the adapter once when its handle went stale
    // (a card restart). False when neither read succeeds.
    bool ReadStatus(WLAN_Info &status);
    // Why the card's last join failed (WLAN_JOIN_REASON_*); none when the library or its
    // driver cannot tell.
    uint32_t JoinReason();
    // The link's WLAN_SECURITY_* kind; nothing when the library cannot tell.
    std::optional<uint8_t> LinkSecurity();

    const monitor::NicEntryPoints &Nic();
    // The adapter's entry in the NIC library's card list (zero when it has none).
    const uint8_t *CurrentNic();
    WLAN_Ip_Address_Info CurrentIpDetail();

    // The Link page's encryption level for the driver's current settings.
    int EncryptionLevel();

    std::vector<std::string> LibraryFolders() const;

    monitor::MonitorState state;
    WLAN_Device device{};
    uint8_t mac[6]{};

private:
    const monitor::AdapterEntryPoints &bindLibrary();
    bool openAdapter();

    bool adapterOpen_ = false;              // this command's own open of the card
    std::unique_ptr<monitor::WlanIni> ini_; // read once
    monitor::AdapterLibrary library_;
    // NIC_UseDriverConnection, an extension the library may lack.
    using UseDriverConnection = uint8_t (*)(int32_t fd);
    struct LentConnection {
        LentConnection(UseDriverConnection use, int fd);
        ~LentConnection();
        LentConnection(const LentConnection &) = delete;
        LentConnection &operator=(const LentConnection &) = delete;
        UseDriverConnection use_;
    };

    AdapterConnection connection_;
    monitor::NicEntryPoints nic_;
    UseDriverConnection useConnection_ = nullptr;
    bool nicBound_ = false;
    std::array<uint8_t, monitor::kNicEntrySize> currentNic_{};
    bool nicLocated_ = false;
};

} // namespace wlanctl
