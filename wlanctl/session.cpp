#include "session.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "adapter/driver_values.h"
#include "base/library_loader.h"
#include "base/program_files.h"
#include "base/wlan_ini.h"
#include "emulated_windows.h"
#include "driver_status.h"
#include "failure.h"
#include "registry_store.h"
#include "rules/ip_detail.h"
#include "rules/link_encryption.h"
#include "rules/link_texts.h"
#include "rules/nic_library_name.h"
#include "rules/record_text.h"

namespace wlanctl {
namespace {

constexpr int kNicListCapacity = 32;

// Read once: the libraries' folders and the program's files are found from it.
const std::string &ProgramFolder()
{
    static const std::string folder = [] {
        std::error_code error;
        const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
        return error ? std::string(".") : self.parent_path().string();
    }();
    return folder;
}

} // namespace

// The NIC library's requests go over the adapter library's connection, so a command
// talks to the daemon over one. Lent per use: a card restart gives the adapter library
// a new one. A library without the extension connects itself.
Session::LentConnection::LentConnection(UseDriverConnection use, int fd)
    : use_(use)
{
    if (use_)
        use_(fd);
}

Session::LentConnection::~LentConnection()
{
    if (use_)
        use_(-1);
}

Session::Session()
    : library_(LibraryFolders())
{
    state.exeDir = ProgramFolder() + "/";
    const monitor::ProgramFiles files = monitor::LocateProgramFiles(state.exeDir, monitor::UserConfigHome());
    if (!files.problem.empty())
        std::cerr << "wlanctl: " << files.problem << "; settings are read from " << files.configPath << "\n";
    state.dataDir = files.dataDir;
    state.configPath = files.configPath;
    state.winVersion = win32::ClassifyWindowsVersion();
    ini_ = std::make_unique<monitor::WlanIni>(state.configPath);
    ini_->ReadDefaultSetting(state);
}

std::vector<std::string> Session::LibraryFolders() const { return {ProgramFolder(), ""}; }

const monitor::AdapterEntryPoints &Session::bindLibrary()
{
    if (!library_.bound() && !library_.BindAdapterLibrary(3))
        Fail("cannot load the adapter library " + monitor::AdapterLibraryFile(3));
    return library_.entry();
}

bool Session::openAdapter()
{
    const monitor::AdapterEntryPoints &api = bindLibrary();
    api.WLAN_Close_Adapter();
    device = {};
    connection_.BeforeOpen();
    const bool opened = api.WLAN_Open_Adapter(&device);
    connection_.AfterOpen();
    if (!opened)
        return false;
    if (!ini_->MatchDeviceId(monitor::TextOfField(device.cMatchingDeviceId))) {
        api.WLAN_Close_Adapter();
        return false;
    }
    adapterOpen_ = true;
    state.deviceType = 3;
    api.WLAN_Get_Mac_Info(mac);
    return true;
}

const monitor::AdapterEntryPoints &Session::Adapter()
{
    if (!adapterOpen_ && !openAdapter()) {
        // The library finds the card through the store: one it cannot open is the cause.
        if (const wlanreg::Store &store = wlanreg::Store::process(); !store.ok())
            Fail(store.error());
        if (const auto why = DriverAbsenceReason())
            Fail("no wireless adapter found: " + *why);
        Fail("no wireless adapter found (is wlandrv running, and does WLAN.INI accept the card?)");
    }
    return library_.entry();
}

bool Session::ReadStatus(WLAN_Info &status)
{
    if (Adapter().WLAN_Get_Info(&status))
        return true;
    adapterOpen_ = false;
    return openAdapter() && library_.entry().WLAN_Get_Info(&status);
}

uint32_t Session::JoinReason()
{
    const monitor::AdapterEntryPoints &entry = Adapter();
    uint32_t reason = WLAN_JOIN_REASON_NONE;
    if (!entry.WLAN_Get_Join_Reason || !entry.WLAN_Get_Join_Reason(&reason))
        return WLAN_JOIN_REASON_NONE;
    return reason;
}

std::optional<uint8_t> Session::LinkSecurity()
{
    const monitor::AdapterEntryPoints &entry = Adapter();
    WLAN_Link_Security link{};
    link.cbSize = sizeof link;
    if (!entry.WLAN_Get_Link_Security || !entry.WLAN_Get_Link_Security(&link))
        return std::nullopt;
    return link.Security;
}

const monitor::NicEntryPoints &Session::Nic()
{
    if (nicBound_)
        return nic_;
    const std::string file = monitor::NicLibraryFileName(state.winVersion);
    void *module = monitor::LoadLibraryFrom(LibraryFolders(), file);
    if (!module)
        Fail("cannot load the NIC library " + file);
// NOLINTNEXTLINE(bugprone-macro-parentheses): the arguments are a name and a type
#define WLANCTL_NIC_RESOLVE(name, type) nic_.name = reinterpret_cast<std::type_identity_t<type>>(dlsym(module, #name));
    MONITOR_NIC_ENTRY_POINTS(WLANCTL_NIC_RESOLVE)
#undef WLANCTL_NIC_RESOLVE
    useConnection_ = reinterpret_cast<UseDriverConnection>(dlsym(module, "NIC_UseDriverConnection"));
    nicBound_ = true;
    return nic_;
}

const uint8_t *Session::CurrentNic()
{
    if (nicLocated_)
        return currentNic_.data();
    // The card must be open first: the search below matches on device.cDeviceName.
    Adapter();
    const monitor::NicEntryPoints &nic = Nic();
    if (nic.NIC_OpenDeviceMgr)
        nic.NIC_OpenDeviceMgr();
    std::vector<uint8_t> entries(monitor::kNicEntrySize * kNicListCapacity, 0);
    int32_t count = 0;
    if (nic.NIC_GetActiveNICs)
        nic.NIC_GetActiveNICs(entries.data(), kNicListCapacity, &count);
    // The count comes from the library, so it is held to 0..32 to keep the search inside the
    // buffer.
    count = std::clamp(count, 0, kNicListCapacity);
    const int index = monitor::LocateNicIndex(entries.data(), count, device.cDeviceName, state.winVersion);
    if (index >= 0)
        std::copy_n(entries.begin() + monitor::kNicEntrySize * index, monitor::kNicEntrySize, currentNic_.begin());
    // Set even when no entry matched, so the search is not repeated and currentNic_ keeps what it
    // held.
    nicLocated_ = true;
    return currentNic_.data();
}

WLAN_Ip_Address_Info Session::CurrentIpDetail()
{
    const monitor::NicEntryPoints &nic = Nic();
    Adapter();
    const LentConnection lent(useConnection_, connection_.Fd());
    monitor::IpDetailSource source;
    if (nic.NIC_GetNicIPAddressDetail)
        source.detail = [&nic](const uint8_t *address, WLAN_Ip_Address_Info &record) {
            nic.NIC_GetNicIPAddressDetail(address, &record);
        };
    if (nic.NIC_GetDHCPStatusfor9x)
        source.dhcpStatus9x = [&nic](const char *name, int32_t &dhcp) { nic.NIC_GetDHCPStatusfor9x(name, &dhcp); };
    // The MAC address read at the open; the card list only where the family needs it.
    const uint8_t *entry = monitor::IpDetailNeedsNicEntry(state.winVersion) ? CurrentNic() : nullptr;
    return monitor::ReadIpDetail(source, mac, state.winVersion, entry);
}

int Session::EncryptionLevel()
{
    const monitor::AdapterEntryPoints &api = Adapter();
    // The callback offers the WEP level from the driver's stored settings, or nothing when they
    // cannot be read.
    return monitor::link::LinkEncryptionLevel(device, monitor::ReadDriverValue, [&api]() -> std::optional<int> {
        WLAN_Profile profile{};
        if (!api.WLAN_Read_Setting_From_DriverRegistry(&profile))
            return std::nullopt;
        return profile.Wep.EncryptionLevel;
    });
}

} // namespace wlanctl
