// Waiting on the user-interface thread while its events keep being processed.
#pragma once

#include <cstdint>

namespace monitor {

// Waits until `milliseconds` have passed on the tick counter (unsigned difference,
// so a wrap of the counter does not matter), processing pending events on every turn.
void PumpDelay(uint32_t milliseconds);

// The pump the emulated Windows calls to process pending window messages.
void ProcessPendingMessages();

// While it lives, the emulated Windows processes the toolkit's events where it waits
// (the adapter library's survey wait among them), as the running program does.
class LibraryMessagePump {
public:
    LibraryMessagePump();
    ~LibraryMessagePump();
    LibraryMessagePump(const LibraryMessagePump &) = delete;
    LibraryMessagePump &operator=(const LibraryMessagePump &) = delete;
};

} // namespace monitor
