// wlanctl profile add: the profile wizard's record from the command line.
#pragma once

#include "commands.h"

namespace wlanctl {

Document AddProfile(const CommandLine &line, Session &session);

} // namespace wlanctl
