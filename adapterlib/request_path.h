// The one path every driver request takes: reopen by the stored open name when the
// handle is closed, send, and close the handle when the request fails.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace taminab {

// NDIS query; on success *bytesWritten (when given) receives the driver's count. When
// the buffer is too short, *bytesNeeded (when given) receives the size the driver asks
// for, and the handle stays open.
bool Query(uint32_t oid, void *buffer, uint32_t length, uint32_t *bytesWritten = nullptr,
           uint32_t *bytesNeeded = nullptr);
// NDIS set; the driver only reads the buffer.
bool Set(uint32_t oid, const void *buffer, uint32_t length);

// Asks the driver a run of queries in one exchange. While it lives, the first Query
// with the same OID and length takes its answer from there instead of asking again;
// the first failed answer taken ends the read-ahead, so a run behaves exactly like
// the queries made one by one (a failure does to the handle what it does alone, and
// what follows asks the driver anew).
class ReadAhead {
public:
    struct Entry {
        uint32_t oid;
        uint32_t length;
    };
    explicit ReadAhead(std::initializer_list<Entry> queries);
    ~ReadAhead();
    ReadAhead(const ReadAhead &) = delete;
    ReadAhead &operator=(const ReadAhead &) = delete;
};

// Little helpers for the many 4-byte requests.
bool QueryU32(uint32_t oid, uint32_t *value);
bool SetU32(uint32_t oid, uint32_t value);

} // namespace taminab
