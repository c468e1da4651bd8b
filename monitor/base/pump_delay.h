// The one place the monitor waits while its events keep being processed: the adapter
// library's waits (the survey's scan wait), as the running program makes them.
#pragma once

namespace monitor {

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
