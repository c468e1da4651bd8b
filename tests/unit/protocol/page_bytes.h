// Status pages made by hand for the tests of the page's readers: a good one, which a test
// may spoil in one place before it hands the page out as a sealed memfd.
#pragma once

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

#include "status_page.h"

namespace wlandrv::proto {

// Running, generation 5 unless set, one answer: media connect status 1 (not connected).
struct PageBytes {
    std::vector<uint8_t> bytes = std::vector<uint8_t>(kStatusPageSize, 0);
    off_t size = kStatusPageSize;
    int seals = F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL;

    explicit PageBytes(uint32_t generation = 5)
    {
        const StatusPageHeader h{sizeof h, kStatusPageVersion, kStatusPageSize, sizeof(StatusBody)};
        std::memcpy(bytes.data(), &h, sizeof h);
        setOwner(static_cast<uint32_t>(getpid()));
        StatusBody body{};
        body.generation = generation;
        body.count = 1;
        body.answers[0] = {0x00010114, 0, 4, {1, 0, 0, 0}};
        setBody(body);
    }
    void setOwner(uint32_t word) { std::memcpy(bytes.data() + kOwnerOffset, &word, 4); }
    void setSequence(uint32_t s) { std::memcpy(bytes.data() + kSequenceOffset, &s, 4); }
    void setBody(const StatusBody &body) { std::memcpy(bytes.data() + kBodyOffset, &body, sizeof body); }
    StatusBody body() const
    {
        StatusBody b;
        std::memcpy(&b, bytes.data() + kBodyOffset, sizeof b);
        return b;
    }

    int descriptor() const
    {
        const int fd = memfd_create("page-test", MFD_CLOEXEC | MFD_ALLOW_SEALING);
        const size_t n = std::min<size_t>(bytes.size(), static_cast<size_t>(size));
        if (fd < 0 || ftruncate(fd, size) != 0 || write(fd, bytes.data(), n) != static_cast<ssize_t>(n) ||
            (seals != 0 && fcntl(fd, F_ADD_SEALS, seals) != 0)) {
            ADD_FAILURE() << "cannot make the page";
            return -1;
        }
        return fd;
    }
};

} // namespace wlandrv::proto
