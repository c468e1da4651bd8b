/*
 * Turns a private message into the fixed-size frame sent over the local socket and back, giving
 * nothing for a frame that does not match.
 */
#include "app/private_messages.h"

namespace monitor {
namespace {

constexpr char kMagic[4] = {'Q', 'R', 'X', 'M'};

void PutU32(QByteArray &out, uint32_t v)
{
    // Lowest byte first whatever the host's byte order: 0xCA01 goes out as 01 CA 00 00.
    for (int i = 0; i < 4; ++i)
        out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

uint32_t GetU32(const QByteArray &in, int at)
{
    uint32_t v = 0;
    // The step through uint8_t matters where char is signed: byte 0xCA would otherwise widen to
    // 0xFFFFFFCA and overwrite the higher bytes.
    for (int i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(static_cast<uint8_t>(in[at + i])) << (8 * i);
    return v;
}

} // namespace

QByteArray EncodeMessage(const PrivateMessage &message)
{
    QByteArray out(kMagic, sizeof kMagic);
    PutU32(out, message.message);
    PutU32(out, message.wParam);
    PutU32(out, message.lParam);
    return out;
}

std::optional<PrivateMessage> DecodeMessage(const QByteArray &frame)
{
    if (frame.size() != kMessageFrameSize || !frame.startsWith(QByteArray(kMagic, sizeof kMagic)))
        return std::nullopt;
    const PrivateMessage message{GetU32(frame, 4), GetU32(frame, 8), GetU32(frame, 12)};
    if (message.message != MSG_QUIT_MONITOR && message.message != MSG_SHOW_MONITOR)
        return std::nullopt;
    return message;
}

} // namespace monitor
