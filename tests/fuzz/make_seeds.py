#!/usr/bin/env python3
"""Writes the binary seeds: client byte streams for driver_frames, driver answer
scripts for library_answers and status pages for status_page. The text seeds are written by hand."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
DEVICE = "{7A1C3E52-40B8-4F6D-9E21-5C8D0B6A3F17}"


def text(s, size=260):
    b = s.encode()
    return b + bytes(size - len(b))


def frame(command, payload=b""):
    return struct.pack("<IHH", len(payload), command, 0) + payload


def ndis(oid, buffer, request_type=0, generation=1):
    return frame(2, struct.pack("<IIB3xII", 1, generation, request_type, oid, len(buffer)) + buffer)


def control(*words):
    return frame(30, b"".join(w.encode() + b"\0" for w in words))


def ssid36(name):
    return struct.pack("<I", len(name)) + text(name, 32)


def record(mac, ssid, rssi, khz, privacy=0, infrastructure=1, rates=b"\x82\x84\x8b\x96\x0c\x18\x30\x6c"):
    r = bytearray(104)
    struct.pack_into("<I", r, 0, 104)
    r[4:10] = mac
    struct.pack_into("<I", r, 12, len(ssid))
    r[16:16 + len(ssid)] = ssid.encode()
    struct.pack_into("<Ii", r, 48, privacy, rssi)
    struct.pack_into("<I", r, 64, 100)
    struct.pack_into("<I", r, 72, khz)
    struct.pack_into("<I", r, 92, infrastructure)
    r[96:96 + len(rates)] = rates
    return bytes(r)


def answer(data, flags=0):
    return bytes([flags]) + struct.pack("<H", len(data)) + data


def u32(v):
    return struct.pack("<I", v)


def vendor_block(mhz, mode_code, signal, adhoc=0):
    b = bytearray(272)
    b[96] = signal
    struct.pack_into("<I", b, 132, mhz | (mode_code << 16))
    b[148:154] = bytes([0, 0x0C, 0x41, 0xA0, 0, 1])
    struct.pack_into("<I", b, 192, adhoc)
    return bytes(b)


def write(folder, name, data):
    with open(os.path.join(HERE, folder, name), "wb") as f:
        f.write(data)


write("driver_frames", "open_and_status.bin",
      frame(1, text("\\Device\\" + DEVICE)) + ndis(0xFF100004, bytes(272)) + ndis(0x00010114, bytes(4)) +
      ndis(0x00010107, bytes(4)) + ndis(0x0D010217, bytes(4 + 104 * 2)) + ndis(0x0D010102, bytes(36)))
write("driver_frames", "set_and_join.bin",
      ndis(0x0D010108, u32(1), 1) + ndis(0x0D010102, ssid36("Lab-WEP64"), 1) +
      ndis(0x0D010113, struct.pack("<III", 17, 0x80000000, 5) + bytes.fromhex("1A2B3C4D5E"), 1) +
      ndis(0x0D01011A, b"", 1) + ndis(0x0D010101, bytes(6), 0, 2))
write("driver_frames", "nic_requests.bin",
      frame(10) + frame(11, bytes([0, 0x0C, 0x41, 0x5A, 0x10, 0x01, 0, 0])) + frame(12, text(DEVICE)) +
      frame(15, text(DEVICE) + text("10.0.0.5", 16) + text("255.0.0.0", 16) + text("10.0.0.1", 16)) +
      frame(16, text(DEVICE) + text("1.1.1.1,8.8.8.8")) + frame(14, text(DEVICE)) + frame(17, text(DEVICE)))
write("driver_frames", "control.bin",
      control("status") + control("network", "add", "New-Net", "channel=36", "rssi=-40", "wep=none") +
      control("network", "set", "Harbor-G", "rssi=-90") + control("suspend") + control("resume", "standby") +
      control("load", "card variant=2\ntcpip static ip=10.1.1.2 mask=255.255.255.0\nnetwork \"Only\" channel=1\n") +
      control("network", "remove", "Only") + control("disable") + control("enable") + control("remove"))

connected = (answer(vendor_block(2437, 0x0A00, 40)) + answer(u32(0)) + answer(u32(0)) +
             answer(b"\x82\x84\x8b\x96\x0c\x18\x30\x6c") + answer(u32(0xFFFFFFCE)) + answer(ssid36("Harbor-G")) +
             answer(u32(540000)))
survey = (record(bytes([0, 0x0C, 0x41, 0xA0, 0, 1]), "Harbor-G", -48, 2437000) +
          record(bytes([0, 0x0C, 0x41, 0xA0, 0, 3]), "Atrium-A128", -55, 5220000, privacy=1) +
          record(bytes([2, 0x0C, 0x41, 0xB0, 0, 6]), "Peer-Cell", -70, 2412000, infrastructure=0,
                 rates=b"\x82\x84\x8b\x96"))
write("library_answers", "connected_survey.bin",
      connected + answer(u32(3) + survey) + answer(u32(1)) + answer(u32(0)) +
      answer(u32(540000)) + answer(bytes([0, 0x0C, 0x41, 0x5A, 0x10, 1])) + answer(u32(1)) + answer(u32(3)))
write("library_answers", "scanning_turbo_short_list.bin",
      answer(vendor_block(5250, 0x1500, 20)) + answer(u32(1)) + answer(u32(1)) + answer(u32(10000)) +
      answer(u32(300) + survey[:150], 4) + u32(400) + bytes([3]) + u32(20000))


def status_page(generation, card, answers, fixed_header=True):
    """A page of version 1; fixed_header: the target's first byte 1 (header and lock made good)."""
    page = bytearray(4096)
    struct.pack_into("<HHII", page, 0, 12, 1, 4096, 16 + 12 * 284)
    struct.pack_into("<I", page, 64, 4321)
    struct.pack_into("<IIII", page, 192, generation, card, len(answers), 0)
    for i, (oid, status, data) in enumerate(answers):
        struct.pack_into("<III", page, 208 + i * 284, oid, status, len(data))
        page[220 + i * 284:220 + i * 284 + len(data)] = data
    return (b"\x01" + bytes(page)) if fixed_header else bytes(page)


write("status_page", "connected.bin",
      status_page(1, 0, [(0x00010114, 0, u32(0)), (0x0D010102, 0, ssid36("Harbor-G")),
                         (0xFF100004, 0, vendor_block(2437, 0x0A00, 40)), (0x0D010206, 7, b"")]))
write("status_page", "suspended_as_handed_out.bin", status_page(2, 2, [], fixed_header=False))
