// WEP frame encryption: one frame from make_vectors.py, round trips and refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vorwep.h"

namespace {

std::vector<uint8_t> Bytes(const std::string &hex)
{
    std::vector<uint8_t> bytes;
    // Two digits make a byte, so "0A1B" gives 0A 1B; an odd last digit is dropped.
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

std::vector<uint8_t> FrameWithRoom(const std::string &body)
{
    std::vector<uint8_t> frame(body.begin(), body.end());
    // Wep_Encrypt works in place and appends a 4-byte check value, so the buffer needs this room:
    // the 14-byte body makes an 18-byte frame.
    frame.resize(body.size() + 4);
    return frame;
}

const std::vector<uint8_t> kIv = Bytes("010203");
const std::string kBody = "WEP frame body";

TEST(WepCipher, EncryptsLikeTheIndependentImplementation)
{
    const std::vector<uint8_t> key = Bytes("0A1B2C3D4E");
    std::vector<uint8_t> frame = FrameWithRoom(kBody);
    // The length is the body's alone, without the four spare bytes.
    ASSERT_EQ(Wep_Encrypt(key.data(), 5, kIv.data(), frame.data(), static_cast<int32_t>(kBody.size())), 1);
    // The first 14 bytes are the encrypted body, the last 4 the encrypted check value.
    EXPECT_EQ(frame, Bytes("620100AEC051BA5C716697508B8BE9065DC5"));
}

TEST(WepCipher, RoundTripsForEveryKeyLength)
{
    const std::vector<uint8_t> key = Bytes("00112233445566778899AABBCCDDEEFF");
    // Each round uses the first 5, 13 or 16 bytes of the same key.
    for (int32_t length : {5, 13, 16}) {
        SCOPED_TRACE(length);
        std::vector<uint8_t> frame = FrameWithRoom(kBody);
        ASSERT_EQ(Wep_Encrypt(key.data(), length, kIv.data(), frame.data(), static_cast<int32_t>(kBody.size())), 1);
        // Without this, a cipher that changed nothing in either direction would pass the round
        // trip.
        EXPECT_NE(std::string(frame.begin(), frame.begin() + kBody.size()), kBody);
        // Decryption takes the whole frame with its check value, 18 bytes where encryption was
        // given 14.
        ASSERT_EQ(Wep_Decrypt(key.data(), length, kIv.data(), frame.data(), static_cast<int32_t>(frame.size())), 1);
        EXPECT_EQ(std::string(frame.begin(), frame.begin() + kBody.size()), kBody);
    }
}

TEST(WepCipher, WrongKeyOrDamagedFrameIsRefusedAndLeftAsItCame)
{
    const std::vector<uint8_t> key = Bytes("0A1B2C3D4E");
    // Differs from key in the last bit only.
    const std::vector<uint8_t> otherKey = Bytes("0A1B2C3D4F");
    std::vector<uint8_t> sealed = FrameWithRoom(kBody);
    ASSERT_EQ(Wep_Encrypt(key.data(), 5, kIv.data(), sealed.data(), static_cast<int32_t>(kBody.size())), 1);
    std::vector<uint8_t> damaged = sealed;
    // Flips one bit in the body and keeps the length, so only the check value can give the damage
    // away.
    damaged[3] ^= 0x40;
    const int32_t size = static_cast<int32_t>(sealed.size());

    std::vector<uint8_t> frame = sealed;
    EXPECT_EQ(Wep_Decrypt(otherKey.data(), 5, kIv.data(), frame.data(), size), 0);
    // A refused frame must still hold the bytes that came in, not a wrongly decrypted text.
    EXPECT_EQ(frame, sealed);
    frame = damaged;
    EXPECT_EQ(Wep_Decrypt(key.data(), 5, kIv.data(), frame.data(), size), 0);
    EXPECT_EQ(frame, damaged);
}

TEST(WepCipher, RefusesBadArguments)
{
    const std::vector<uint8_t> key = Bytes("00112233445566778899AABBCCDDEEFF");
    std::vector<uint8_t> frame = FrameWithRoom(kBody);
    const std::vector<uint8_t> original = frame;
    EXPECT_EQ(Wep_Encrypt(nullptr, 5, kIv.data(), frame.data(), 4), 0);
    EXPECT_EQ(Wep_Encrypt(key.data(), 5, nullptr, frame.data(), 4), 0);
    EXPECT_EQ(Wep_Encrypt(key.data(), 5, kIv.data(), nullptr, 4), 0);
    // 8 is not a WEP key length; 5, 13 and 16 are the ones the round trip uses.
    EXPECT_EQ(Wep_Encrypt(key.data(), 8, kIv.data(), frame.data(), 4), 0);
    EXPECT_EQ(Wep_Encrypt(key.data(), 5, kIv.data(), frame.data(), -1), 0);
    // Three bytes cannot even hold the 4-byte check value.
    EXPECT_EQ(Wep_Decrypt(key.data(), 5, kIv.data(), frame.data(), 3), 0);
    // Eight bytes are long enough for a frame, so the key length of 14 is what gets this refused.
    EXPECT_EQ(Wep_Decrypt(key.data(), 14, kIv.data(), frame.data(), 8), 0);
    // One comparison at the end covers all the calls above: none of them may have written to the
    // frame.
    EXPECT_EQ(frame, original);
}

} // namespace
