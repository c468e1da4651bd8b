// A file written in one step: the text goes into a new file of mode 0600 beside the target,
// which then takes the target's name. An existing file stays whole until the new one is
// complete, a symbolic link at the target is replaced rather than followed, and only a
// regular file (or nothing) is ever replaced.
#pragma once

#include <string>
#include <string_view>

namespace wlanfiles {

// "" when done; otherwise the cause, and the target is as it was.
std::string ReplaceFile(const std::string &path, std::string_view text);

// "" when the path names nothing, a regular file or a symbolic link (which ReplaceFile
// replaces); otherwise why it cannot be replaced.
std::string ReplaceableTarget(const std::string &path);

} // namespace wlanfiles
