// `wlandrv ctl …`: sends one command to the running daemon and prints its answer.
#pragma once

namespace wlandrv {

// argv: the words after "ctl". Returns the exit code (0 done, 1 failed, 2 usage).
int runCtlClient(int argc, char **argv);

} // namespace wlandrv
