#include "request_path.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "library_state.h"
#include "w32n50.h"

namespace taminab {

namespace {

struct Answer {
    uint32_t oid;
    uint32_t length;
    uint32_t result;
    uint32_t bytesWritten;
    uint32_t bytesNeeded;
    std::vector<uint8_t> data;
    bool taken;
};
// The answers of the live read-ahead (the library is called from one thread at a time).
std::vector<Answer> readAhead;

bool EnsureOpen(CAdapter &a)
{
    if (a.handle == -1) {
        // Before any search the open name is empty: it names no card, so the driver
        // is not asked at all.
        if (a.openName[0] == '\0')
            return false;
        a.handle = W32N_OpenAdapterA(a.openName);
    }
    return a.handle != -1;
}

void DropHandle(CAdapter &a)
{
    W32N_CloseAdapter(a.handle);
    a.handle = -1;
}

// A query answered by the read-ahead: nullptr when it has none for it.
Answer *TakeAnswer(uint32_t oid, uint32_t length)
{
    for (Answer &answer : readAhead)
        if (!answer.taken && answer.oid == oid && answer.length == length) {
            answer.taken = true;
            return &answer;
        }
    return nullptr;
}

// What a failed request says about the handle: a buffer too short says nothing against
// it; anything else (card removed or restarted) drops it, and the next request reopens.
bool Failed(CAdapter &a, uint32_t length, uint32_t needed, uint32_t *bytesNeeded)
{
    if (needed > length) {
        if (bytesNeeded != nullptr)
            *bytesNeeded = needed;
        return false;
    }
    DropHandle(a);
    return false;
}

bool SendRequest(uint8_t type, uint32_t oid, void *buffer, uint32_t length, uint32_t *bytesWritten,
                 uint32_t *bytesNeeded)
{
    CAdapter &a = State().adapter;
    if (type == W32N_REQUEST_QUERY) {
        if (const Answer *answer = TakeAnswer(oid, length)) {
            if (answer->result != 0) {
                const uint32_t needed = answer->bytesNeeded;
                readAhead.clear();
                return Failed(a, length, needed, bytesNeeded);
            }
            std::memcpy(buffer, answer->data.data(), std::min(answer->bytesWritten, length));
            if (bytesWritten != nullptr)
                *bytesWritten = answer->bytesWritten;
            return true;
        }
    }
    if (!EnsureOpen(a))
        return false;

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
    return Failed(a, length, a.request.BytesNeeded, bytesNeeded);
}

} // namespace

ReadAhead::ReadAhead(std::initializer_list<Entry> queries)
{
    readAhead.clear();
    CAdapter &a = State().adapter;
    if (queries.size() > W32N_MAX_BATCH || !EnsureOpen(a))
        return;
    std::vector<Answer> answers;
    std::vector<W32N_REQUEST> requests(queries.size());
    for (const Entry &query : queries)
        answers.push_back(Answer{query.oid, query.length, 0, 0, 0, std::vector<uint8_t>(query.length), false});
    for (size_t i = 0; i < answers.size(); ++i) {
        requests[i].RequestType = W32N_REQUEST_QUERY;
        requests[i].Oid = answers[i].oid;
        requests[i].InformationBuffer = answers[i].data.data();
        requests[i].InformationBufferLength = answers[i].length;
    }
    std::vector<uint32_t> results(answers.size());
    // Without the exchange every query goes to the driver on its own, as before.
    if (W32N_MakeNdisRequests(a.handle, requests.data(), static_cast<uint32_t>(requests.size()), results.data()) != 0)
        return;
    for (size_t i = 0; i < answers.size(); ++i) {
        answers[i].result = results[i];
        answers[i].bytesWritten = requests[i].BytesWrittenOrRead;
        answers[i].bytesNeeded = requests[i].BytesNeeded;
    }
    readAhead = std::move(answers);
}

ReadAhead::~ReadAhead() { readAhead.clear(); }

bool Query(uint32_t oid, void *buffer, uint32_t length, uint32_t *bytesWritten, uint32_t *bytesNeeded)
{
    return SendRequest(W32N_REQUEST_QUERY, oid, buffer, length, bytesWritten, bytesNeeded);
}

bool Set(uint32_t oid, const void *buffer, uint32_t length)
{
    return SendRequest(W32N_REQUEST_SET, oid, const_cast<void *>(buffer), length, nullptr, nullptr);
}

bool QueryU32(uint32_t oid, uint32_t *value) { return Query(oid, value, sizeof *value); }

bool SetU32(uint32_t oid, uint32_t value) { return Set(oid, &value, sizeof value); }

} // namespace taminab
