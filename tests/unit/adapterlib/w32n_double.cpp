/*
 * Exported C functions forward adapter calls to one shared object, which tests script beforehand
 * and inspect afterwards; the platform questions go to the emulated Windows instead. A single
 * request is logged and then answered, while a batch is only counted and its items are answered
 * without entering the request log. Both paths meet in answerRequest, which checks the handle,
 * then the pending failures, then the scripted answer. Cards must be inserted before an open can
 * succeed, and requests need a handle that is still open.
 */
#include "w32n_double.h"

#include <algorithm>
#include <cstring>

#include "emulated_windows.h"
#include "w32n50.h"

namespace testdouble {

W32nDouble &W32nDouble::instance()
{
    // Never destroyed: the library may still close its handle while unloading.
    static W32nDouble *const the = new W32nDouble;
    return *the;
}

// Assigns into the existing object, so references from instance() stay valid. Numbering restarts
// at 100, so no handle may be carried across a reset.
void W32nDouble::reset() { *this = W32nDouble{}; }

void W32nDouble::answerU32(uint32_t oid, uint32_t value) { answer(oid, Answer{U32Bytes(value)}); }

std::vector<uint32_t> W32nDouble::requestOids() const
{
    std::vector<uint32_t> oids;
    for (const LoggedRequest &r : requests_)
        oids.push_back(r.oid);
    return oids;
}

// Clears the logs only: answers, cards, open handles, pending failures and the batch count
// survive.
void W32nDouble::clearLog()
{
    requests_.clear();
    openCalls_.clear();
    registryInfoCalls_.clear();
}

uint32_t W32nDouble::getAdapterRegistryInfo(const char *subkey, void *info)
{
    registryInfoCalls_.push_back(subkey);
    std::memset(info, 0, W32N_REGINFO_SIZE);
    RegistryInfo ri;
    ri.deviceName = subkey; // by default the device is named after its subkey
    // A scripted entry replaces the default as a whole, so its device name is empty unless the
    // test sets one.
    if (auto it = registryInfo_.find(subkey); it != registryInfo_.end())
        ri = it->second;
    char *texts = static_cast<char *>(info);
    const std::string *fields[3] = {&ri.description, &ri.adapterInfo, &ri.deviceName};
    // Each text has a fixed-width slot. Copying at most one byte less than the slot keeps the zero
    // from the memset as terminator, so longer texts are cut.
    for (int i = 0; i < 3; ++i)
        std::memcpy(texts + i * W32N_REGINFO_TEXT, fields[i]->c_str(),
                    std::min<size_t>(fields[i]->size(), W32N_REGINFO_TEXT - 1));
    return ri.result;
}

int32_t W32nDouble::open(const char *openName)
{
    // Logged before the card check, so failed attempts show up too.
    openCalls_.push_back(openName);
    if (cards_.count(openName) == 0)
        return -1;
    const int32_t handle = nextHandle_++;
    openHandles_.insert(handle);
    return handle;
}

// Returns 1 only for a handle that was open; closing it a second time gives 0.
int W32nDouble::close(int32_t handle) { return openHandles_.erase(handle) == 1 ? 1 : 0; }

uint32_t W32nDouble::request(int32_t handle, void *block, int)
{
    const auto *r = static_cast<const W32N_REQUEST *>(block);
    const auto *buffer = static_cast<const uint8_t *>(r->InformationBuffer);
    // Logged before answering, so failing and stale-handle requests are recorded as well. A null
    // buffer gives empty bytes, while the length keeps what the caller stated.
    requests_.push_back(
        LoggedRequest{r->RequestType, r->Oid, r->InformationBufferLength,
                      std::vector<uint8_t>(buffer, buffer + (buffer ? r->InformationBufferLength : 0))});
    return answerRequest(handle, block);
}

uint32_t W32nDouble::requestBatch(int32_t handle, void *requests, uint32_t count, uint32_t *results)
{
    if (!batchesAllowed_)
        return 50;
    ++batchCount_;
    auto *run = static_cast<W32N_REQUEST *>(requests);
    // A failing item does not stop the run. Pending failures are used up per item: with two
    // pending, a run of three fails its first two and the call still returns 0.
    for (uint32_t i = 0; i < count; ++i)
        results[i] = answerRequest(handle, &run[i]);
    return 0;
}

uint32_t W32nDouble::answerRequest(int32_t handle, void *block)
{
    auto *r = static_cast<W32N_REQUEST *>(block);
    // Checked first, so a request on a closed handle does not use up a pending failure.
    if (openHandles_.count(handle) == 0)
        return 1; // stale handle
    if (failNext_ > 0) {
        --failNext_;
        return 1;
    }
    auto it = answers_.find(r->Oid);
    if (r->RequestType == W32N_REQUEST_SET) {
        if (it != answers_.end() && it->second.fail)
            return 1;
        r->BytesWrittenOrRead = r->InformationBufferLength;
        return 0;
    }
    if (it == answers_.end() || it->second.fail)
        return 1;
    const Answer &a = it->second;
    // Nothing is copied when the answer does not fit; the caller learns the needed size and can
    // ask again.
    if (a.data.size() > r->InformationBufferLength) {
        r->BytesNeeded = static_cast<uint32_t>(a.data.size());
        return 122; // ERROR_INSUFFICIENT_BUFFER
    }
    std::memcpy(r->InformationBuffer, a.data.data(), a.data.size());
    // A scripted count of 0 or more is reported in place of the real one, so a test can let the
    // driver claim fewer or more bytes than were copied.
    r->BytesWrittenOrRead =
        a.bytesWritten >= 0 ? static_cast<uint32_t>(a.bytesWritten) : static_cast<uint32_t>(a.data.size());
    return 0;
}

// Bytes in the host's order: on a little-endian machine 0x02030A1B gives 1B 0A 03 02.
std::vector<uint8_t> U32Bytes(uint32_t value)
{
    std::vector<uint8_t> bytes(4);
    std::memcpy(bytes.data(), &value, 4);
    return bytes;
}

} // namespace testdouble

using testdouble::W32nDouble;

extern "C" {

__attribute__((visibility("default"))) int W32N_IsWindowsNT(void) { return win32::IsWindowsNT() ? 1 : 0; }

__attribute__((visibility("default"))) uint32_t W32N_OSGetPlatformVersion(int which)
{
    return which == 2 ? win32::GetVersionEx().major : 0;
}

__attribute__((visibility("default"))) uint32_t W32N_GetAdapterRegistryInfo(const char *subkey, void *info)
{
    return W32nDouble::instance().getAdapterRegistryInfo(subkey, info);
}

__attribute__((visibility("default"))) int32_t W32N_OpenAdapterA(const char *openName)
{
    return W32nDouble::instance().open(openName);
}

__attribute__((visibility("default"))) int W32N_CloseAdapter(int32_t handle)
{
    return W32nDouble::instance().close(handle);
}

// The overlapped argument is ignored; the request is complete when the call returns.
__attribute__((visibility("default"))) uint32_t W32N_MakeNdisRequest(int32_t handle, W32N_REQUEST *request,
                                                                     W32N_OVERLAPPED *, int wait)
{
    return W32nDouble::instance().request(handle, request, wait);
}

__attribute__((visibility("default"))) uint32_t W32N_MakeNdisRequests(int32_t handle, W32N_REQUEST *requests,
                                                                      uint32_t count, uint32_t *results)
{
    return W32nDouble::instance().requestBatch(handle, requests, count, results);
}

} // extern "C"
