/*
 * Finds the adapter the library will drive by walking the subkeys of the network class key that
 * fits the running system. Each candidate passes through increasingly costly tests: its driver
 * values must exist, the configuration manager may have to confirm the device, and the opened card
 * must answer a probe query. The tests share the adapter object in the library state, so the
 * registry information has to be fetched before the open step takes the device name from it. The
 * first candidate to pass keeps its open handle and ends the search. A separate function derives
 * the hardware variant from the device identifier text.
 */
#include "adapter_search.h"

#include <strings.h>

#include <string>
#include <vector>

#include "library_state.h"
#include "oids.h"
#include "raw_registry_value.h"
#include "request_path.h"
#include "text_copy.h"
#include "w32n50.h"

namespace taminab {

namespace {

using wlanreg::Root;

constexpr size_t kSubkeyNameBuffer = 16; // names of 16 or more characters end the enumeration
constexpr size_t kSettingValueBuffer = 64;
constexpr size_t kProblemBuffer = 16;
constexpr const char *kDynEnumKey = "Config Manager\\Enum";
constexpr std::string_view kHardwareKeyPrefix = "HardWareKey";

// Sizes are compared first because strncasecmp gets only one length and the views need not end in
// a null byte.
bool EqualNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

std::string BaseKey()
{
    if (!W32N_IsWindowsNT())
        return "System\\CurrentControlSet\\Services\\Class\\Net";
    if (W32N_OSGetPlatformVersion(2) == 5)
        return "System\\CurrentControlSet\\Control\\Class\\{4D36E972-E325-11CE-BFC1-08002BE10318}";
    return "Software\\Microsoft\\Windows NT\\CurrentVersion\\NetworkCards";
}

// Only the presence of both values counts here; their contents are not examined.
bool HasDriverSettings(const std::string &keyPath)
{
    return ReadRawValue(Root::LocalMachine, keyPath, "MapRegisters", kSettingValueBuffer) &&
           ReadRawValue(Root::LocalMachine, keyPath, "NetBand", kSettingValueBuffer);
}

// The "Problem" verdict of the first configuration-manager entry whose hardware key
// names this device; no such entry counts as absent.
bool DeviceHasNoProblem(const std::string &matchingDeviceId)
{
    wlanreg::Store &store = wlanreg::Store::process();
    std::vector<std::string> entries;
    if (store.enumSubkeys(Root::DynData, kDynEnumKey, &entries) != wlanreg::ERROR_SUCCESS)
        return false;
    // The first matching entry settles the answer, whatever later entries say. Entries whose
    // values cannot be listed are passed over.
    for (const std::string &entry : entries) {
        const std::string entryKey = std::string(kDynEnumKey) + "\\" + entry;
        std::vector<wlanreg::Value> values;
        if (store.enumValues(Root::DynData, entryKey, &values) != wlanreg::ERROR_SUCCESS)
            continue;
        for (const wlanreg::Value &v : values) {
            const std::string_view name(v.name);
            const std::string_view data(reinterpret_cast<const char *>(v.data.data()), v.data.size());
            // Both tests are case-insensitive prefix matches, so the value name may go on after
            // the prefix and the data may carry more bytes after the identifier, such as a
            // terminator. The size checks come first so that a shorter text cannot match on a
            // part.
            if (name.size() < kHardwareKeyPrefix.size() ||
                !EqualNoCase(name.substr(0, kHardwareKeyPrefix.size()), kHardwareKeyPrefix) ||
                data.size() < matchingDeviceId.size() ||
                !EqualNoCase(data.substr(0, matchingDeviceId.size()), matchingDeviceId))
                continue;
            // Zeroed beforehand, so a value that exists but holds no bytes reads as an empty text.
            char problem[kProblemBuffer] = {};
            uint32_t size = sizeof problem;
            const long rc = store.queryValue(Root::DynData, entryKey, "Problem", nullptr, problem, &size);
            if (rc == wlanreg::ERROR_FILE_NOT_FOUND)
                return true; // no problem recorded
            // Only the first byte is judged: an empty text passes, while "1" or a failed read
            // rejects the device.
            return rc == wlanreg::ERROR_SUCCESS && problem[0] == '\0';
        }
    }
    return false;
}

// On systems without a reliable device tree view of their own, the card must be
// listed without a problem by the configuration manager.
bool PresenceCheck(const std::string &keyPath)
{
    // Early 9x builds with a nonzero minor version and NT 5 skip the lookup; the other kinds, such
    // as late 9x builds, go through it.
    const uint32_t kind = State().osKind;
    if (kind == kOs9xEarlyMinorN || kind == kOsNt5)
        return true;
    std::optional<std::string> matchingDeviceId =
        ReadRawText(Root::LocalMachine, keyPath, "MatchingDeviceId", WLAN_TEXT_LEN);
    return matchingDeviceId && DeviceHasNoProblem(*matchingDeviceId);
}

bool OpenAndProbe()
{
    CAdapter &a = State().adapter;
    // Relies on SearchAdapter having filled registryInfo for this same candidate. NT systems need
    // the "\Device\" prefix in front of the name.
    const std::string_view deviceName = FieldText(a.registryInfo[2]);
    const std::string openName = W32N_IsWindowsNT() ? "\\Device\\" + std::string(deviceName) : std::string(deviceName);
    CopyText(a.openName, openName);
    a.handle = W32N_OpenAdapterA(a.openName);
    if (a.handle == -1)
        return false;
    uint32_t probe = 0;
    uint32_t written = 0;
    // An answer of any other length also counts as a refusal, even when the query itself succeeds.
    if (Query(oid::kAdapterProbe, &probe, sizeof probe, &written) && written == sizeof probe)
        return true;
    // Not our card: a handle left open here would leak when the next candidate opens.
    CloseAdapterHandle();
    return false;
}

} // namespace

bool SearchAdapter()
{
    LibraryState &s = State();
    CAdapter &a = s.adapter;
    const std::string base = BaseKey();
    std::vector<std::string> subkeys;
    if (wlanreg::Store::process().enumSubkeys(Root::LocalMachine, base, &subkeys) != wlanreg::ERROR_SUCCESS)
        return false;

    for (const std::string &subkey : subkeys) {
        if (subkey.size() >= kSubkeyNameBuffer)
            break;
        // The result is looked at only after the candidate has been tried, so a nonzero value
        // makes this subkey the last one rather than skipping it.
        const uint32_t infoResult = W32N_GetAdapterRegistryInfo(subkey.c_str(), a.registryInfo);
        const std::string keyPath = base + "\\" + subkey;
        CopyText(a.keyPath, keyPath);
        if (HasDriverSettings(keyPath) && PresenceCheck(keyPath) && OpenAndProbe()) {
            if (std::optional<std::string> id =
                    ReadRawText(Root::LocalMachine, keyPath, "MatchingDeviceId", WLAN_TEXT_LEN))
                CopyText(s.matchingDeviceId, *id);
            CopyText(a.keyPath, keyPath);
            a.found = 1;
            return true;
        }
        if (infoResult != 0)
            break;
    }
    return false;
}

uint8_t HardwareVariantOf(std::string_view matchingDeviceId)
{
    // "PCI\VEN_1234&DEV_0013&SUBSYS_1" is cut to "VEN_1234&DEV_0013&SUBSYS_1" after the backslash,
    // then to "DEV_0013", which gives 4. Without a backslash, or without an ampersand after it,
    // the answer is 1.
    const size_t slash = matchingDeviceId.find('\\');
    if (slash == std::string_view::npos)
        return 1;
    const std::string_view afterSlash = matchingDeviceId.substr(slash + 1);
    const size_t amp = afterSlash.find('&');
    if (amp == std::string_view::npos)
        return 1;
    std::string_view devicePart = afterSlash.substr(amp + 1);
    // With no second ampersand, find returns npos and substr keeps the whole remainder.
    devicePart = devicePart.substr(0, devicePart.find('&'));
    const auto startsWith = [devicePart](std::string_view expected) {
        return devicePart.size() >= expected.size() && EqualNoCase(devicePart.substr(0, expected.size()), expected);
    };
    if (startsWith("dev_0013"))
        return 4;
    if (startsWith("dev_0012"))
        return 2;
    return 1;
}

} // namespace taminab
