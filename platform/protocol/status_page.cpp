#include "status_page.h"

#include <atomic>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>

#include "sequence_lock.h"

namespace wlandrv::proto {

namespace {

// A page that could shrink under the mapping would fault the reader.
constexpr int kNeededSeals = F_SEAL_SHRINK | F_SEAL_SEAL;

bool sizedAndSealed(int fd)
{
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != kStatusPageSize)
        return false;
    const int seals = fcntl(fd, F_GET_SEALS);
    return seals >= 0 && (seals & kNeededSeals) == kNeededSeals;
}

bool headerFits(const uint8_t *page)
{
    StatusPageHeader h{};
    std::memcpy(&h, page, sizeof h);
    return h.cbSize == sizeof h && h.version == kStatusPageVersion && h.pageSize == kStatusPageSize &&
           h.bodySize == sizeof(StatusBody);
}

uint32_t loadWord(const uint8_t *page, uint32_t offset)
{
    auto *word = reinterpret_cast<uint32_t *>(const_cast<uint8_t *>(page + offset));
    return std::atomic_ref<uint32_t>(*word).load(std::memory_order_acquire);
}

} // namespace

std::shared_ptr<const StatusPageView> StatusPageView::map(int fd)
{
    if (fd < 0 || !sizedAndSealed(fd))
        return nullptr;
    void *p = mmap(nullptr, kStatusPageSize, PROT_READ, MAP_SHARED, fd, 0);
    if (p == MAP_FAILED)
        return nullptr;
    const auto *page = static_cast<const uint8_t *>(p);
    if (!headerFits(page)) {
        munmap(p, kStatusPageSize);
        return nullptr;
    }
    return std::shared_ptr<const StatusPageView>(new StatusPageView(page));
}

StatusPageView::~StatusPageView() { munmap(const_cast<uint8_t *>(page_), kStatusPageSize); }

bool StatusPageView::read(StatusBody *body) const
{
    const uint32_t owner = loadWord(page_, kOwnerOffset);
    if ((owner & kOwnerIdMask) == 0 || (owner & kOwnerDied) != 0)
        return false;
    const auto *words = reinterpret_cast<const uint32_t *>(page_ + kBodyOffset);
    const auto *sequence = reinterpret_cast<const uint32_t *>(page_ + kSequenceOffset);
    if (!readSequenced(sequence, words, reinterpret_cast<uint32_t *>(body), sizeof *body / 4, kStatusReadTries))
        return false;
    if (body->count > kStatusAnswersMax || body->card > static_cast<uint32_t>(PageCard::Suspended))
        return false;
    for (uint32_t i = 0; i < body->count; ++i)
        if (body->answers[i].size > kStatusAnswerMax)
            return false;
    return true;
}

const StatusAnswer *findAnswer(const StatusBody &body, uint32_t oid)
{
    for (uint32_t i = 0; i < body.count && i < kStatusAnswersMax; ++i)
        if (body.answers[i].oid == oid)
            return &body.answers[i];
    return nullptr;
}

} // namespace wlandrv::proto
