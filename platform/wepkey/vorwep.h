// The WEP key library: keys from a pass phrase, and WEP frame encryption.
// C linkage; the monitor loads it by name and resolves these four entry points.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define VORWEP_EXPORT __attribute__((visibility("default")))

// The size of the text area Wep_GenWepKeys fills, and the longest pass phrase it
// reads (one byte is left for the terminator).
#define WEP_KEY_TEXT_SIZE 260
#define WEP_MAX_PASS_PHRASE 259

// 1: keys can be generated now.
VORWEP_EXPORT uint8_t Wep_Init(void);

// Four keys of keyLength (5, 13 or 16) bytes from a zero-terminated pass phrase, as
// 8 x keyLength uppercase hex digits, key k at character 2 x keyLength x k, followed by
// a zero. Returns the number of digits written; on a null pointer, an empty or too long
// pass phrase or another key length, writes an empty text (when out260 is given) and
// returns 0. Never writes past WEP_KEY_TEXT_SIZE bytes.
VORWEP_EXPORT uint32_t Wep_GenWepKeys(const char *passPhrase, int32_t keyLength, char *out260);

// Encrypts a frame in place the way WEP does: RC4 keyed with the 3-byte IV followed by
// the key (5, 13 or 16 bytes), over the data and its CRC-32 check value. The frame holds
// dataLength bytes of data and room for 4 more, where the check value goes. 1 = done.
VORWEP_EXPORT uint8_t Wep_Encrypt(const uint8_t *key, int32_t keyLength, const uint8_t *iv3, uint8_t *frame,
                                  int32_t dataLength);

// Decrypts a frame of frameLength bytes (data followed by the 4-byte check value) in
// place. 1 when the check value matches; otherwise 0 and the frame is left as it came.
VORWEP_EXPORT uint8_t Wep_Decrypt(const uint8_t *key, int32_t keyLength, const uint8_t *iv3, uint8_t *frame,
                                  int32_t frameLength);

#ifdef __cplusplus
}
#endif
