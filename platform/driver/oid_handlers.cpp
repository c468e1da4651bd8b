#include "oid_handlers.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>

#include "ndis_records.h"
#include "wlan_security.h"

namespace wlandrv {

namespace {

using proto::Status;
using Bytes = std::vector<uint8_t>;

enum : uint32_t {
    OID_GEN_LINK_SPEED = 0x00010107,
    OID_GEN_MEDIA_CONNECT_STATUS = 0x00010114,
    OID_GEN_VENDOR_DRIVER_VERSION = 0x00010116,
    OID_802_3_CURRENT_ADDRESS = 0x01010102,
    OID_802_11_BSSID = 0x0D010101,
    OID_802_11_SSID = 0x0D010102,
    OID_802_11_INFRASTRUCTURE_MODE = 0x0D010108,
    OID_802_11_ADD_WEP = 0x0D010113,
    OID_802_11_DISASSOCIATE = 0x0D010115,
    OID_802_11_AUTHENTICATION_MODE = 0x0D010118,
    OID_802_11_BSSID_LIST_SCAN = 0x0D01011A,
    OID_802_11_WEP_STATUS = 0x0D01011B,
    OID_802_11_RSSI = 0x0D010206,
    OID_802_11_SUPPORTED_RATES = 0x0D01020E,
    OID_802_11_BSSID_LIST = 0x0D010217,
    OID_VENDOR_TURBO = 0xFF000014,
    OID_VENDOR_PRIVACY = 0xFF00001A,
    OID_VENDOR_PROBE = 0xFF00001C,
    OID_VENDOR_STATUS = 0xFF100004,
    OID_VENDOR_RADIO = 0xFF300000,
    OID_VENDOR_DRIVER_STATE = 0xFFF0000B,
    OID_VENDOR_JOIN_REASON = WLAN_OID_JOIN_REASON, // extension
};

// Shares the KeyIndex word with the key's number, which is 0 to 3 in the low bits.
constexpr uint32_t kTransmitKeyBit = 0x80000000u;
constexpr uint32_t kWepHeader = 12; // Length, KeyIndex, KeyLength
// A 4-byte length followed by 32 bytes for the name.
constexpr uint32_t kSsidRecord = 36;

// The rates a card offers before it has joined: everything its bands allow.
const Bytes kCardRatesG = {0x82, 0x84, 0x8B, 0x96, 0x0C, 0x18, 0x30, 0x6C};
// Padded with zeros to eight bytes, so that supportedRates answers the same size in each case.
const Bytes kCardRatesB = {0x82, 0x84, 0x8B, 0x96, 0, 0, 0, 0};

// The value goes out in the machine's own byte order, and read32 takes it in the same way.
Bytes u32(uint32_t v)
{
    Bytes b(4);
    std::memcpy(b.data(), &v, 4);
    return b;
}

uint32_t read32(const uint8_t *p)
{
    // Copied rather than read through a cast pointer, since p need not be aligned for a uint32_t.
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// A query answers bytes, or fails (nullopt) when the card cannot tell now.
using Query = std::function<std::optional<Bytes>(Card &)>;
// A set reads exactly `size` bytes (or, for a variable size, all of them).
using Set = std::function<Status(Card &, const uint8_t *, uint32_t)>;

// A null query or set means the OID does not support that direction, and handleNdis then answers
// UnknownOid.
struct OidEntry {
    uint32_t oid;
    uint32_t size; // bytes a query writes at most / a set needs at least
    Query query;
    Set set;
};

uint32_t versionWord(const std::string &text)
{
    unsigned p[4] = {0, 0, 0, 0};
    std::sscanf(text.c_str(), "%u.%u.%u.%u", &p[0], &p[1], &p[2], &p[3]);
    return (p[0] & 0xFF) << 24 | (p[1] & 0xFF) << 16 | (p[2] & 0xFF) << 8 | (p[3] & 0xFF);
}

// Ok tells that the request was taken; it does not tell whether the card joined a network.
Status associateAgain(Card &d)
{
    d.associate();
    return Status::Ok;
}

Status setSsid(Card &d, const uint8_t *p, uint32_t)
{
    const uint32_t length = read32(p);
    if (length > 32)
        return Status::InvalidData;
    d.config().ssid.assign(reinterpret_cast<const char *>(p + 4), length);
    // A new network takes its pass phrase after its name: one that knows no pass phrase
    // (a client of the specified requests) joins as it always did.
    d.config().security = 0;
    d.config().passPhrase.clear();
    return associateAgain(d);
}

// Stores one WEP key and, when the top bit of the index is set, makes it the transmit key. Index
// 0x80000001 with a 13-byte key needs 25 bytes, fills keys[1] and sets txKey to 1. The card is not
// associated again here.
Status setWepKey(Card &d, const uint8_t *p, uint32_t size)
{
    const uint32_t index = read32(p + 4), keyLength = read32(p + 8);
    // The table's minimum covers only the 12-byte header, so the key's own bytes are checked here.
    // keyLength is limited to 5, 13 or 16 before the addition, which therefore cannot wrap.
    if ((index & ~kTransmitKeyBit) > 3 || (keyLength != 5 && keyLength != 13 && keyLength != 16) ||
        kWepHeader + keyLength > size)
        return Status::InvalidData;
    auto &config = d.config();
    config.keys[index & 3].assign(p + kWepHeader, p + kWepHeader + keyLength);
    if (index & kTransmitKeyBit)
        config.txKey = index & 3;
    return Status::Ok;
}

// The security of each network of the last scan: u32 count, then BSSID, kind, 0.
std::optional<Bytes> securityList(Card &d)
{
    const std::optional<std::vector<Network>> heard = d.scanList();
    if (!heard)
        return std::nullopt; // the card cannot tell now, as for the list itself
    Bytes b = u32(static_cast<uint32_t>(heard->size()));
    for (const Network &net : *heard) {
        b.insert(b.end(), net.bssid.begin(), net.bssid.end());
        b.push_back(net.security());
        b.push_back(0);
    }
    return b;
}

constexpr uint32_t kPassPhraseRequest = 8 + WLAN_PASS_PHRASE_MAX;

// Kind, length, then the pass phrase: kind 0 clears it. The card looks for its network again.
Status setPassPhrase(Card &d, const uint8_t *p, uint32_t)
{
    const uint32_t kind = read32(p), length = read32(p + 4);
    const char *text = reinterpret_cast<const char *>(p + 8);
    if (kind == WLAN_SECURITY_OPEN && length == 0) {
        d.config().security = 0;
        d.config().passPhrase.clear();
        return associateAgain(d);
    }
    if (!WLAN_SecurityUsesPassPhrase(kind) || length > WLAN_PASS_PHRASE_MAX ||
        WLAN_CheckPassPhrase(text, length, kind) != WLAN_PASS_PHRASE_OK)
        return Status::InvalidData;
    d.config().security = static_cast<uint8_t>(kind);
    d.config().passPhrase.assign(text, length);
    return associateAgain(d);
}

Status setRadio(Card &d, const uint8_t *p, uint32_t)
{
    // The flag is stored first, so the card already has the new radio setting when it leaves or
    // associates.
    d.config().radioOn = read32(p) != 0;
    if (!d.config().radioOn) {
        d.disassociate();
        return Status::Ok;
    }
    return associateAgain(d);
}

// A set of a 4-byte value that must be one of 0..max.
Set setChoice(uint32_t max, std::function<void(Card &, uint32_t)> apply)
{
    return [max, apply = std::move(apply)](Card &d, const uint8_t *p, uint32_t) {
        const uint32_t v = read32(p);
        if (v > max)
            return Status::InvalidData;
        apply(d, v);
        return Status::Ok;
    };
}

// Without a named network this still succeeds, with a length of 0 and an all-zero name, whereas
// the BSSID query fails in that case.
std::optional<Bytes> ssidRecord(Card &d)
{
    Bytes b(kSsidRecord, 0);
    if (const Network *net = d.named()) {
        const size_t n = std::min<size_t>(net->ssid.size(), 32);
        std::memcpy(b.data(), u32(static_cast<uint32_t>(n)).data(), 4);
        std::memcpy(b.data() + 4, net->ssid.data(), n);
    }
    return b;
}

// Answers eight bytes: the joined network's rates, cut or padded with zeros, or else a fixed list
// chosen by the card's usable bands.
std::optional<Bytes> supportedRates(Card &d)
{
    if (const Network *net = d.joined()) {
        Bytes b(8, 0);
        std::copy_n(net->rates.begin(), std::min<size_t>(net->rates.size(), 8), b.begin());
        return b;
    }
    return (usableBands(d.config(), d.identity().variant) & 0x8) ? kCardRatesG : kCardRatesB;
}

const std::vector<OidEntry> &oidTable()
{
    static const std::vector<OidEntry> table = {
        {OID_GEN_LINK_SPEED, 4, [](Card &d) { return std::optional(u32(d.linkSpeed())); }, nullptr},
        {OID_GEN_MEDIA_CONNECT_STATUS, 4, [](Card &d) { return std::optional(u32(d.joined() ? 0 : 1)); }, nullptr},
        {OID_GEN_VENDOR_DRIVER_VERSION, 4,
         [](Card &d) { return std::optional(u32(versionWord(d.identity().driverVersion))); }, nullptr},
        {OID_802_3_CURRENT_ADDRESS, 6,
         [](Card &d) { return std::optional(Bytes(d.identity().mac.begin(), d.identity().mac.end())); }, nullptr},
        {OID_802_11_BSSID, 6,
         [](Card &d) -> std::optional<Bytes> {
             const Network *net = d.named();
             if (!net)
                 return std::nullopt;
             return Bytes(net->bssid.begin(), net->bssid.end());
         },
         [](Card &d, const uint8_t *p, uint32_t) {
             std::copy_n(p, 6, d.config().bssid.begin());
             return Status::Ok;
         }},
        {OID_802_11_SSID, kSsidRecord, ssidRecord, setSsid},
        {OID_802_11_INFRASTRUCTURE_MODE, 4,
         [](Card &d) { return std::optional(u32(d.config().infrastructure ? 1 : 0)); },
         setChoice(1,
                   [](Card &d, uint32_t v) {
                       d.config().infrastructure = v == 1;
                       d.disassociate();
                   })},
        {OID_802_11_ADD_WEP, kWepHeader, nullptr, setWepKey},
        {OID_802_11_DISASSOCIATE, 0, nullptr,
         [](Card &d, const uint8_t *, uint32_t) {
             d.config().bssid = Mac{}; // a chosen access point holds until the next disassociation
             d.disassociate();
             return Status::Ok;
         }},
        {OID_802_11_AUTHENTICATION_MODE, 4, [](Card &d) { return std::optional(u32(d.config().authMode)); },
         setChoice(2, [](Card &d, uint32_t v) { d.config().authMode = v; })},
        {OID_802_11_BSSID_LIST_SCAN, 0, nullptr,
         [](Card &d, const uint8_t *, uint32_t) {
             d.scan();
             return Status::Ok;
         }},
        {OID_802_11_WEP_STATUS, 4, [](Card &d) { return std::optional(u32(d.config().wepEnabled ? 0 : 1)); },
         setChoice(1, [](Card &d, uint32_t v) { d.config().wepEnabled = v == 0; })},
        {OID_802_11_RSSI, 4,
         [](Card &d) -> std::optional<Bytes> {
             const Network *net = d.joined();
             if (!net)
                 return std::nullopt;
             return u32(static_cast<uint32_t>(net->rssiDbm));
         },
         nullptr},
        {OID_802_11_SUPPORTED_RATES, 8, supportedRates, nullptr},
        {OID_802_11_BSSID_LIST, 4,
         [](Card &d) -> std::optional<Bytes> {
             const auto networks = d.scanList();
             if (!networks)
                 return std::nullopt;
             return bssidList(*networks);
         },
         nullptr},
        {OID_VENDOR_TURBO, 4, [](Card &d) { return std::optional(u32(d.turboInUse() ? 1 : 0)); },
         setChoice(1, [](Card &d, uint32_t v) { d.config().turbo = v == 1; })},
        {OID_VENDOR_PRIVACY, 4, [](Card &d) { return std::optional(u32(d.config().wepEnabled ? 1 : 0)); }, nullptr},
        {OID_VENDOR_PROBE, 4, [](Card &) { return std::optional(u32(1)); }, nullptr},
        {OID_VENDOR_STATUS, kStatusBlockSize,
         [](Card &d) {
             return std::optional(statusBlock(d.named(), d.turboInUse(), d.config().radioOn, d.joined() != nullptr));
         },
         nullptr},
        {OID_VENDOR_RADIO, 4, [](Card &d) { return std::optional(u32(d.config().radioOn ? 1 : 0)); }, setRadio},
        {OID_VENDOR_DRIVER_STATE, 4, [](Card &d) { return std::optional(u32(stationState(d.link()))); }, nullptr},
        {OID_VENDOR_JOIN_REASON, 4, [](Card &d) { return std::optional(u32(d.joinReason())); }, nullptr},
        {WLAN_OID_SECURITY_LIST, 4 + 8 * kMaxNetworks, securityList, nullptr},
        {WLAN_OID_LINK_SECURITY, 4,
         [](Card &d) {
             const Network *net = d.named();
             return std::optional(u32(net ? net->security() : WLAN_SECURITY_OPEN));
         },
         nullptr},
        {WLAN_OID_PASS_PHRASE, kPassPhraseRequest, nullptr, setPassPhrase},
    };
    return table;
}

NdisAnswer answerQuery(Card &d, const OidEntry &e, uint32_t length)
{
    NdisAnswer a;
    // The query runs before the length check, because the size of its answer is known only from
    // the result.
    std::optional<Bytes> bytes = e.query(d);
    if (!bytes) {
        a.status = Status::Failed;
        return a;
    }
    const auto size = static_cast<uint32_t>(bytes->size());
    // A short buffer gets no partial data, only the size to ask again with: a BSSID query with 4
    // bytes gets bytesNeeded 6.
    if (length < size) {
        a.status = Status::BufferTooShort;
        a.bytesNeeded = size;
        return a;
    }
    a.bytesWritten = size;
    a.data = std::move(*bytes);
    return a;
}

NdisAnswer answerSet(Card &d, const OidEntry &e, const uint8_t *buffer, uint32_t length)
{
    NdisAnswer a;
    // Entries of size 0, such as a scan, accept an empty buffer.
    if (length < e.size) {
        a.status = Status::BufferTooShort;
        a.bytesNeeded = e.size;
        return a;
    }
    a.status = e.set(d, buffer, length);
    // Adding a key counts the whole buffer as read, since its length varies. Other sets count only
    // their fixed size, so a 40-byte SSID buffer reports 36. A refused set reports 0.
    a.bytesWritten = a.status == Status::Ok ? (e.oid == OID_802_11_ADD_WEP ? length : e.size) : 0;
    return a;
}

} // namespace

NdisAnswer handleNdis(Card &card, uint8_t type, uint32_t oid, const uint8_t *buffer, uint32_t length)
{
    const auto &table = oidTable();
    auto it = std::find_if(table.begin(), table.end(), [oid](const OidEntry &e) { return e.oid == oid; });
    const bool query = type == 0;
    // An OID known only in the other direction is answered like an unknown one: a query of
    // OID_802_11_ADD_WEP gives UnknownOid.
    if (it == table.end() || (query ? !it->query : !it->set)) {
        NdisAnswer a;
        a.status = Status::UnknownOid;
        return a;
    }
    return query ? answerQuery(card, *it, length) : answerSet(card, *it, buffer, length);
}

} // namespace wlandrv
