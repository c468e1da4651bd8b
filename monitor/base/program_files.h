// Where the monitor finds its data and keeps the user's settings. The build folder is
// the program directory: WLAN.INI and Sound/ beside the program, used in place. An
// installed program (bin/qrx72db) finds its data in ../share/qrx72db/ and never writes
// there: the user's WLAN.INI is $XDG_CONFIG_HOME/qrx72db/WLAN.INI (else
// ~/.config/qrx72db/WLAN.INI), copied from the installed one on first start.
#pragma once

#include <string>

namespace monitor {

struct ProgramFiles {
    std::string dataDir;    // with its trailing "/": Sound/ and the default WLAN.INI
    std::string configPath; // the WLAN.INI the monitor reads and writes
    std::string problem;    // why the user's copy could not be made (the installed one is read)
};

// programDir with its trailing "/"; configHome: the user's configuration folder.
ProgramFiles LocateProgramFiles(const std::string &programDir, const std::string &configHome);

// $XDG_CONFIG_HOME when set to an absolute path, else $HOME/.config.
std::string UserConfigHome();

} // namespace monitor
