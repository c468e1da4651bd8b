// Runs wlanreg as a separate process against a given store file.
#pragma once

#include <string>
#include <vector>

struct WlanregResult {
    int exitCode;
    std::string out;
    std::string err;
};

// outFolder receives the captured output; storePath becomes WLAN_REGISTRY of the child.
WlanregResult runWlanreg(const std::vector<std::string> &args, const std::string &storePath,
                         const std::string &outFolder);
