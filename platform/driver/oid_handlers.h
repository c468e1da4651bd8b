// The card's answers to NDIS query and set requests.
#pragma once

#include <cstdint>
#include <vector>

#include "card.h"

namespace wlandrv {

struct NdisAnswer {
    proto::Status status = proto::Status::Ok;
    uint32_t bytesWritten = 0; // written (query) or read (set)
    uint32_t bytesNeeded = 0;
    std::vector<uint8_t> data; // query data, at most the caller's buffer length
};

// type 0 query, 1 set; buffer holds length bytes (the set data).
NdisAnswer handleNdis(Card &card, uint8_t type, uint32_t oid, const uint8_t *buffer, uint32_t length);

} // namespace wlandrv
