// Whether a sound server is there to play through. The toolkit plays sounds through a
// PulseAudio server (PipeWire's stands in for one); asked without one, it only prints a
// warning. Without a server the monitor plays no sounds and says nothing.
#pragma once

#include <string>

namespace monitor {

// PULSE_SERVER names a server (it is taken at its word), or the user's server socket
// ($XDG_RUNTIME_DIR/pulse/native) or the system-wide one (/run/pulse/native) is there.
bool SoundServerPresent();

// The same rule for given values (an empty text stands for an unset variable).
bool SoundServerPresent(const std::string &pulseServer, const std::string &runtimeDir, const std::string &systemSocket);

} // namespace monitor
