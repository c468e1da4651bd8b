/*
 * Reads the key setting at the session's configPath; an error is only printed as a warning, and
 * the key returned with it is still used.
 */
#include "profile_file_key.h"

#include <iostream>

namespace wlanctl {

monitor::ProfileFileKey ProfileFileKey(const Session &session)
{
    const monitor::ProfileFileKeySetting setting = monitor::ReadProfileFileKey(session.state.configPath);
    if (!setting.error.empty())
        std::cerr << "wlanctl: " << setting.error << '\n';
    return setting.key;
}

} // namespace wlanctl
