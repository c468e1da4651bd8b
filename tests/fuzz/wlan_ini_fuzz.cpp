// WLAN.INI as the monitor reads it: the default profile, the accepted adapter
// identifiers, the probe addresses and the profile-file key.
#include <cstdint>
#include <string>

#include "rules/monitor_state.h"
#include "link/probe.h"
#include "base/wlan_ini.h"
#include "fuzz_support.h"
#include "rules/profile_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string path = fuzzsupport::WriteInput("WLAN.INI", data, size);
    monitor::MonitorState state;
    monitor::ReadDefaultSetting(path, state);
    monitor::MatchDeviceId(path, "PCI\\VEN_1A2B&DEV_0013&SUBSYS_00011A2B");
    monitor::ReadProbeAddresses(path);
    monitor::ReadProfileFileKey(path);
    return 0;
}
