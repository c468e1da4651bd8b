// Waiting on the user-interface thread while its events keep being processed.
#pragma once

#include <cstdint>

namespace monitor {

// Waits until `milliseconds` have passed on the tick counter (unsigned difference,
// so a wrap of the counter does not matter), processing pending events on every turn.
void PumpDelay(uint32_t milliseconds);

// The pump the emulated Windows calls to process pending window messages.
void ProcessPendingMessages();

} // namespace monitor
