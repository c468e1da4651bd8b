// Files a person names are read whole, but only when they are regular files within a
// limit: a device, a FIFO or a sparse giant is refused before it is read.
#pragma once

#include <cstddef>
#include <string>

namespace wlanfiles {

struct ReadResult {
    std::string text;
    std::string error; // empty: read; otherwise the cause ("is not a regular file")
};

enum class Links { Follow, Refuse };

// At most limit bytes of the regular file at path. Never throws and never blocks on a
// FIFO; the caller names the path in its message.
ReadResult ReadRegularFile(const std::string &path, size_t limit, Links links = Links::Follow);

// The system's text for an errno value.
std::string Cause(int error);

} // namespace wlanfiles
