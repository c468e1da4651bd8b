#include "request_path.h"

#include "library_state.h"
#include "w32n50.h"

namespace taminab {

namespace {

bool SendRequest(uint8_t type, uint32_t oid, void *buffer, uint32_t length, uint32_t *bytesWritten,
                 uint32_t *bytesNeeded)
{
    CAdapter &a = State().adapter;
    if (a.handle == -1) {
        // Before any search the open name is empty: it names no card, so the driver
        // is not asked at all.
        if (a.openName[0] == '\0')
            return false;
        a.handle = W32N_OpenAdapterA(a.openName);
        if (a.handle == -1)
            return false;
    }

    // Requests wait for completion; there is no event to signal here.
    a.overlapped = W32N_OVERLAPPED{};
    a.request = W32N_REQUEST{};
    a.request.RequestType = type;
    a.request.Oid = oid;
    a.request.InformationBuffer = buffer;
    a.request.InformationBufferLength = length;

    if (W32N_MakeNdisRequest(a.handle, &a.request, &a.overlapped, 1) == 0) {
        if (bytesWritten != nullptr)
            *bytesWritten = a.request.BytesWrittenOrRead;
        return true;
    }
    // A buffer too short says nothing against the handle.
    if (a.request.BytesNeeded > length) {
        if (bytesNeeded != nullptr)
            *bytesNeeded = a.request.BytesNeeded;
        return false;
    }
    // A stale handle (card removed or restarted) is dropped; the next request reopens.
    W32N_CloseAdapter(a.handle);
    a.handle = -1;
    return false;
}

} // namespace

bool Query(uint32_t oid, void *buffer, uint32_t length, uint32_t *bytesWritten, uint32_t *bytesNeeded)
{
    return SendRequest(W32N_REQUEST_QUERY, oid, buffer, length, bytesWritten, bytesNeeded);
}

bool Set(uint32_t oid, const void *buffer, uint32_t length)
{
    return SendRequest(W32N_REQUEST_SET, oid, const_cast<void *>(buffer), length, nullptr, nullptr);
}

bool QueryU32(uint32_t oid, uint32_t *value)
{
    return Query(oid, value, sizeof *value);
}

bool SetU32(uint32_t oid, uint32_t value)
{
    return Set(oid, &value, sizeof value);
}

} // namespace taminab
