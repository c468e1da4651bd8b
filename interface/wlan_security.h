/* Extension records and values for WPA2- and WPA3-Personal networks. The specified
 * records stay as they are; every record here starts with its size (cbSize), which the
 * caller sets and the library checks. */
#ifndef WLAN_SECURITY_H
#define WLAN_SECURITY_H

#include "wlan_records.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Security kinds of a network or a link. */
#define WLAN_SECURITY_OPEN 0u
#define WLAN_SECURITY_WEP 1u
#define WLAN_SECURITY_WPA2 2u       /* WPA2-Personal (PSK) */
#define WLAN_SECURITY_WPA3 3u       /* WPA3-Personal (SAE) */
#define WLAN_SECURITY_WPA2_WPA3 4u  /* transition: either of the two */
#define WLAN_SECURITY_ENTERPRISE 5u /* 802.1X */
#define WLAN_SECURITY_OWE 6u        /* Enhanced Open */
#define WLAN_SECURITY_WPA1 7u       /* WPA only */
#define WLAN_SECURITY_KIND_COUNT 8u

/* 1 for the kinds this system joins with a pass phrase. */
static inline int WLAN_SecurityUsesPassPhrase(uint32_t security)
{
    return security == WLAN_SECURITY_WPA2 || security == WLAN_SECURITY_WPA3 || security == WLAN_SECURITY_WPA2_WPA3;
}

#define WLAN_PASS_PHRASE_MAX 64 /* 63 characters, or 64 hex digits of a pre-shared key */

/* Why a pass phrase is refused for a kind, or WLAN_PASS_PHRASE_OK. */
#define WLAN_PASS_PHRASE_OK 0
#define WLAN_PASS_PHRASE_TOO_SHORT 1   /* fewer than 8 characters */
#define WLAN_PASS_PHRASE_TOO_LONG 2    /* more than 63 (64 only as hex digits) */
#define WLAN_PASS_PHRASE_NOT_ASCII 3   /* a character outside printable ASCII */
#define WLAN_PASS_PHRASE_HEX_REFUSED 4 /* 64 hex digits for WPA3, which takes pass phrases only */

static inline int WLAN_IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

/* 1 when the text is the 64 hex digits of a pre-shared key. */
static inline int WLAN_IsPreSharedKeyHex(const char *text, size_t length)
{
    if (length != 64)
        return 0;
    for (size_t i = 0; i < length; ++i)
        if (!WLAN_IsHexDigit(text[i]))
            return 0;
    return 1;
}

/* WPA2: 8..63 printable ASCII characters or 64 hex digits; WPA3: 8..63 characters. */
static inline int WLAN_CheckPassPhrase(const char *text, size_t length, uint32_t security)
{
    if (WLAN_IsPreSharedKeyHex(text, length))
        return security == WLAN_SECURITY_WPA3 ? WLAN_PASS_PHRASE_HEX_REFUSED : WLAN_PASS_PHRASE_OK;
    for (size_t i = 0; i < length; ++i)
        if ((unsigned char)text[i] < 0x20 || (unsigned char)text[i] > 0x7E)
            return WLAN_PASS_PHRASE_NOT_ASCII;
    if (length < 8)
        return WLAN_PASS_PHRASE_TOO_SHORT;
    return length > 63 ? WLAN_PASS_PHRASE_TOO_LONG : WLAN_PASS_PHRASE_OK;
}

#pragma pack(push, 1)

/* The security of one surveyed access point, matched to the survey entries by BSSID. */
typedef struct WLAN_Survey_Security {
    uint16_t cbSize;
    uint8_t BSSID[6];
    uint8_t Security;
} WLAN_Survey_Security;

/* A pass phrase with the security it is for; Security OPEN means none. */
typedef struct WLAN_Pass_Phrase {
    uint16_t cbSize;
    uint8_t Security;
    uint8_t Length;                            /* bytes of PassPhrase, 0..64 */
    char PassPhrase[WLAN_PASS_PHRASE_MAX + 1]; /* zero after Length bytes */
} WLAN_Pass_Phrase;

/* The security of the link: the joined (or joining) network's kind. */
typedef struct WLAN_Link_Security {
    uint16_t cbSize;
    uint8_t Security;
} WLAN_Link_Security;

#pragma pack(pop)

WLAN_STATIC_ASSERT(sizeof(WLAN_Survey_Security) == 9, "WLAN_Survey_Security size");
WLAN_CHECK_OFFSET(WLAN_Survey_Security, BSSID, 2);
WLAN_CHECK_OFFSET(WLAN_Survey_Security, Security, 8);
WLAN_STATIC_ASSERT(sizeof(WLAN_Pass_Phrase) == 69, "WLAN_Pass_Phrase size");
WLAN_CHECK_OFFSET(WLAN_Pass_Phrase, Security, 2);
WLAN_CHECK_OFFSET(WLAN_Pass_Phrase, Length, 3);
WLAN_CHECK_OFFSET(WLAN_Pass_Phrase, PassPhrase, 4);
WLAN_STATIC_ASSERT(sizeof(WLAN_Link_Security) == 3, "WLAN_Link_Security size");

/* Vendor requests of the simulated driver (both backends). */
#define WLAN_OID_SECURITY_LIST 0xFFF00010u /* query: u32 count, then 8 bytes each: BSSID, kind, 0 */
#define WLAN_OID_LINK_SECURITY 0xFFF00011u /* query: u32 kind of the named network */
#define WLAN_OID_PASS_PHRASE 0xFFF00012u   /* set: u32 kind, u32 length, 64 bytes */

#ifdef __cplusplus
}
#endif

#endif
