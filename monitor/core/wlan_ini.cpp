/*
 * Reads the default profile values, the notification switch and the accepted adapter identifiers
 * through SimpleIni. Each function loads the file anew, so an edit counts from the next call. A
 * file that cannot be loaded behaves like one without the section or key asked for.
 */
#include "core/wlan_ini.h"

#define SI_NO_CONVERSION // narrow text only
#include <SimpleIni.h>

#include <cctype>

namespace monitor {
namespace {

// Windows profile-file semantics: names without case, values trimmed.
struct ProfileFile {
    CSimpleIniA ini{false, false, false}; // CSimpleIniA compares names without case
    bool loaded = false;
    explicit ProfileFile(const std::string &path) { loaded = ini.LoadFile(path.c_str()) >= 0; }
    // GetSectionSize() gives -1 for a missing section, so a section without keys still counts as
    // present.
    bool hasSection(const char *section) const { return loaded && ini.GetSectionSize(section) >= 0; }
    bool hasKey(const char *section, const char *key) const
    {
        return loaded && ini.GetValue(section, key, nullptr) != nullptr;
    }
    int integer(const char *section, const char *key, int fallback) const
    {
        return static_cast<int>(ini.GetLongValue(section, key, fallback));
    }
};

bool IsUpperCasePrefix(const std::string &prefix, const std::string &text)
{
    if (prefix.size() > text.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(prefix[i])) !=
            std::toupper(static_cast<unsigned char>(text[i])))
            return false;
    return true;
}

} // namespace

bool ReadDefaultSetting(const std::string &configPath, MonitorState &state)
{
    const ProfileFile file(configPath);
    const char *section = "DefaultSetting";
    if (!file.hasSection(section))
        return false;
    // The masks keep the low 8 or 16 bits: a DefaultMode of 257 is stored as 1.
    state.DefaultMode = file.integer(section, "DefaultMode", 0) & 0xFF;
    state.DefaultChannel = file.integer(section, "DefaultChannel", 6);
    state.NetBand = file.integer(section, "NetBand", 15) & 0xFFFF;
    // An absent First reads as 0, so the status poll then skips its first-run steps.
    state.First = file.integer(section, "First", 0);
    state.DefaultSSID = file.ini.GetValue(section, "DefaultSSID", "");
    state.defaultIp = {"0.0.0.0", "255.255.255.0", "0.0.0.0", "0.0.0.0", "0.0.0.0", 1};
    return true;
}

bool ReadNotifySetting(const std::string &configPath)
{
    return ProfileFile(configPath).integer("Monitor", "Notify", 1) != 0;
}

bool MatchDeviceId(const std::string &configPath, const std::string &identifier)
{
    if (identifier.empty())
        return true;
    const ProfileFile file(configPath);
    const char *section = "DeviceID";
    if (!file.hasSection(section))
        return true;
    // The search ends at the first missing number: with only ID1 and ID3 in the file, ID3 is not
    // looked at.
    for (int n = 1;; ++n) {
        const std::string key = "ID" + std::to_string(n);
        if (!file.hasKey(section, key.c_str()))
            return false;
        if (IsUpperCasePrefix(file.ini.GetValue(section, key.c_str(), ""), identifier))
            return true;
    }
}

} // namespace monitor
