#include "status_page_writer.h"

#include <cerrno>
#include <cstring>
#include <iterator>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include "oid_handlers.h"
#include "sequence_lock.h"
#include "wlan_records.h"
#include "wlan_security.h"

namespace wlandrv {

namespace {

// The queries a status read makes, and the few the monitor asks beside it.
constexpr uint32_t kStatusOids[] = {
    0x00010107,            // link speed
    0x00010114,            // media connect status
    0x0D010101,            // BSSID
    0x0D010102,            // SSID
    0x0D010206,            // RSSI
    0x0D01020E,            // supported rates
    0xFF000014,            // turbo
    0xFF100004,            // vendor status block
    0xFF300000,            // radio
    0xFFF0000B,            // driver state
    WLAN_OID_JOIN_REASON,  // extension
    WLAN_OID_LINK_SECURITY // extension
};
static_assert(std::size(kStatusOids) <= proto::kStatusAnswersMax);

// Clients map the page, never write it; its size stays.
constexpr int kSeals = F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_FUTURE_WRITE | F_SEAL_SEAL;

} // namespace

proto::StatusBody statusBodyOf(Card &card)
{
    proto::StatusBody body{};
    body.generation = card.generation();
    if (!card.enabled()) {
        body.card = static_cast<uint32_t>(proto::PageCard::Stale);
        return body;
    }
    if (card.suspended()) {
        body.card = static_cast<uint32_t>(proto::PageCard::Suspended);
        return body;
    }
    for (uint32_t oid : kStatusOids) {
        const NdisAnswer a = handleNdis(card, 0, oid, nullptr, proto::kStatusAnswerMax);
        if (a.status == proto::Status::BufferTooShort || a.data.size() > proto::kStatusAnswerMax)
            continue; // too long for the page: the socket answers it
        proto::StatusAnswer &entry = body.answers[body.count++];
        entry.oid = oid;
        entry.status = static_cast<uint32_t>(a.status);
        entry.size = a.bytesWritten;
        if (!a.data.empty())
            std::memcpy(entry.data, a.data.data(), a.data.size());
    }
    return body;
}

StatusPageWriter::~StatusPageWriter() { release(); }

void StatusPageWriter::release()
{
    if (owner_ != nullptr) {
        pthread_mutex_unlock(owner_); // the lock word goes to 0: clients see the daemon gone
        pthread_mutex_destroy(owner_);
        owner_ = nullptr;
    }
    if (page_ != nullptr)
        munmap(page_, proto::kStatusPageSize);
    page_ = nullptr;
    if (fd_ >= 0)
        close(fd_);
    fd_ = -1;
}

bool StatusPageWriter::lockOwner(std::string *why)
{
    static_assert(sizeof(pthread_mutex_t) <= proto::kSequenceOffset - proto::kOwnerOffset);
    auto *mutex = reinterpret_cast<pthread_mutex_t *>(page_ + proto::kOwnerOffset);
    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    const bool made = pthread_mutexattr_setpshared(&attr, PTHREAD_PROCESS_SHARED) == 0 &&
                      pthread_mutexattr_setrobust(&attr, PTHREAD_MUTEX_ROBUST) == 0 &&
                      pthread_mutex_init(mutex, &attr) == 0;
    pthread_mutexattr_destroy(&attr);
    if (!made || pthread_mutex_lock(mutex) != 0) {
        *why = "no robust lock for the status page";
        return false;
    }
    owner_ = mutex;
    // Clients read the lock word itself: it must hold this thread's id.
    uint32_t word = 0;
    std::memcpy(&word, page_ + proto::kOwnerOffset, sizeof word);
    if ((word & proto::kOwnerIdMask) != static_cast<uint32_t>(gettid())) {
        *why = "the status page's lock word does not name its owner";
        return false;
    }
    return true;
}

bool StatusPageWriter::create(std::string *why)
{
    fd_ = memfd_create("wlandrv-status", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd_ < 0 || ftruncate(fd_, proto::kStatusPageSize) != 0) {
        *why = std::string("no status page: ") + std::strerror(errno);
        release();
        return false;
    }
    void *p = mmap(nullptr, proto::kStatusPageSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
    if (p == MAP_FAILED || fcntl(fd_, F_ADD_SEALS, kSeals) != 0) {
        *why = std::string("no status page: ") + std::strerror(errno);
        if (p != MAP_FAILED)
            munmap(p, proto::kStatusPageSize);
        release();
        return false;
    }
    page_ = static_cast<uint8_t *>(p);
    const proto::StatusPageHeader header{sizeof header, proto::kStatusPageVersion, proto::kStatusPageSize,
                                         sizeof(proto::StatusBody)};
    std::memcpy(page_, &header, sizeof header);
    if (!lockOwner(why)) {
        release();
        return false;
    }
    return true;
}

void StatusPageWriter::update(Card &card)
{
    if (page_ == nullptr)
        return;
    const proto::StatusBody body = statusBodyOf(card);
    if (written_ && std::memcmp(&body, &last_, sizeof body) == 0)
        return;
    proto::writeSequenced(reinterpret_cast<uint32_t *>(page_ + proto::kSequenceOffset),
                          reinterpret_cast<uint32_t *>(page_ + proto::kBodyOffset),
                          reinterpret_cast<const uint32_t *>(&body), sizeof body / 4);
    last_ = body;
    written_ = true;
}

} // namespace wlandrv
