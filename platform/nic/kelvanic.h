/* The NIC configuration library: finds the adapter's network card, reports and
 * changes its TCP/IP settings and restarts it, by asking the simulated adapter
 * daemon. C linkage; built as libkelvanic.so (NT family) and libkelvanic9x.so
 * (9x family) from the same code, the entry layout following the emulated Windows.
 * Every uint8_t result is 1 when done, 0 when not; NIC_GetNicErrorCode() then
 * tells why. */
#ifndef KELVANIC_H
#define KELVANIC_H

#include <stddef.h>
#include <stdint.h>

#include "wlan_records.h"

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define NIC_API __attribute__((visibility("default")))
#else
#define NIC_API
#endif

#define NIC_TEXT_LEN 260
#define NIC_ENTRY_KEY_OFFSET 264
#define NIC_ENTRY_KEY_SIZE 4
/* On the 9x family a card's name is its network class instance, "Net\<device name>",
 * so the 4-byte key callers compare (the device name's first bytes) sits at byte 264. */
#define NIC_9X_NAME_PREFIX "Net\\"

/* One card of the card list. */
#pragma pack(push, 1)
typedef struct NicEntry {
    char cDescription[NIC_TEXT_LEN]; /* the driver's description */
    char cName[NIC_TEXT_LEN];        /* NT: the device name; 9x: "Net\" + device name */
    int32_t Enabled;                 /* non-zero: inserted and enabled */
    uint8_t Reserved[4];             /* zero */
} NicEntry;
#pragma pack(pop)

WLAN_STATIC_ASSERT(sizeof(NicEntry) == 528, "NicEntry size");
WLAN_CHECK_OFFSET(NicEntry, cDescription, 0);
WLAN_CHECK_OFFSET(NicEntry, cName, 260);
WLAN_CHECK_OFFSET(NicEntry, Enabled, 520);
WLAN_CHECK_OFFSET(NicEntry, Reserved, 524);
WLAN_STATIC_ASSERT(NIC_ENTRY_KEY_OFFSET == offsetof(NicEntry, cName) + sizeof(NIC_9X_NAME_PREFIX) - 1,
                   "the 9x key follows the class prefix");

/* NIC_GetNicErrorCode values (Win32 codes where one fits). */
enum {
    NIC_ERROR_NONE = 0,
    NIC_ERROR_INVALID_DATA = 13,      /* the card refused the settings */
    NIC_ERROR_DRIVER_NOT_READY = 21,  /* the daemon does not answer */
    NIC_ERROR_GEN_FAILURE = 31,       /* the daemon could not do it */
    NIC_ERROR_NOT_SUPPORTED = 50,     /* an entry point this library does not offer */
    NIC_ERROR_NO_SUCH_CARD = 55,      /* no inserted card of that name or MAC */
    NIC_ERROR_INVALID_PARAMETER = 87, /* a null pointer, a text too long, a bad count */
    NIC_ERROR_MORE_DATA = 234,        /* more cards than the array holds */
    NIC_ERROR_DHCP_ALREADY_ON = 523   /* NIC_EnableDHCP9x on a card already on DHCP */
};

/* Device manager: a connection to the daemon kept open between the two calls.
 * The other calls also work without it, over a connection of their own. */
NIC_API uint8_t NIC_OpenDeviceMgr(void);
NIC_API uint8_t NIC_CloseDeviceMgr(void);
/* Extension: the device manager over a request connection to the daemon the caller
 * already holds (its adapter library's, say), so that a process makes one connection.
 * The library never closes it; NIC_CloseDeviceMgr or fd -1 ends the loan. Only for a
 * caller whose own requests on it never run during these calls (one thread). 0 and
 * DRIVER_NOT_READY when the connection is not usable (the calls then connect anew). */
NIC_API uint8_t NIC_UseDriverConnection(int32_t fd);

/* Fills up to capacity entries with the inserted cards and sets *count to the
 * number written. More cards than capacity: the array is filled, 0 and MORE_DATA. */
NIC_API uint8_t NIC_GetActiveNICs(void *entries, int32_t capacity, int32_t *count);
/* Fills the card's current settings (address, mask, gateway, DHCP state and server,
 * MAC, comma-separated DNS list) into a WLAN_Ip_Address_Info; other bytes untouched. */
NIC_API uint8_t NIC_GetNicIPAddressDetail(const uint8_t mac[6], void *ipRecord);
/* cardName: an entry's name text (read up to NIC_TEXT_LEN bytes). */
NIC_API uint8_t NIC_GetDHCPStatusfor9x(const char *cardName, int32_t *dhcpEnabled);
/* Applies a whole WLAN_Ip_Address_Info: DHCP or the static address, and the DNS list.
 * In DNS lists "0.0.0.0" (how callers write a server not given) is no server. */
NIC_API uint8_t NIC_SetIpInfo(const void *nicEntry, const void *ipRecord);
NIC_API uint8_t NIC_EnableDHCP9x(const void *nicEntry);
NIC_API int32_t NIC_GetNicErrorCode(void);
/* Each text a dotted quad of at most 15 characters. */
NIC_API uint8_t NIC_EnableStaticIP9x(const void *nicEntry, const char *ip, const char *mask, const char *gateway);
/* 9x keeps one DNS list for the system; *length bounds the text. flag non-zero sets
 * the list, 0 clears it. */
NIC_API uint8_t NIC_EnableDnsServer9x(const char *dnsList, int32_t *length, int32_t flag);
/* Restarts the card: removal, tree changed, arrival, tree changed follow as events,
 * and the card reads its settings again. */
NIC_API uint8_t NIC_PropertyChange(const void *nicEntry);

/* Entry points callers bind but this library does not offer: each returns 0 and
 * sets NIC_ERROR_NOT_SUPPORTED. */
// clang-format off
#define NIC_UNSUPPORTED_ENTRY_POINTS(X) \
    X(NIC_AdapterIsDisable) X(NIC_ChangeNicStatus) X(NIC_GetMACAddress) X(NIC_OpenConfigMgr) \
    X(NIC_CloseConfigMgr) X(NIC_SpecifyNicAdapter) X(NIC_EnableDHCP) X(NIC_EnableStaticIP) \
    X(NIC_SetGateways) X(NIC_EnableDNS) X(NIC_SetAutoConfigDNS) X(NIC_GetConfigDNS) \
    X(NIC_GetNicIPAddress) X(NIC_GetNicIPAddressInfo) X(NIC_NicIpReleaseAddress) \
    X(NIC_NicIpRenewAddress) X(NIC_GetErrorMessage) X(NIC_GetWindowsVersion)
// clang-format on

#define NIC_DECLARE_UNSUPPORTED(name) NIC_API uint8_t name(void);
NIC_UNSUPPORTED_ENTRY_POINTS(NIC_DECLARE_UNSUPPORTED)
#undef NIC_DECLARE_UNSUPPORTED

#ifdef __cplusplus
}
#endif

#endif
