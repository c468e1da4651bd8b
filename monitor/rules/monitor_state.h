// The monitor's process-wide values. One instance, owned by the main form and handed
// to the subsystems; worker threads read and write it too, so flags they share are atomic.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string>

#include "rules/nic_match.h"
#include "skin_ids.h"
#include "wlan_records.h"

namespace monitor {

class AdapterLinkState;

// A value of the adapter's and the link's state: anyone reads it, from any thread; only
// its owner (adapter/adapter_link_state.h) changes it, through its named operations.
template <class T>
class OwnedValue {
public:
    explicit OwnedValue(T value)
        : value_(value)
    {
    }
    OwnedValue(const OwnedValue &) = delete;
    OwnedValue &operator=(const OwnedValue &) = delete;
    operator T() const { return value_.load(); }
    T load() const { return value_.load(); }

private:
    friend class AdapterLinkState;
    T exchange(T value) { return value_.exchange(value); }

    std::atomic<T> value_;
};

struct DefaultIpTexts {
    std::string address;
    std::string mask;
    std::string gateway;
    std::string dns1;
    std::string dns2;
    int dhcp = 0;
};

struct MonitorState {
    // The adapter's and the link's state (written by AdapterLinkState only).
    OwnedValue<bool> adapterOpen{false};
    OwnedValue<bool> closing{false};
    OwnedValue<bool> tcpipPending{false};
    OwnedValue<bool> connectCheckArmed{false};
    OwnedValue<bool> linkUpHandled{false};
    OwnedValue<bool> nicManagerOpen{false};
    OwnedValue<bool> firstPollDone{false};
    OwnedValue<bool> lastInfoOk{false};

    std::atomic<int> windowShown{0};
    std::atomic<bool> summaryView{true};
    std::atomic<int> currentPage{0};
    bool soundAvailable = false;
    int winVersion = 0;
    uint8_t deviceType = 0;
    bool wzcRunning = false; // Windows XP leaves network selection to its own service
    // The adapter's entry in the NIC library's card list, found by the presence check;
    // the TCP/IP worker hands it to the NIC library.
    std::array<uint8_t, kNicEntrySize> currentNic{};
    std::atomic<int> gifState{16};
    std::atomic<int> statusImageId{wlan::skin::id::NoAccessPointTitle};
    std::atomic<int> previousStatusImageId{wlan::skin::id::NoAccessPointTitle};
    std::atomic<int> lastIconState{0};
    // Profile editing: the page to return to, and the session open (0 none, 1 new, 2 edit).
    int returnPage = 2;
    int editMode = 0;
    // The profile the wizard, the default-profile step and the profile files work on.
    WLAN_Profile_Ex workProfile{};

    // Section DefaultSetting of WLAN.INI.
    int DefaultMode = 0;
    int DefaultChannel = 6;
    int NetBand = 15;
    int First = 0;
    std::string DefaultSSID;
    DefaultIpTexts defaultIp;

    std::string exeDir;      // with its trailing "/"
    std::string dataDir;     // with its trailing "/": Sound/ (exeDir, or the installed data folder)
    std::string programPath; // full path of the running program
    std::string configPath;  // the WLAN.INI in use (see base/program_files.h)
};

} // namespace monitor
