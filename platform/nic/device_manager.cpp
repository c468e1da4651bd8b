#include "device_manager.h"

#include <poll.h>
#include <unistd.h>

namespace kelvanic {

namespace proto = wlandrv::proto;

DeviceManager &DeviceManager::instance()
{
    static DeviceManager manager;
    return manager;
}

DeviceManager::~DeviceManager() { dropConnection(); }

bool DeviceManager::open()
{
    std::lock_guard lock(mutex_);
    open_ = true;
    if (keptConnectionUsable())
        return true;
    dropConnection();
    fd_ = proto::connectDriver();
    return fd_ >= 0;
}

void DeviceManager::close()
{
    std::lock_guard lock(mutex_);
    open_ = false;
    dropConnection();
}

bool DeviceManager::lend(int fd)
{
    std::lock_guard lock(mutex_);
    dropConnection();
    open_ = fd >= 0;
    fd_ = fd;
    lent_ = fd >= 0;
    return fd < 0 || keptConnectionUsable();
}

// The daemon sends nothing unasked on a request connection, so a readable or
// hung-up socket means it has closed its end.
bool DeviceManager::keptConnectionUsable() const
{
    if (fd_ < 0)
        return false;
    pollfd p{fd_, POLLIN, 0};
    return poll(&p, 1, 0) == 0;
}

void DeviceManager::dropConnection()
{
    if (fd_ >= 0 && !lent_)
        ::close(fd_);
    fd_ = -1;
    lent_ = false;
}

bool DeviceManager::request(proto::Command command, const void *payload, size_t size, proto::Status *status,
                            std::vector<uint8_t> *reply)
{
    std::lock_guard lock(mutex_);
    if (!open_) {
        int fd = proto::connectDriver();
        if (fd < 0)
            return false;
        bool answered = proto::transact(fd, command, payload, size, status, reply);
        ::close(fd);
        return answered;
    }
    if (!keptConnectionUsable()) {
        dropConnection();
        fd_ = proto::connectDriver();
        if (fd_ < 0)
            return false;
    }
    if (proto::transact(fd_, command, payload, size, status, reply))
        return true;
    // Out of step with the daemon: start afresh next time.
    dropConnection();
    return false;
}

} // namespace kelvanic
