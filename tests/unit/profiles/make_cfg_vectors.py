#!/usr/bin/env python3
"""Source of the key texts in profile_file_vectors_test.cpp.

An RC4 written from the published algorithm (key scheduling, then the output
generator), independent of the monitor's code. Each key text is the WEP layout:
3 IV bytes, the key-index byte (index in its top two bits), then the key bytes
enciphered with RC4 keyed by IV + the profile-file key from offset index * L.
Run once; the printed texts are pasted into the test as constants.
"""

FILE_KEY = bytes([0x05, 0x08, 0x03, 0x06, 0x09, 0x05, 0x07, 0x03,
                  0x08, 0x05, 0x06, 0x08, 0x07, 0x09, 0x03, 0x05])


def rc4(key, data):
    s = list(range(256))
    j = 0
    for i in range(256):
        j = (j + s[i] + key[i % len(key)]) % 256
        s[i], s[j] = s[j], s[i]
    out = bytearray()
    i = j = 0
    for byte in data:
        i = (i + 1) % 256
        j = (j + s[i]) % 256
        s[i], s[j] = s[j], s[i]
        out.append(byte ^ s[(s[i] + s[j]) % 256])
    return bytes(out)


def key_text(iv, index, key):
    length = len(key)
    cipher = rc4(bytes(iv) + FILE_KEY[index * length:index * length + length], bytes(key))
    return (bytes(iv) + bytes([index << 6]) + cipher).hex().upper()


CASES = [
    ("level1_slot1", [0x01, 0x02, 0x03], 0, [0x00, 0x01, 0x0A, 0x0F, 0x10]),
    ("level1_slot2", [0xFE, 0x00, 0x10], 0, [0xFF, 0x80, 0x7F, 0x00, 0x05]),
    ("level1_slot3_index1", [0x20, 0x30, 0x40], 1, [0x0A, 0x1B, 0x2C, 0x3D, 0x4E]),
    ("level1_slot4_index2", [0x00, 0x00, 0x00], 2, [0x01, 0x02, 0x03, 0x04, 0x05]),
    ("level2_slot1", [0x11, 0x22, 0x33], 0, list(range(13))),
    ("level3_slot1", [0xAA, 0xBB, 0xCC], 0, list(range(15, -1, -1))),
]

for name, iv, index, key in CASES:
    print(f"{name} = \"{key_text(iv, index, key)}\"")
