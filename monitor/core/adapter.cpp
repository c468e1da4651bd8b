/*
 * Tests for an adapter in steps: bind the library, reopen the device, match its identifier, read a
 * first status. Events are processed in between, so handlers can run in the middle of the test.
 */
#include "core/adapter.h"

#include "core/pump_delay.h"
#include "core/wlan_ini.h"
#include "profiles/record_text_qt.h"
#include "rules/record_text.h"

namespace monitor {

Adapter::Adapter(MonitorState &state, std::vector<std::string> librarySearchFolders)
    : state_(state), library_(std::move(librarySearchFolders))
{
}

bool Adapter::WLAN_Exist()
{
    if (!library_.BindAdapterLibrary(kDeviceType))
        return false;
    const AdapterEntryPoints &lib = library_.entry();
    ProcessPendingMessages();
    bool result = false;
    // Looked at after the pump, since a handler run there may have begun the shutdown.
    if (!state_.closing) {
        lib.WLAN_Close_Adapter(); // release an adapter an earlier check left open
        PumpDelay(100);
        result = lib.WLAN_Open_Adapter(&device) != 0;
    }
    ProcessPendingMessages();
    if (showDescription)
        showDescription(ShownText(TextOfField(device.cDescription)));
    if (result) {
        PumpDelay(100);
        if (MatchDeviceId(state_.configPath, TextOfField(device.cMatchingDeviceId))) {
            state_.deviceType = kDeviceType;
            state_.adapterOpen = true;
            // The state is already marked open here, so a failed read returns false with the
            // adapter still open.
            result = lib.WLAN_Get_Info(&status) != 0;
        } else {
            // A refused adapter is closed again, before the state is marked open.
            lib.WLAN_Close_Adapter();
            result = false;
        }
    }
    ProcessPendingMessages();
    return result;
}

} // namespace monitor
