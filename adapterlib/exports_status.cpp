// Status exports: link status, WEP state, radio, link speed, MAC address, custom OIDs
// and the driver state.
#include <cstring>
#include <string>

#include "byte_fields.h"
#include "emulated_windows.h"
#include "export.h"
#include "library_state.h"
#include "link_status.h"
#include "oids.h"
#include "registry_settings.h"
#include "request_path.h"

using namespace taminab;

namespace {
constexpr uint32_t kVendorStatusAnswerSize = 272;
}

// Builds the record from the vendor status block, the connect state and the link speed. The
// queries made on this path, including those in FillConnectedStatus and WLAN_Get_Link_Speed, use
// the OIDs and sizes listed in the ReadAhead object, so the two must be changed together.
TAMINAB_EXPORT uint8_t WLAN_Get_Info(WLAN_Info *status)
{
    if (status == nullptr)
        return 0;
    LibraryState &s = State();
    std::memset(status, 0, sizeof *status);
    // Taken before the driver is asked, so time spent in the queries does not count towards the
    // out-of-range limit.
    const uint32_t start = win32::GetTickCount();
    // Everything a status read may ask, in one exchange with the driver.
    const ReadAhead ahead({{oid::kVendorStatus, kVendorStatusAnswerSize},
                           {oid::kMediaConnectStatus, 4},
                           {oid::kTurboSwitch, 4},
                           {oid::kSupportedRates, kSupportedRatesSize},
                           {oid::kRssi, 4},
                           {oid::kSsid, kSsidAnswerSize},
                           {oid::kLinkSpeed, 4}});

    uint8_t answer[kVendorStatusAnswerSize] = {};
    // 272 bytes are requested but only the first 256 are kept. If the query fails, the shared
    // block keeps its earlier contents.
    bool ok = Query(oid::kVendorStatus, answer, sizeof answer);
    if (ok)
        std::memcpy(s.vendorStatus, answer, kVendorStatusSize);

    uint32_t connect = 0;
    // NDIS reports 0 for a connected medium. A connection turns ok to true even when the vendor
    // query failed, so the call gives up only when there is neither a vendor block nor a
    // connection.
    if (QueryU32(oid::kMediaConnectStatus, &connect) && connect == 0) {
        status->StationState = WLAN_STATION_STATE_READY;
        ok = true;
    } else {
        status->StationState = WLAN_STATION_STATE_SCANNING;
    }
    if (!ok)
        return 0;

    uint32_t turboSwitch = 0;
    const bool turbo = QueryU32(oid::kTurboSwitch, &turboSwitch) && turboSwitch == 1;

    if (status->StationState == WLAN_STATION_STATE_READY) {
        FillConnectedStatus(s.vendorStatus, turbo, status);
        // The unsigned subtraction in the branch below survives a wrap of the tick counter: from
        // 0xFFFFFF00 to 0x00000100 it gives 512 ms.
        s.lastConnectedTick = win32::GetTickCount();
    } else if (start - s.lastConnectedTick >= kOutOfRangeMs) {
        status->StationState = WLAN_STATION_STATE_OUT_OF_RANGE;
    }
    // Signal and quality are reported only for a connected infrastructure station; an ad hoc
    // station gets zeros even while connected.
    if (status->OperatingModeID != WLAN_MODE_INFRASTRUCTURE || status->StationState != WLAN_STATION_STATE_READY) {
        status->SignalStrength = 0;
        status->LinkQuality = 0;
    }

    const int32_t speed = WLAN_Get_Link_Speed();
    // A failed speed read returns -1, which appears here as 65535.
    status->LinkSpeed = static_cast<uint16_t>(speed);
    status->RateIndex = WLAN_RateCodeOfSpeed(speed);
    const uint32_t vendorStatus = ReadU32(s.vendorStatus, kVendorStatusWordOffset);
    status->VendorStatus = vendorStatus;
    status->VendorStatusCopy = vendorStatus;
    return 1;
}

TAMINAB_EXPORT uint8_t WLAN_Get_WEP_Info(WLAN_Wep_Info *wep)
{
    if (wep == nullptr)
        return 0;
    uint32_t privacy = 0;
    // The keys come from the adapter's registry key, not from the driver, and are read only when
    // the driver reports privacy as on. With privacy off the record is cleared; if the query
    // fails, the caller's contents stay.
    if (QueryU32(oid::kPrivacyState, &privacy)) {
        if (privacy != 0) {
            LibraryState &s = State();
            ReadWepSettings(AdapterKeyPath(), &s.wepCopy);
            *wep = s.wepCopy;
        } else {
            std::memset(wep, 0, sizeof *wep);
        }
    }
    wep->Reserved1 = 0;
    uint32_t mode = 0;
    if (!QueryU32(oid::kAuthenticationMode, &mode))
        return 0;
    // Only the low byte is compared, and only mode 1 counts as shared key; the mode 2 that
    // WLAN_Set_WEP_Config sends reads back as 0.
    wep->SharedKeyAuth = (mode & 0xFF) == 1 ? 1 : 0;
    return 1;
}

TAMINAB_EXPORT uint8_t WLAN_Set_Radio(const uint32_t *radio)
{
    if (radio == nullptr || !SetU32(oid::kRadioSwitch, *radio))
        return 0;
    // Stored only after the driver has accepted the switch. A failed registry write does not
    // change the result.
    WriteRegistryText(AdapterKeyPath(), "radioEnable", std::to_string(*radio));
    return 1;
}

TAMINAB_EXPORT uint8_t WLAN_Get_Radio(uint32_t *radio)
{
    return radio != nullptr && QueryU32(oid::kRadioSwitch, radio) ? 1 : 0;
}

TAMINAB_EXPORT int32_t WLAN_Get_Link_Speed(void)
{
    uint32_t speed = 0;
    uint32_t written = 0;
    // A short answer is treated like a failed query, so a partly filled number is never reported.
    if (!Query(oid::kLinkSpeed, &speed, sizeof speed, &written) || written != sizeof speed)
        return -1;
    // A reading of 540000 becomes 540, that is 54 Mbit/s.
    return static_cast<int32_t>(speed / 1000); // 100 bit/s to 100 kbit/s
}

TAMINAB_EXPORT uint8_t WLAN_Get_Mac_Info(uint8_t *mac6)
{
    // The caller must supply room for six bytes; the size is not passed in.
    return mac6 != nullptr && Query(oid::kCurrentAddress, mac6, 6) ? 1 : 0;
}

TAMINAB_EXPORT uint8_t WLAN_QueryCustomOID(uint32_t oid, void *buffer, int32_t length, uint32_t *bytesWritten)
{
    // A negative length or a missing buffer would let the driver write anywhere.
    if (length < 0 || (buffer == nullptr && length != 0))
        return 0;
    uint32_t written = 0;
    if (!Query(oid, buffer, static_cast<uint32_t>(length), &written))
        return 0;
    // The count is optional and stays untouched when the query fails.
    if (bytesWritten != nullptr)
        *bytesWritten = written;
    return 1;
}

TAMINAB_EXPORT uint8_t WLAN_SetCustomOID(uint32_t oid, void *buffer, int32_t length, void *)
{
    if (length < 0 || (buffer == nullptr && length != 0))
        return 0;
    return Set(oid, buffer, static_cast<uint32_t>(length)) ? 1 : 0;
}

TAMINAB_EXPORT uint32_t WLAN_Get_Driver_State(void)
{
    uint32_t state = 0;
    // 0 stands both for a failed query and for a driver state of 0.
    return QueryU32(oid::kDriverState, &state) ? state : 0;
}
