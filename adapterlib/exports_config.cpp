// Configuration exports: the wireless configuration and the WEP keys.
#include <cstring>

#include "emulated_windows.h"
#include "export.h"
#include "library_state.h"
#include "oids.h"
#include "registry_values.h"
#include "request_path.h"
#include "version_lookup.h"

using namespace taminab;

namespace {

constexpr uint32_t kAuthAutoSwitch = 2;
constexpr uint32_t kTransmitKeyBit = 0x80000000u;

#pragma pack(push, 1)
struct SsidRequest {
    uint32_t length;
    uint8_t ssid[WLAN_SSID_MAX];
};

// The add-key request. Length counts 18 bytes beyond the key, so the buffer carries
// room past the longest key and the driver never reads outside it.
struct AddWepRequest {
    // For a 13-byte key, length is 31: 12 header bytes, 13 key bytes and 6 more from keyMaterial.
    uint32_t length;
    uint32_t keyIndex;
    uint32_t keyLength;
    uint8_t keyMaterial[WLAN_WEP_KEY_MAX + 6];
};
#pragma pack(pop)
static_assert(sizeof(SsidRequest) == 36, "SSID request");
static_assert(offsetof(AddWepRequest, keyMaterial) == 12, "add-key header");
static_assert(sizeof(AddWepRequest) == WLAN_WEP_KEY_MAX + 18, "add-key request holds its longest Length");

// Earlier keys stay in the buffer as the request is reused.
AddWepRequest g_addWep{};

// The whole 36-byte request is sent whatever the SSID length; only the length word tells how many
// bytes count, and it is capped at 32.
bool SendSsid(const WLAN_Info &config)
{
    SsidRequest request{};
    request.length = config.SSID_length > WLAN_SSID_MAX ? WLAN_SSID_MAX : config.SSID_length;
    std::memcpy(request.ssid, config.SSID, WLAN_SSID_MAX);
    return Set(oid::kSsid, &request, sizeof request);
}

void NormaliseConfig(WLAN_Info *config)
{
    if (config->OperatingModeID != WLAN_MODE_ADHOC && config->OperatingModeID != WLAN_MODE_INFRASTRUCTURE)
        config->OperatingModeID = WLAN_MODE_INFRASTRUCTURE;
    // Channels outside 36 to 64 become 52, and the rest are rounded down to a multiple of four: 11
    // gives 52, 38 gives 36, 64 stays.
    if (config->Channel < 36 || config->Channel > 64)
        config->Channel = 52;
    config->Channel = static_cast<uint8_t>(config->Channel & ~3u);
}

bool IsZero(const uint8_t *bytes, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        if (bytes[i] != 0)
            return false;
    return true;
}

// Only drivers from 2.3.27 on (each part by itself) take a preferred access point.
bool DriverTakesBssid(const WLAN_Version &version)
{
    return version.DriverMajor >= 2 && version.DriverMinor >= 3 && version.DriverRelease > 26;
}

// The copy has no bound of its own, so keyLength must not exceed WLAN_WEP_KEY_MAX. The driver's
// answer is not passed on.
void SendKey(uint32_t keyIndex, const uint8_t *key, uint32_t keyLength)
{
    g_addWep.length = keyLength + 18;
    g_addWep.keyIndex = keyIndex;
    g_addWep.keyLength = keyLength;
    std::memcpy(g_addWep.keyMaterial, key, keyLength);
    Set(oid::kAddWep, &g_addWep, g_addWep.length);
}

} // namespace

TAMINAB_EXPORT uint8_t WLAN_Set_Config(WLAN_Info *config)
{
    if (config == nullptr)
        return 0;
    LibraryState &s = State();
    s.lastConnectedTick = win32::GetTickCount();
    NormaliseConfig(config);
    // After a disconnect the same record joins again, so it goes out whole.
    if (!s.disconnected && std::memcmp(config, &s.lastConfig, sizeof *config) == 0)
        return 1;
    s.lastConfig = *config;
    s.disconnected = false;

    Set(oid::kDisassociate, nullptr, 0);
    SetU32(oid::kInfrastructureMode, config->OperatingModeID != 0 ? 1 : 0);
    SetU32(oid::kTurboSwitch, (config->NetBand & WLAN_BAND_A_TURBO) != 0 ? 1 : 0);
    if (config->OperatingModeID == WLAN_MODE_INFRASTRUCTURE) {
        WLAN_Version version{};
        ReadDriverVersion(&version);
        if (!IsZero(config->BSSID, sizeof config->BSSID) && DriverTakesBssid(version))
            Set(oid::kBssid, config->BSSID, sizeof config->BSSID);
    }
    return SendSsid(*config) ? 1 : 0;
}

TAMINAB_EXPORT uint8_t WLAN_Set_WEP_Config(const WLAN_Wep_Info *wep)
{
    if (wep == nullptr)
        return 0;
    LibraryState &s = State();
    s.lastConnectedTick = win32::GetTickCount();

    // A level with key length 0 sends no keys, but the authentication mode, WEP status and SSID
    // still follow.
    if (const auto keyLength = static_cast<uint32_t>(KeyLengthOfLevel(wep->EncryptionLevel)); keyLength != 0) {
        const uint8_t *keys[4] = {wep->WepKey1, wep->WepKey2, wep->WepKey3, wep->WepKey4};
        for (uint32_t i = 0; i < 4; ++i)
            SendKey(kTransmitKeyBit + i, keys[i], keyLength);
        // The last key sent becomes the transmit key.
        const uint32_t transmit = wep->WepKeyToUse;
        // The clamp keeps the array read in range: a WepKeyToUse of 4 or more takes the bytes of
        // the fourth key.
        SendKey(kTransmitKeyBit + transmit, keys[transmit > 3 ? 3 : transmit], keyLength);
    }
    SetU32(oid::kAuthenticationMode, kAuthAutoSwitch);
    // The sense is inverted: level 0 sends 1, any other level sends 0.
    SetU32(oid::kWepStatus, wep->EncryptionLevel == 0 ? 1 : 0);
    // Sent after the keys and modes, with the SSID of the last WLAN_Set_Config; before any such
    // call the stored length is 0.
    return SendSsid(s.lastConfig) ? 1 : 0;
}

TAMINAB_EXPORT uint8_t WLAN_Disconnect(void)
{
    // The driver leaves the network and joins none until it is configured again.
    LibraryState &s = State();
    s.disconnected = true;
    return Set(oid::kDisassociate, nullptr, 0) ? 1 : 0;
}
