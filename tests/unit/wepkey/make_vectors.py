#!/usr/bin/env python3
"""Source of the constants in wep_keys_test.cpp: an implementation of the pass-phrase
key conventions and of WEP frame encryption written apart from the library (hashlib for
MD5, zlib for the CRC-32). Run it and paste its output into the test."""
import hashlib
import zlib


def short_keys(phrase: bytes) -> str:
    lanes = [0, 0, 0, 0]
    for i, b in enumerate(phrase):
        lanes[i % 4] ^= b
    x = lanes[0] | lanes[1] << 8 | lanes[2] << 16 | lanes[3] << 24
    out = bytearray()
    for _ in range(20):
        x = (x * 0x343FD + 0x269EC3) % (1 << 32)
        out.append((x >> 16) & 0xFF)
    return out.hex().upper()


def digest_keys(phrase: bytes, length: int) -> str:
    repeated = (phrase * (64 // len(phrase) + 1))[:64]
    return hashlib.md5(repeated).digest()[:length].hex().upper() * 4


def rc4(seed: bytes, data: bytes) -> bytes:
    s = list(range(256))
    j = 0
    for i in range(256):
        j = (j + s[i] + seed[i % len(seed)]) % 256
        s[i], s[j] = s[j], s[i]
    i = j = 0
    out = bytearray()
    for byte in data:
        i = (i + 1) % 256
        j = (j + s[i]) % 256
        s[i], s[j] = s[j], s[i]
        out.append(byte ^ s[(s[i] + s[j]) % 256])
    return bytes(out)


def c_text(phrase: bytes) -> str:
    return '"' + ''.join(chr(b) if 32 <= b < 127 and b not in b'"\\' else '\\%03o' % b for b in phrase) + '"'


PHRASES = [b"a", b"test", b"Hello", b"WirelessPass1234", b"\xe4\xf6\xfc-\xff", b"x" * 259]

for phrase in PHRASES:
    keys = [short_keys(phrase), digest_keys(phrase, 13), digest_keys(phrase, 16)]
    shown = c_text(phrase) if len(phrase) < 40 else 'std::string(%d, \'%c\')' % (len(phrase), phrase[0])
    print('    {%s,\n     "%s",\n     "%s",\n     "%s"},' % (shown, *keys))

key = bytes.fromhex("0A1B2C3D4E")
iv = bytes.fromhex("010203")
data = b"WEP frame body"
frame = rc4(iv + key, data + zlib.crc32(data).to_bytes(4, "little"))
print("frame key %s iv %s data %r -> %s" % (key.hex().upper(), iv.hex().upper(), data, frame.hex().upper()))
