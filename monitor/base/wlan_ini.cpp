#include "base/wlan_ini.h"

#define SI_NO_CONVERSION // narrow text only
#include <SimpleIni.h>

#include <algorithm>
#include <cctype>
#include <string_view>

namespace monitor {

// Windows profile-file semantics: names without case, values trimmed.
struct WlanIniFile {
    CSimpleIniA ini{false, false, false}; // CSimpleIniA compares names without case
    bool loaded = false;
    explicit WlanIniFile(const std::string &path) { loaded = ini.LoadFile(path.c_str()) >= 0; }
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

namespace {

// An empty prefix matches every text. The casts matter because toupper is undefined for negative
// char values.
bool IsUpperCasePrefix(const std::string &prefix, const std::string &text)
{
    if (prefix.size() > text.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(prefix[i])) != std::toupper(static_cast<unsigned char>(text[i])))
            return false;
    return true;
}

std::string Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
}

bool SameName(const std::string &a, std::string_view b)
{
    return a.size() == b.size() && IsUpperCasePrefix(a, std::string(b));
}

} // namespace

WlanIni::WlanIni(const std::string &configPath)
    : file_(std::make_unique<const WlanIniFile>(configPath))
{
}

WlanIni::~WlanIni() = default;

bool WlanIni::ReadDefaultSetting(MonitorState &state) const
{
    const WlanIniFile &file = *file_;
    const char *section = "DefaultSetting";
    if (!file.hasSection(section))
        return false;
    state.DefaultMode = file.integer(section, "DefaultMode", 0) & 0xFF;
    state.DefaultChannel = file.integer(section, "DefaultChannel", 6);
    state.NetBand = file.integer(section, "NetBand", 15) & 0xFFFF;
    state.First = file.integer(section, "First", 0);
    state.DefaultSSID = file.ini.GetValue(section, "DefaultSSID", "");
    state.defaultIp = {"0.0.0.0", "255.255.255.0", "0.0.0.0", "0.0.0.0", "0.0.0.0", 1};
    return true;
}

bool WlanIni::ReadNotifySetting() const { return file_->integer("Monitor", "Notify", 1) != 0; }

bool WlanIni::MatchDeviceId(const std::string &identifier) const
{
    if (identifier.empty())
        return true;
    const WlanIniFile &file = *file_;
    const char *section = "DeviceID";
    if (!file.hasSection(section))
        return true;
    for (int n = 1;; ++n) {
        const std::string key = "ID" + std::to_string(n);
        if (!file.hasKey(section, key.c_str()))
            return false;
        if (IsUpperCasePrefix(file.ini.GetValue(section, key.c_str(), ""), identifier))
            return true;
    }
}

bool ReadDefaultSetting(const std::string &configPath, MonitorState &state)
{
    return WlanIni(configPath).ReadDefaultSetting(state);
}

bool ReadNotifySetting(const std::string &configPath) { return WlanIni(configPath).ReadNotifySetting(); }

bool MatchDeviceId(const std::string &configPath, const std::string &identifier)
{
    // An empty identifier needs no file.
    return identifier.empty() || WlanIni(configPath).MatchDeviceId(identifier);
}

std::string FirstRunDoneText(const std::string &text)
{
    std::string result;
    bool inSection = false, written = false, sectionSeen = false;
    size_t pos = 0;
    auto flushInSection = [&] {
        if (inSection && !written) {
            result += "First=0\n";
            written = true;
        }
    };
    while (pos < text.size()) {
        // Without a further newline the line runs to the end of the text, and pos then passes the
        // size, which ends the loop.
        const size_t end = std::min(text.find('\n', pos), text.size());
        const std::string line = text.substr(pos, end - pos);
        const std::string trimmed = Trimmed(line);
        pos = end + 1;
        if (!trimmed.empty() && trimmed.front() == '[') {
            // A new header closes the section before it, so a missing First=0 must go in ahead of
            // this header.
            flushInSection();
            inSection = SameName(trimmed, "[DefaultSetting]");
            sectionSeen = sectionSeen || inSection;
        } else if (inSection && !written && !trimmed.empty() && trimmed.front() != ';') {
            const auto equals = line.find('=');
            if (equals != std::string::npos && SameName(Trimmed(line.substr(0, equals)), "First")) {
                // Keeps the text up to the equals sign and the line's carriage return: "First =
                // 1\r" becomes "First =0\r". Later First lines stay untouched because written is
                // set.
                result += line.substr(0, equals + 1) + "0" + (line.back() == '\r' ? "\r" : "") + "\n";
                written = true;
                continue;
            }
        }
        result += line + (end < text.size() ? "\n" : "");
    }
    // Closes an unfinished last line, so that text added below starts on its own line.
    if (!result.empty() && result.back() != '\n')
        result += '\n';
    // Covers DefaultSetting as the last section, where no further header triggers the insertion.
    flushInSection();
    if (!sectionSeen)
        result += "[DefaultSetting]\nFirst=0\n";
    return result;
}

} // namespace monitor
