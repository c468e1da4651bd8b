// The NDIS access library: opens the simulated card through wlandrv and carries
// NDIS requests to it. Each open handle has its own connection, so a request on
// one handle never waits behind another's. Queries for the status the daemon
// publishes in its status page are read from there, without the connection.
#include "w32n50.h"

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unistd.h>

#include "emulated_windows.h"
#include "network_class_key.h"
#include "page_answers.h"
#include "protocol.h"
#include "registry_store.h"
#include "request_results.h"
#include "status_page.h"

namespace proto = wlandrv::proto;
using namespace w32n;

namespace {

struct OpenCard {
    int fd = -1;
    uint32_t cardId = 0;
    uint32_t generation = 0;
    std::shared_ptr<const proto::StatusPageView> page; // none: every request goes over fd
};

// Guards openCards and nextHandle. It is held for table work only, not during an exchange with the
// driver, which is why findCard hands out a copy of the entry.
std::mutex tableLock;
std::map<int32_t, OpenCard> openCards;
int32_t nextHandle = 0;

// Clears a request's out fields; non-zero when the request itself is invalid.
uint32_t clearAndCheck(W32N_REQUEST *request)
{
    // Cleared before the checks, so a refused request reports zero counts instead of those from
    // its last use.
    request->BytesWrittenOrRead = 0;
    request->BytesNeeded = 0;
    if (request->RequestType > W32N_REQUEST_SET)
        return kErrInvalidParameter;
    // A null buffer counts as length 0 whatever the length field says; encodeRequest and
    // decodeReply apply the same rule, and the three must agree.
    const uint32_t length = request->InformationBuffer ? request->InformationBufferLength : 0;
    if (length > proto::kMaxNdisBuffer)
        return kErrInvalidParameter;
    return 0;
}

bool findCard(int32_t handle, OpenCard *card)
{
    std::lock_guard<std::mutex> lock(tableLock);
    auto it = openCards.find(handle);
    if (it == openCards.end())
        return false;
    *card = it->second;
    return true;
}

// The NdisRequest payload: the header and the caller's buffer.
std::vector<uint8_t> encodeRequest(const OpenCard &card, const W32N_REQUEST &request)
{
    const uint32_t length = request.InformationBuffer ? request.InformationBufferLength : 0;
    std::vector<uint8_t> payload(sizeof(proto::NdisRequestHeader) + length);
    proto::NdisRequestHeader h{card.cardId, card.generation, request.RequestType, {0, 0, 0}, request.Oid, length};
    std::memcpy(payload.data(), &h, sizeof h);
    if (length)
        std::memcpy(payload.data() + sizeof h, request.InformationBuffer, length);
    return payload;
}

// Fills the request from the reply after its status; the request's result.
uint32_t decodeReply(W32N_REQUEST *request, proto::Status status, const uint8_t *rest, size_t size)
{
    proto::NdisReplyHeader r;
    if (size < sizeof r)
        return kErrInvalidHandle;
    std::memcpy(&r, rest, sizeof r);
    const size_t data = size - sizeof r;
    const uint32_t length = request->InformationBuffer ? request->InformationBufferLength : 0;
    // Only a query copies data back; extra bytes in the reply to a set are ignored. The copy does
    // not depend on the status. With a null buffer length is 0, so data of any size is refused
    // before the copy.
    if (request->RequestType == W32N_REQUEST_QUERY && data > 0) {
        if (data > length)
            return kErrGenFailure; // the driver never writes past the buffer
        std::memcpy(request->InformationBuffer, rest + sizeof r, data);
    }
    // Filled in for failed requests too, so a caller told that its buffer is too small can read
    // the driver's BytesNeeded.
    request->BytesWrittenOrRead = r.bytesWritten;
    request->BytesNeeded = r.bytesNeeded;
    return errorFor(status);
}

// Asks for the status page on a fresh connection. A daemon that does not know the
// request drops the connection: *fd is then a new one, without a page.
std::shared_ptr<const proto::StatusPageView> askStatusPage(int *fd)
{
    proto::Status status;
    std::vector<uint8_t> rest;
    int descriptor = -1;
    if (!proto::transactDescriptor(*fd, proto::Command::StatusPage, &status, &rest, &descriptor)) {
        close(*fd);
        *fd = proto::connectDriver();
        return nullptr;
    }
    std::shared_ptr<const proto::StatusPageView> page;
    proto::StatusPageReply reply{};
    if (status == proto::Status::Ok && rest.size() == sizeof reply) {
        std::memcpy(&reply, rest.data(), sizeof reply);
        if (reply.cbSize == sizeof reply && reply.version == proto::kStatusPageVersion &&
            reply.pageSize == proto::kStatusPageSize)
            page = proto::StatusPageView::map(descriptor);
    }
    if (descriptor >= 0)
        close(descriptor);
    return page;
}

// The page's answers for the card's requests, when it has every one of them.
bool readFromPage(const OpenCard &card, const W32N_REQUEST *requests, uint32_t count, proto::StatusBody *body)
{
    if (!card.page || !card.page->read(body))
        return false;
    for (uint32_t i = 0; i < count; ++i)
        if (!pageAnswers(*body, requests[i]))
            return false;
    return true;
}

} // namespace

extern "C" {

int W32N_IsWindowsNT(void) { return win32::IsWindowsNT() ? 1 : 0; }

uint32_t W32N_OSGetPlatformVersion(int which)
{
    const win32::OsVersion v = win32::GetVersionEx();
    switch (which) {
    case 1:
        return v.platformId;
    case 2:
        return v.major;
    case 3:
        return v.minor;
    case 4:
        return v.build;
    default:
        return 0;
    }
}

// Fills three fixed texts, at offsets 0, 260 and 520 of info, from the adapter's key. Once the
// arguments pass, only the existence of the key decides between success and ERROR_FILE_NOT_FOUND;
// a value that is absent or not text leaves its slot empty.
uint32_t W32N_GetAdapterRegistryInfo(const char *subkey, void *info)
{
    if (!subkey || !info)
        return wlanreg::ERROR_INVALID_PARAMETER;
    char *texts = static_cast<char *>(info);
    std::memset(texts, 0, W32N_REGINFO_SIZE);
    const std::string key = w32n::networkClassKey() + "\\" + subkey;
    auto &store = wlanreg::Store::process();
    if (store.keyExists(wlanreg::Root::LocalMachine, key) != wlanreg::ERROR_SUCCESS)
        return wlanreg::ERROR_FILE_NOT_FOUND;
    const char *names[3] = {"DriverDesc", "ProviderName", "NetCfgInstanceId"};
    for (int i = 0; i < 3; ++i) {
        wlanreg::Value v;
        if (store.queryValue(wlanreg::Root::LocalMachine, key, names[i], &v) != wlanreg::ERROR_SUCCESS)
            continue;
        if (v.type != wlanreg::REG_SZ && v.type != wlanreg::REG_EXPAND_SZ)
            continue;
        std::string text(v.data.begin(), v.data.end());
        // Cuts at the first zero byte; with none, find gives npos and the whole value is passed
        // on.
        proto::putText(texts + i * W32N_REGINFO_TEXT, W32N_REGINFO_TEXT, text.substr(0, text.find('\0')));
    }
    return 0;
}

int32_t W32N_OpenAdapterA(const char *openName)
{
    if (!openName || !*openName)
        return -1;
    proto::OpenRequest req{};
    proto::putText(req.name, openName);
    int fd = proto::connectDriver();
    if (fd < 0)
        return -1;
    std::shared_ptr<const proto::StatusPageView> page = askStatusPage(&fd);
    if (fd < 0)
        return -1;
    proto::Status status;
    std::vector<uint8_t> rest;
    proto::OpenReply reply{};
    if (!proto::transact(fd, proto::Command::OpenAdapter, &req, sizeof req, &status, &rest) ||
        status != proto::Status::Ok || rest.size() != sizeof reply) {
        close(fd);
        return -1;
    }
    std::memcpy(&reply, rest.data(), sizeof reply);
    std::lock_guard<std::mutex> lock(tableLock);
    const int32_t handle = nextHandle++;
    if (nextHandle < 0)
        nextHandle = 0;
    openCards[handle] = OpenCard{fd, reply.cardId, reply.generation, std::move(page)};
    return handle;
}

// Returns 1 when the handle was open and 0 when it is unknown. No command goes to the driver;
// closing the connection and dropping the entry is all that happens.
int W32N_CloseAdapter(int32_t handle)
{
    std::lock_guard<std::mutex> lock(tableLock);
    auto it = openCards.find(handle);
    if (it == openCards.end())
        return 0;
    close(it->second.fd);
    openCards.erase(it);
    return 1;
}

uint32_t W32N_MakeNdisRequest(int32_t handle, W32N_REQUEST *request, W32N_OVERLAPPED *overlapped, int wait)
{
    (void)overlapped; // requests complete before the call returns, waited for or not
    (void)wait;
    if (!request)
        return kErrInvalidParameter;
    const uint32_t invalid = clearAndCheck(request);
    if (invalid)
        return invalid;
    OpenCard card;
    if (!findCard(handle, &card))
        return kErrInvalidHandle;
    if (proto::StatusBody body; readFromPage(card, request, 1, &body))
        return answerFromPage(body, card.generation, request);

    const std::vector<uint8_t> payload = encodeRequest(card, *request);
    proto::Status status;
    std::vector<uint8_t> rest;
    if (!proto::transact(card.fd, proto::Command::NdisRequest, payload.data(), payload.size(), &status, &rest))
        return kErrInvalidHandle;
    return decodeReply(request, status, rest.data(), rest.size());
}

uint32_t W32N_MakeNdisRequests(int32_t handle, W32N_REQUEST *requests, uint32_t count, uint32_t *results)
{
    if (!requests || !results || count == 0 || count > W32N_MAX_BATCH)
        return kErrInvalidParameter;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t invalid = clearAndCheck(&requests[i]);
        if (invalid)
            return invalid;
    }
    OpenCard card;
    if (!findCard(handle, &card))
        return kErrInvalidHandle;
    // A run the page answers whole comes from one consistent copy of it.
    if (proto::StatusBody body; readFromPage(card, requests, count, &body)) {
        for (uint32_t i = 0; i < count; ++i)
            results[i] = answerFromPage(body, card.generation, &requests[i]);
        return 0;
    }

    std::vector<uint8_t> payload;
    proto::appendU32(&payload, count);
    for (uint32_t i = 0; i < count; ++i) {
        const std::vector<uint8_t> entry = encodeRequest(card, requests[i]);
        proto::appendU32(&payload, static_cast<uint32_t>(entry.size()));
        payload.insert(payload.end(), entry.begin(), entry.end());
    }
    if (payload.size() > proto::kMaxPayload)
        return kErrInvalidParameter;

    proto::Status status;
    std::vector<uint8_t> rest;
    if (!proto::transact(card.fd, proto::Command::NdisBatch, payload.data(), payload.size(), &status, &rest) ||
        status != proto::Status::Ok)
        return kErrInvalidHandle;
    size_t at = 0;
    uint32_t answered = 0;
    if (!proto::takeU32(rest, &at, &answered) || answered != count)
        return kErrInvalidHandle;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t size = 0;
        uint32_t entryStatus = 0;
        if (!proto::takeU32(rest, &at, &size) || size < 4 || rest.size() - at < size)
            return kErrInvalidHandle;
        std::memcpy(&entryStatus, rest.data() + at, 4);
        results[i] = decodeReply(&requests[i], static_cast<proto::Status>(entryStatus), rest.data() + at + 4, size - 4);
        at += size;
    }
    if (at != rest.size())
        return kErrInvalidHandle;
    return 0;
}

} // extern "C"
