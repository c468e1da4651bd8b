// The status page: the daemon's answers to the status queries in one page of shared
// memory (a sealed memfd) that clients map read-only, so that the one-second status read
// takes neither a system call nor the daemon's attention. A client asks for it with the
// StatusPage command, whose reply carries the page's descriptor (SCM_RIGHTS).
//
// Layout (version 1, kStatusPageSize bytes, little-endian):
//   0                StatusPageHeader, written before the page is handed out, then fixed
//   kOwnerOffset     the daemon's lock word: a robust lock the daemon holds while it runs,
//                    so its low 30 bits hold the daemon's thread id, and the kernel sets
//                    kOwnerDied (clearing the id) when it ends without letting go
//   kSequenceOffset  the sequence of the lock over the body (sequence_lock.h)
//   kBodyOffset      StatusBody: the card's state and an answer per status query
// A page that fails any check (size, seals, header) is not used: the socket serves as
// it does without a page. Answers hold no secrets (the status queries only).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace wlandrv::proto {

constexpr uint16_t kStatusPageVersion = 1;
constexpr uint32_t kStatusPageSize = 4096;
constexpr uint32_t kStatusAnswerMax = 272; // the largest status answer: the vendor status block
constexpr uint32_t kStatusAnswersMax = 12;
constexpr uint32_t kOwnerOffset = 64;
constexpr uint32_t kSequenceOffset = 128;
constexpr uint32_t kBodyOffset = 192;
constexpr uint32_t kOwnerIdMask = 0x3FFFFFFF; // the futex word's owner-id bits
constexpr uint32_t kOwnerDied = 0x40000000;
// Copies tried before a reader gives up on a writer that does not finish.
constexpr int kStatusReadTries = 64;

// What the card's state makes of every request on a handle.
enum class PageCard : uint32_t {
    Running = 0,   // answers below
    Stale = 1,     // removed or disabled: every handle is stale
    Suspended = 2, // requests fail, handles stay good
};

struct StatusPageHeader {
    uint16_t cbSize;   // sizeof(StatusPageHeader)
    uint16_t version;  // kStatusPageVersion
    uint32_t pageSize; // kStatusPageSize
    uint32_t bodySize; // sizeof(StatusBody)
};
static_assert(sizeof(StatusPageHeader) == 12);

// A query's answer as the daemon would give it to a buffer of kStatusAnswerMax bytes.
struct StatusAnswer {
    uint32_t oid;
    uint32_t status; // Status
    uint32_t size;   // bytes of data (bytesWritten); a shorter buffer is too short
    uint8_t data[kStatusAnswerMax];
};
struct StatusBody {
    uint32_t generation; // the card's: a handle that quotes another one is stale
    uint32_t card;       // PageCard
    uint32_t count;      // answers in use
    uint32_t reserved;
    StatusAnswer answers[kStatusAnswersMax];
};
static_assert(sizeof(StatusAnswer) == 284 && sizeof(StatusBody) % 4 == 0);
static_assert(kBodyOffset + sizeof(StatusBody) <= kStatusPageSize);

// The StatusPage reply after its status (the descriptor rides along).
struct StatusPageReply {
    uint16_t cbSize;   // sizeof(StatusPageReply)
    uint16_t version;  // the page's
    uint32_t pageSize; // its size
};
static_assert(sizeof(StatusPageReply) == 8);

// A client's read-only mapping of a page, checked before use.
class StatusPageView {
public:
    // Maps the page behind fd (which the caller keeps and closes); nullptr when it is not
    // a sealed page of this version and size.
    static std::shared_ptr<const StatusPageView> map(int fd);
    ~StatusPageView();
    StatusPageView(const StatusPageView &) = delete;
    StatusPageView &operator=(const StatusPageView &) = delete;

    // A consistent copy of the body while the daemon runs; false when the daemon is gone,
    // never finished a write, or wrote a body that does not hold together.
    bool read(StatusBody *body) const;

private:
    explicit StatusPageView(const uint8_t *page)
        : page_(page)
    {
    }
    const uint8_t *page_;
};

// The answer for oid in body, nullptr when the page has none.
const StatusAnswer *findAnswer(const StatusBody &body, uint32_t oid);

} // namespace wlandrv::proto
