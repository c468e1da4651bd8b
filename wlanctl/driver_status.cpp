#include "driver_status.h"

#include <unistd.h>

#include "protocol.h"

namespace wlanctl {

std::optional<std::string> DriverAbsenceReason()
{
    const int fd = wlandrv::proto::connectDriver();
    if (fd < 0)
        return std::nullopt;
    static const char kStatus[] = "status";
    wlandrv::proto::Status status{};
    std::vector<uint8_t> answer;
    const bool ok =
        wlandrv::proto::transact(fd, wlandrv::proto::Command::Control, kStatus, sizeof kStatus, &status, &answer);
    close(fd);
    static const std::string kPrefix = "card removed: ";
    const std::string line(answer.begin(), answer.end());
    if (!ok || status != wlandrv::proto::Status::Ok || line.compare(0, kPrefix.size(), kPrefix) != 0)
        return std::nullopt;
    return line.substr(kPrefix.size());
}

} // namespace wlanctl
