// NDIS requests through libw32n50.so, for the tests.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "w32n50.h"

namespace drvtest {

// Turns one driver request into a value that a test can compare. query and set both end in
// request, which lends its buffer to the library for the call and returns it in the Reply.
// u32Bytes and ssidBytes lay out data for set, with numbers in host byte order.
struct Reply {
    uint32_t rc = 0;
    uint32_t written = 0;
    uint32_t needed = 0;
    std::vector<uint8_t> data;
    uint32_t u32() const
    {
        uint32_t v = 0;
        if (data.size() >= 4)
            std::memcpy(&v, data.data(), 4);
        return v;
    }
};

inline Reply request(int32_t handle, uint8_t type, uint32_t oid, std::vector<uint8_t> buffer)
{
    W32N_REQUEST req{};
    req.RequestType = type;
    req.Oid = oid;
    req.InformationBuffer = buffer.empty() ? nullptr : buffer.data();
    req.InformationBufferLength = static_cast<uint32_t>(buffer.size());
    W32N_OVERLAPPED ov{};
    Reply r;
    r.rc = W32N_MakeNdisRequest(handle, &req, &ov, 1);
    r.written = req.BytesWrittenOrRead;
    r.needed = req.BytesNeeded;
    // Moved only after the call, because req points into it; it keeps its full size even when
    // written is smaller.
    r.data = std::move(buffer);
    return r;
}

inline Reply query(int32_t handle, uint32_t oid, size_t size)
{
    return request(handle, W32N_REQUEST_QUERY, oid, std::vector<uint8_t>(size, 0));
}

inline Reply set(int32_t handle, uint32_t oid, std::vector<uint8_t> data)
{
    return request(handle, W32N_REQUEST_SET, oid, std::move(data));
}

inline std::vector<uint8_t> u32Bytes(uint32_t v)
{
    std::vector<uint8_t> b(4);
    std::memcpy(b.data(), &v, 4);
    return b;
}

inline std::vector<uint8_t> ssidBytes(const std::string &ssid)
{
    // Four bytes of length, then 32 for the name, which must not be longer.
    std::vector<uint8_t> b(36, 0);
    const uint32_t n = static_cast<uint32_t>(ssid.size());
    std::memcpy(b.data(), &n, 4);
    std::memcpy(b.data() + 4, ssid.data(), ssid.size());
    return b;
}

} // namespace drvtest
