/* The NDIS access library the adapter library links against. C linkage. */
#ifndef W32N50_H
#define W32N50_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#define W32N_STATIC_ASSERT(c, m) static_assert(c, m)
#else
#define W32N_STATIC_ASSERT(c, m) _Static_assert(c, m)
#endif

#define W32N_REQUEST_QUERY 0
#define W32N_REQUEST_SET 1

/* Packed, so the byte offsets of the 32-bit layout hold up to the buffer address;
 * on a 64-bit build the fields after the address move by the pointer's extra width. */
#pragma pack(push, 1)
typedef struct W32N_REQUEST {
    uint8_t Reserved[20]; /* zero */
    uint8_t RequestType;  /* 0 query, 1 set */
    uint8_t Pad[3];       /* zero */
    uint32_t Oid;
    void *InformationBuffer;
    uint32_t InformationBufferLength;
    uint32_t BytesWrittenOrRead; /* out */
    uint32_t BytesNeeded;        /* out */
} W32N_REQUEST;

typedef struct W32N_OVERLAPPED {
    uintptr_t Internal;
    uintptr_t InternalHigh;
    uint32_t Offset;
    uint32_t OffsetHigh;
    void *hEvent;
} W32N_OVERLAPPED;
#pragma pack(pop)

W32N_STATIC_ASSERT(offsetof(W32N_REQUEST, RequestType) == 20, "RequestType offset");
W32N_STATIC_ASSERT(offsetof(W32N_REQUEST, Oid) == 24, "Oid offset");
W32N_STATIC_ASSERT(offsetof(W32N_REQUEST, InformationBuffer) == 28, "buffer offset");
W32N_STATIC_ASSERT(offsetof(W32N_REQUEST, InformationBufferLength) == 28 + sizeof(void *), "length offset");
W32N_STATIC_ASSERT(offsetof(W32N_REQUEST, BytesWrittenOrRead) == 32 + sizeof(void *), "written offset");
W32N_STATIC_ASSERT(offsetof(W32N_REQUEST, BytesNeeded) == 36 + sizeof(void *), "needed offset");
W32N_STATIC_ASSERT(sizeof(W32N_REQUEST) == 40 + sizeof(void *), "W32N_REQUEST size");
W32N_STATIC_ASSERT(sizeof(W32N_OVERLAPPED) == 8 + 3 * sizeof(void *), "W32N_OVERLAPPED size");

/* Registry information block: three texts of 260 bytes. */
#define W32N_REGINFO_TEXT 260
#define W32N_REGINFO_SIZE (3 * W32N_REGINFO_TEXT)

int W32N_IsWindowsNT(void);
uint32_t W32N_OSGetPlatformVersion(int which);                        /* which 2: major version */
uint32_t W32N_GetAdapterRegistryInfo(const char *subkey, void *info); /* 0 = subkey exists, 2 = not */
int32_t W32N_OpenAdapterA(const char *openName);                      /* handle >= 0, or -1 */
int W32N_CloseAdapter(int32_t handle);
uint32_t W32N_MakeNdisRequest(int32_t handle, W32N_REQUEST *request, W32N_OVERLAPPED *overlapped,
                              int wait); /* 0 = success */

/* Up to W32N_MAX_BATCH requests in one exchange with the driver, carried out in order as if
 * made one by one: results[i] receives what W32N_MakeNdisRequest returns for requests[i].
 * Returns 0 when the exchange took place, otherwise the error of every request. */
#define W32N_MAX_BATCH 16
uint32_t W32N_MakeNdisRequests(int32_t handle, W32N_REQUEST *requests, uint32_t count, uint32_t *results);

#ifdef __cplusplus
}
#endif

#endif
