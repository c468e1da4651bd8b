// The private messages between monitors of one user, as fixed-size frames on the
// local socket: magic "QRXM", then message, wParam and lParam (u32 little-endian).
#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>

namespace monitor {

enum : uint32_t {
    MSG_QUIT_MONITOR = 0xCA01,
    MSG_SHOW_MONITOR = 0xCA02,
    MSG_TRAY_NOTIFY = 0x464,
};

struct PrivateMessage {
    uint32_t message = 0;
    uint32_t wParam = 0;
    uint32_t lParam = 0;
};

constexpr int kMessageFrameSize = 16;

QByteArray EncodeMessage(const PrivateMessage &message);
// A frame of exactly kMessageFrameSize bytes with the magic and one of the two
// broadcast messages; anything else gives nothing.
std::optional<PrivateMessage> DecodeMessage(const QByteArray &frame);

} // namespace monitor
