/*
 * Reports the version of the adapter's driver as numbers, next to the library's own fixed ones.
 * ReadDriverVersion turns registry values into the path of the driver file and picks one source by
 * it: a regular file is read through its version resource, and with no such file the driver is
 * asked by query. The sources are not tried in turn, so a file without readable version text means
 * failure with zero driver parts. The exported call turns the outcome into 0 or 1.
 */
#include "version_lookup.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "emulated_windows.h"
#include "export.h"
#include "library_state.h"
#include "oids.h"
#include "registry_settings.h"
#include "request_path.h"
#include "version_resource.h"

namespace taminab {

namespace {

constexpr uint16_t kLibraryMajor = 1;
constexpr uint16_t kLibraryBuild = 789;
// Code page of the fallback string table: the Unicode table files usually carry.
constexpr uint16_t kFallbackCodePage = 0x04B0;

std::string ReadText(const std::string &keyPath, const std::string &name)
{
    std::string text;
    ReadRegistryText(keyPath, name, &text);
    return text;
}

// Where the adapter's driver file lies, as a registry-style path below the Windows directory.
std::string DriverFileRegistryPath()
{
    // The two NT kinds name a service below the adapter key, and that service's own key holds the
    // path. The other kinds keep a bare file name under the adapter key, so the directory is put
    // in front here.
    const std::string adapterKey = AdapterKeyPath();
    const uint32_t kind = CurrentOsKind();
    if (kind == kOsNtNot5 || kind == kOsNt5) {
        const std::string service = ReadText(adapterKey + "\\Ndi", "Service");
        return ReadText("System\\CurrentControlSet\\Services\\" + service, "ImagePath");
    }
    return "system\\" + ReadText(adapterKey, "DeviceVxDs");
}

// Leading decimal digits after optional blanks; anything else gives 0.
uint32_t DecimalPart(std::string_view part)
{
    // For an empty or all-blank part the search gives npos, which is not below the size, so the
    // loop never runs and the value stays 0.
    size_t i = part.find_first_not_of(" \t");
    uint32_t value = 0;
    for (; i < part.size() && part[i] >= '0' && part[i] <= '9'; ++i)
        value = value * 10 + static_cast<uint32_t>(part[i] - '0');
    return value;
}

// "a.b.c.rest": the first three parts in 8 bits, the rest in 16; a missing part is 0.
void ParseVersionText(std::string_view text, WLAN_Version *version)
{
    uint32_t parts[4] = {};
    for (int i = 0; i < 3; ++i) {
        const size_t dot = text.find('.');
        if (dot == std::string_view::npos) {
            parts[i] = DecimalPart(text);
            text = {};
            break;
        }
        parts[i] = DecimalPart(text.substr(0, dot));
        text.remove_prefix(dot + 1);
        if (i == 2)
            parts[3] = DecimalPart(text);
    }
    // The casts keep the low bits, so a first part of 300 is stored as 44.
    version->DriverMajor = static_cast<uint8_t>(parts[0]);
    version->DriverMinor = static_cast<uint8_t>(parts[1]);
    version->DriverRelease = static_cast<uint8_t>(parts[2]);
    version->DriverBuild = static_cast<uint16_t>(parts[3]);
}

bool VersionFromFile(const std::string &path, WLAN_Version *version)
{
    win32::VersionResource resource;
    if (!win32::GetFileVersionInfo(path, &resource))
        return false;
    const void *data = nullptr;
    uint32_t length = 0;
    uint16_t language = win32::GetUserDefaultLangID();
    uint16_t codePage = kFallbackCodePage;
    // The four bytes are a 16-bit language followed by a 16-bit code page. With a block of another
    // length the default language and the fallback code page stay in use.
    if (win32::VerQueryValue(resource, "\\VarFileInfo\\Translation", &data, &length) && length == 4) {
        std::memcpy(&language, data, 2);
        std::memcpy(&codePage, static_cast<const uint8_t *>(data) + 2, 2);
    }
    // Language 0x0409 with code page 0x04B0 selects the table 040904B0. The finished name has 36
    // characters, well within the buffer.
    char subBlock[64];
    std::snprintf(subBlock, sizeof subBlock, "\\StringFileInfo\\%04X%04X\\FileVersion", language, codePage);
    if (!win32::VerQueryValue(resource, subBlock, &data, &length) || length == 0)
        return false;
    // The length bounds the scan, so text without a terminator is not read past its end.
    const char *text = static_cast<const char *>(data);
    ParseVersionText(std::string_view(text, strnlen(text, length)), version);
    return true;
}

bool VersionFromDriver(WLAN_Version *version)
{
    // The number holds one part per byte, highest first: 0x01020304 gives 1, 2, 3 and build 4. A
    // build from here is thus at most 255, while one from the file's text can use all 16 bits.
    uint32_t v = 0;
    const bool ok = QueryU32(oid::kVendorDriverVersion, &v);
    if (!ok)
        v = 0;
    version->DriverMajor = static_cast<uint8_t>(v >> 24);
    version->DriverMinor = static_cast<uint8_t>(v >> 16);
    version->DriverRelease = static_cast<uint8_t>(v >> 8);
    version->DriverBuild = static_cast<uint16_t>(v & 0xFF);
    return ok;
}

} // namespace

bool ReadDriverVersion(WLAN_Version *version)
{
    *version = WLAN_Version{};
    const std::string path = win32::WindowsPath(DriverFileRegistryPath());
    // With an error code the file test does not throw; a path that cannot be examined counts as no
    // regular file and leads to the driver query.
    std::error_code error;
    const bool ok =
        std::filesystem::is_regular_file(path, error) ? VersionFromFile(path, version) : VersionFromDriver(version);
    // Set whether or not the driver parts were read, so a caller told of failure still finds the
    // library's version.
    version->LibraryMajor = kLibraryMajor;
    version->LibraryMinor = 0;
    version->LibraryRelease = 0;
    version->LibraryBuild = kLibraryBuild;
    return ok;
}

} // namespace taminab

TAMINAB_EXPORT uint8_t WLAN_Get_Version_Info(WLAN_Version *version)
{
    return version != nullptr && taminab::ReadDriverVersion(version) ? 1 : 0;
}
