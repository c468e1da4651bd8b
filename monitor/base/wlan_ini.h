// WLAN.INI: the default-profile values, the accepted adapter identifiers, the
// notification setting, and the first run's end written back.
#pragma once

#include <memory>
#include <string>

#include "rules/monitor_state.h"

namespace monitor {

struct WlanIniFile;

// WLAN.INI read once, for a program that asks it several things; each question answers as
// the function of the same name below.
class WlanIni {
public:
    explicit WlanIni(const std::string &configPath);
    ~WlanIni();
    bool ReadDefaultSetting(MonitorState &state) const;
    bool MatchDeviceId(const std::string &identifier) const;
    bool ReadNotifySetting() const;

private:
    std::unique_ptr<const WlanIniFile> file_;
};

// Reads section DefaultSetting into the state when the section exists (absent keys
// keep their start values, and the default IP texts are set); false otherwise.
bool ReadDefaultSetting(const std::string &configPath, MonitorState &state);

// True when WLAN.INI accepts the adapter identifier: an empty identifier, a file
// without section DeviceID, or an ID1, ID2, ... value (numbered without gaps) that is
// a case-insensitive prefix of it.
bool MatchDeviceId(const std::string &configPath, const std::string &identifier);

// Section Monitor, Notify: desktop notifications of link changes; on unless it is 0.
bool ReadNotifySetting(const std::string &configPath);

// The text with First=0 in section DefaultSetting (the section added when missing),
// every other line as it was.
std::string FirstRunDoneText(const std::string &text);
// Writes First=0 into section DefaultSetting of the file, changing no other line; the
// file is replaced in one step (wlan_ini_write.cpp, with the toolkit's file saving).
bool WriteFirstRunDone(const std::string &configPath);

} // namespace monitor
