// Scripted driver answers the status tests share.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "w32n_double.h"

namespace testdouble {

inline constexpr uint32_t kOidLinkSpeed = 0x00010107;
inline constexpr uint32_t kOidConnectStatus = 0x00010114;
inline constexpr uint32_t kOidDriverVersion = 0x00010116;
inline constexpr uint32_t kOidCurrentAddress = 0x01010102;
inline constexpr uint32_t kOidBssid = 0x0D010101;
inline constexpr uint32_t kOidSsid = 0x0D010102;
inline constexpr uint32_t kOidInfrastructure = 0x0D010108;
inline constexpr uint32_t kOidAddWep = 0x0D010113;
inline constexpr uint32_t kOidDisassociate = 0x0D010115;
inline constexpr uint32_t kOidAuthMode = 0x0D010118;
inline constexpr uint32_t kOidListScan = 0x0D01011A;
inline constexpr uint32_t kOidWepStatus = 0x0D01011B;
inline constexpr uint32_t kOidRssi = 0x0D010206;
inline constexpr uint32_t kOidRates = 0x0D01020E;
inline constexpr uint32_t kOidBssidList = 0x0D010217;
inline constexpr uint32_t kOidTurbo = 0xFF000014;
inline constexpr uint32_t kOidPrivacy = 0xFF00001A;
inline constexpr uint32_t kOidVendorStatus = 0xFF100004;
inline constexpr uint32_t kOidRadio = 0xFF300000;
inline constexpr uint32_t kOidDriverState = 0xFFF0000B;
inline constexpr uint32_t kOidJoinReason = 0xFFF0000C;

// The vendor status block as the driver answers it (272 bytes).
struct VendorBlock {
    // Default values give an all-zero block, so a test sets just the fields it cares about.
    uint8_t signalLevel = 0;
    uint32_t channelWord = 0;
    uint8_t bssid[6] = {};
    uint32_t adHoc = 0;
    uint32_t vendorStatus = 0;

    // Copies each field to its fixed offset in a zero-filled buffer. The offsets are the layout
    // the library reads, so fields can be reordered in the struct but their offsets here must
    // stay. Bytes outside the five fields remain zero.
    std::vector<uint8_t> bytes() const
    {
        std::vector<uint8_t> b(272);
        b[96] = signalLevel;
        std::memcpy(&b[132], &channelWord, 4);
        std::memcpy(&b[148], bssid, 6);
        std::memcpy(&b[192], &adHoc, 4);
        std::memcpy(&b[208], &vendorStatus, 4);
        return b;
    }
};

// Frequency goes in the low 16 bits and the mode code in the high 16: ChannelWord(2437, 0x0A00)
// gives 0x0A000985. A frequency above 65535 would spill into the mode code.
inline uint32_t ChannelWord(uint32_t mhz, uint32_t modeCode) { return mhz | (modeCode << 16); }

// The 36-byte SSID answer: u32 length, 32 name bytes.
inline std::vector<uint8_t> SsidAnswer(const std::string &name, uint32_t length)
{
    std::vector<uint8_t> b(36);
    // The length is written as given, not taken from the name, so a test can announce 40 bytes
    // while supplying 32.
    std::memcpy(b.data(), &length, 4);
    std::memcpy(&b[4], name.data(), name.size() < 32 ? name.size() : 32);
    return b;
}

} // namespace testdouble
