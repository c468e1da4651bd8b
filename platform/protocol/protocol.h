// Wire protocol between the simulated adapter daemon (wlandrv) and its clients
// (libw32n50.so, the NIC libraries, the event client and `wlandrv ctl`).
//
// Transport: a SOCK_STREAM unix socket at driverSocketPath(); the daemon accepts
// peers of its own uid only (SO_PEERCRED).
//
// Framing: every message is one frame, all integers little-endian:
//
//   u32 length      bytes that follow the 8-byte header (0 .. kMaxPayload)
//   u16 command     a Command code; replies carry the request's code | kReplyFlag
//   u16 reserved    zero
//   payload[length]
//
// A frame whose length exceeds kMaxPayload, whose reserved field is not zero,
// whose command is unknown or whose payload does not have the size its command
// needs is malformed: the daemon drops that client (closes its connection) and
// goes on serving the others. A client never sees a partial reply. A client sends each
// frame in one write: one whose frame stays unfinished for 3 seconds is dropped too.
//
// Every request gets exactly one reply, in order. A reply payload starts with a
// u32 Status; what follows is given per command below. Texts are fixed, zero
// padded char arrays; a receiver always terminates them itself.
//
// Events: after Subscribe is answered, the daemon pushes EventPush frames (no
// reply expected) on that connection, in the order they happen. The subscriber
// should send no further requests on that connection.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace wlandrv::proto {

constexpr uint32_t kMaxPayload = 64 * 1024;
constexpr size_t kHeaderSize = 8;
constexpr uint16_t kReplyFlag = 0x8000;
constexpr size_t kText = 260;    // names, descriptions, DNS lists
constexpr size_t kAddrText = 16; // dotted quads

enum class Command : uint16_t {
    // NDIS access (libw32n50.so)
    OpenAdapter = 1, // OpenRequest -> Status, OpenReply
    NdisRequest = 2, // NdisRequestHeader + buffer -> Status, NdisReplyHeader + data
    NdisBatch = 3,   // u32 count, then count NdisRequest payloads each behind its u32 size
                     //  -> Status, u32 count, then each NdisRequest reply payload behind its u32 size
    StatusPage = 4,  // (empty) -> Status, StatusPageReply; the reply's first byte carries the page's
                     //  descriptor (SCM_RIGHTS, status_page.h). A daemon before the page drops the
                     //  client for it, so a client asks first and connects again when dropped.
    // NIC configuration (libkelvanic*.so)
    CardList = 10,     // (empty) -> Status, u32 count, CardInfo[count]
    IpDetail = 11,     // MacRequest -> Status, IpSettings
    DhcpStatus = 12,   // CardRequest -> Status, u32 dhcpEnabled
    SetIpInfo = 13,    // SetIpRequest -> Status
    EnableDhcp = 14,   // CardRequest -> Status (DhcpAlreadyOn when it was on)
    EnableStatic = 15, // StaticRequest -> Status
    SetDns = 16,       // DnsRequest -> Status
    RestartCard = 17,  // CardRequest -> Status; device events follow
    // Events (event client)
    Subscribe = 20, // (empty) -> Status; then EventPush frames
    EventPush = 21, // daemon -> client only: Event
    // Control (`wlandrv ctl`)
    Control = 30, // argument texts, each zero-terminated -> Status, message text (no zero)
    // daemon -> client only, with kReplyFlag, in place of any reply: the connection is
    // refused (another user's, or no room); a text says why, then the daemon closes it.
    Refused = 31,
};

enum class Status : uint32_t {
    Ok = 0,
    NoSuchCard = 1,  // no inserted card has that name / MAC
    StaleHandle = 2, // the card was removed, disabled, suspended or restarted since the open
    UnknownOid = 3,
    BufferTooShort = 4, // BytesNeeded tells the size
    InvalidData = 5,    // a set with a value the card refuses
    DhcpAlreadyOn = 6,
    Failed = 7, // anything else; Control replies explain in the text
};

enum class EventKind : uint32_t { DeviceChange = 1, Power = 2 };

// Device change codes (wParam of the broadcast) and power codes.
enum : uint32_t {
    DBT_DEVICEARRIVAL = 0x8000,
    DBT_DEVICEQUERYREMOVE = 0x8001,
    DBT_DEVICEQUERYREMOVEFAILED = 0x8002,
    DBT_DEVICEREMOVECOMPLETE = 0x8004,
    DBT_DEVNODES_CHANGED = 0x0007,
    PBT_APMSUSPEND = 4,
    PBT_APMRESUMESUSPEND = 7,
    PBT_APMRESUMESTANDBY = 8,
};

#pragma pack(push, 1)
struct FrameHeader {
    uint32_t length;
    uint16_t command;
    uint16_t reserved;
};
static_assert(sizeof(FrameHeader) == kHeaderSize);

// OpenAdapter: the name the adapter library opens ("\Device\<name>" or "<name>").
struct OpenRequest {
    char name[kText];
};
struct OpenReply {
    uint32_t cardId;     // the card
    uint32_t generation; // changes whenever the card stops; requests must quote it
};
static_assert(sizeof(OpenRequest) == 260 && sizeof(OpenReply) == 8);

// NdisRequest: followed by bufferLength bytes (the caller's buffer: the data of a
// set, the input of a query, which most OIDs ignore).
struct NdisRequestHeader {
    uint32_t cardId;
    uint32_t generation;
    uint8_t requestType; // 0 query, 1 set
    uint8_t pad[3];
    uint32_t oid;
    uint32_t bufferLength; // the caller's buffer length (at most kMaxNdisBuffer)
};
// Reply after the status: followed by bytesWritten bytes of query data (none for a set).
struct NdisReplyHeader {
    uint32_t bytesWritten; // written (query) or read (set)
    uint32_t bytesNeeded;
};
static_assert(sizeof(NdisRequestHeader) == 20 && sizeof(NdisReplyHeader) == 8);
static_assert(offsetof(NdisRequestHeader, oid) == 12);

constexpr uint32_t kMaxNdisBuffer = kMaxPayload - sizeof(NdisRequestHeader) - 4;
// Requests in one NdisBatch: a status read is seven.
constexpr uint32_t kMaxBatch = 16;

// One card of CardList.
struct CardInfo {
    char deviceName[kText];  // the name OpenAdapter accepts (without "\Device\")
    char description[kText]; // DriverDesc
    uint8_t mac[6];
    uint8_t enabled; // inserted and not disabled
    uint8_t present; // inserted (may be disabled or suspended)
};
static_assert(sizeof(CardInfo) == 528);
static_assert(offsetof(CardInfo, mac) == 520);

struct MacRequest {
    uint8_t mac[6];
    uint8_t pad[2];
};
struct CardRequest {
    char deviceName[kText]; // exact device name; the NIC library may also pass a prefix of 4 bytes (9x key)
};
static_assert(sizeof(MacRequest) == 8 && sizeof(CardRequest) == 260);

// A card's TCP/IP settings (IpDetail reply, SetIpInfo request).
struct IpSettings {
    uint32_t dhcpEnabled;
    char ipAddress[kAddrText];
    char netMask[kAddrText];
    char gateway[kAddrText];
    char dhcpServer[kAddrText]; // empty unless a lease is held
    uint8_t mac[6];
    uint8_t pad[2];
    char dnsServers[kText]; // comma separated dotted quads
};
static_assert(sizeof(IpSettings) == 4 + 4 * 16 + 8 + 260);

struct SetIpRequest {
    char deviceName[kText];
    IpSettings settings; // dhcpServer and mac ignored
};
struct StaticRequest {
    char deviceName[kText];
    char ipAddress[kAddrText];
    char netMask[kAddrText];
    char gateway[kAddrText];
};
struct DnsRequest {
    char deviceName[kText]; // empty: the first card
    char dnsServers[kText]; // comma separated
};

// EventPush payload.
struct Event {
    uint32_t kind;          // EventKind
    uint32_t code;          // DBT_* or PBT_*
    uint32_t sequence;      // counts up from 1 per daemon run
    char deviceName[kText]; // the card (device changes), empty for power events
};
static_assert(sizeof(Event) == 272);
#pragma pack(pop)

// Socket path: $WLAN_DRIVER, else $XDG_RUNTIME_DIR/wlan/driver.sock
// (else /tmp/wlan-<uid>/driver.sock when XDG_RUNTIME_DIR is unset).
std::string driverSocketPath();

// Copies text into a fixed field, cut to fit and zero padded.
void putText(char *field, size_t size, const std::string &text);
// Reads a fixed field up to its first zero (or its end).
std::string getText(const char *field, size_t size);
template <size_t N>
void putText(char (&field)[N], const std::string &text)
{
    putText(field, N, text);
}
template <size_t N>
std::string getText(const char (&field)[N])
{
    return getText(field, N);
}

// Little-endian u32 fields of a payload (the batch's counts and sizes): appended at its
// end, or taken at *at (advanced); false when fewer than four bytes remain.
void appendU32(std::vector<uint8_t> *out, uint32_t value);
bool takeU32(const std::vector<uint8_t> &in, size_t *at, uint32_t *value);

// A whole frame as bytes.
std::vector<uint8_t> encodeFrame(uint16_t command, const void *payload, size_t size);

struct Frame {
    uint16_t command = 0;
    std::vector<uint8_t> payload;
};

// Collects bytes from a stream and cuts them into frames.
class FrameReader {
public:
    enum class Result { Frame, NeedMore, Malformed };
    void append(const uint8_t *data, size_t size);
    // Takes the next whole frame off the buffer; Malformed for a bad header.
    Result next(Frame *out);
    bool empty() const { return buffer_.empty(); }

private:
    std::vector<uint8_t> buffer_;
};

// Blocking client side.
// How long a request waits for its reply.
constexpr int kReplyTimeoutMs = 10000;
// Connects to the daemon with the reply time-out set; -1 (errno set) when it does
// not answer.
int connectDriver(const std::string &path);
int connectDriver();
// Bounds every blocking receive on fd (the socket's receive time-out); false on error.
bool setReplyTimeout(int fd, int timeoutMs);
// Sends one frame in one write; false on error.
bool sendFrame(int fd, uint16_t command, const void *payload, size_t size);
// Reads exactly one frame and nothing after it, waiting at most timeoutMs
// (negative: forever); false on error, time-out, end of stream or a malformed frame.
bool readFrame(int fd, Frame *out, int timeoutMs);
// Sends a request and reads its reply; the reply's status and the bytes after it.
// false when the daemon could not be reached, did not answer within the socket's
// reply time-out, or answered out of protocol (bytes beyond the reply included).
// One write and, as the daemon sends a reply in one piece, one read: the connection
// carries one request at a time, so whatever arrives is the reply. Only Subscribe,
// whose reply pushed events may follow, reads the reply frame by frame.
bool transact(int fd, Command command, const void *payload, size_t size, Status *status, std::vector<uint8_t> *rest);
// transact for a request without payload whose reply may carry a descriptor: *descriptor
// receives it (close-on-exec), or -1 when none came.
bool transactDescriptor(int fd, Command command, Status *status, std::vector<uint8_t> *rest, int *descriptor);
// One sendmsg of the bytes with descriptor attached to the first; what send() returns.
long sendWithDescriptor(int fd, const void *data, size_t size, int descriptor, int flags);

} // namespace wlandrv::proto
