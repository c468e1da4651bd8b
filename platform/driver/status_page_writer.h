// The daemon's side of the status page (status_page.h): the sealed memfd, the robust lock
// that tells clients the daemon still runs, and the answers kept current.
#pragma once

#include <cstdint>
#include <pthread.h>
#include <string>

#include "card.h"
#include "status_page.h"

namespace wlandrv {

class StatusPageWriter {
public:
    StatusPageWriter() = default;
    ~StatusPageWriter();
    StatusPageWriter(const StatusPageWriter &) = delete;
    StatusPageWriter &operator=(const StatusPageWriter &) = delete;

    // Makes the page, from the thread that runs the loop to the end; false with the reason
    // when the system cannot (the daemon then serves every request over the socket).
    bool create(std::string *why);
    // The descriptor to hand out (read-only for every mapping made from it); -1 without a page.
    int descriptor() const { return fd_; }
    // Writes the card's state and answers when they changed since the last write.
    void update(Card &card);

private:
    int fd_ = -1;
    uint8_t *page_ = nullptr;
    pthread_mutex_t *owner_ = nullptr;
    proto::StatusBody last_{};
    bool written_ = false;

    bool lockOwner(std::string *why);
    void release();
};

// The body for the card as it is now.
proto::StatusBody statusBodyOf(Card &card);

} // namespace wlandrv
