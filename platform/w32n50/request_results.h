// What W32N_MakeNdisRequest returns, for the driver's status of a request.
#pragma once

#include <cstdint>

#include "protocol.h"

namespace w32n {

// Non-zero results of W32N_MakeNdisRequest.
enum : uint32_t {
    kErrInvalidHandle = 6, // ERROR_INVALID_HANDLE: unknown, stale or driver gone
    kErrInvalidParameter = 87,
    kErrNotSupported = 50, // unknown OID
    kErrInsufficientBuffer = 122,
    kErrGenFailure = 31,
};

inline uint32_t errorFor(wlandrv::proto::Status s)
{
    using wlandrv::proto::Status;
    switch (s) {
    case Status::Ok:
        return 0;
    case Status::NoSuchCard:
    case Status::StaleHandle:
        return kErrInvalidHandle;
    case Status::UnknownOid:
        return kErrNotSupported;
    case Status::BufferTooShort:
        return kErrInsufficientBuffer;
    case Status::InvalidData:
        return kErrInvalidParameter;
    default:
        return kErrGenFailure;
    }
}

} // namespace w32n
