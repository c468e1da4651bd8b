/*
 * Turns one request frame into the bytes of one reply, reading and changing a single Card.
 * answerRequest picks a handler by the frame's command; the handler checks the payload's shape,
 * then the state of the card, then acts and packs its result through reply. Two kinds of refusal
 * stay apart: a payload of the wrong shape yields nullopt, while a well-formed request that is
 * turned down yields a reply with an error status.
 */
#include "requests.h"

#include <cstring>

#include "oid_handlers.h"

namespace wlandrv {

namespace {

using proto::Status;
using Bytes = std::vector<uint8_t>;

// The status goes first, as four bytes in host byte order. With size 0 data is not touched, which
// lets callers leave it null.
Bytes reply(Status status, const void *data = nullptr, size_t size = 0)
{
    Bytes out(4 + size);
    const auto s = static_cast<uint32_t>(status);
    std::memcpy(out.data(), &s, 4);
    if (size)
        std::memcpy(out.data() + 4, data, size);
    return out;
}

// Demands the exact size, so a payload longer than T is refused as well as a short one. The bytes
// are copied rather than cast because the payload need not be aligned for T; T must be trivially
// copyable.
template <typename T>
bool take(const proto::Frame &f, T *out)
{
    if (f.payload.size() != sizeof(T))
        return false;
    std::memcpy(out, f.payload.data(), sizeof(T));
    return true;
}

// Tests inserted first, so an absent card matches no name.
bool namesCard(const Card &d, const char (&name)[proto::kText])
{
    return d.inserted() && proto::getText(name) == d.deviceName();
}

std::optional<Bytes> openAdapter(Card &d, const proto::Frame &f)
{
    proto::OpenRequest req;
    if (!take(f, &req))
        return std::nullopt;
    if (!d.opensAs(proto::getText(req.name)))
        return reply(Status::NoSuchCard);
    // ndisRequest compares both values with the card's on each call, so the client has to send
    // them back unchanged.
    const proto::OpenReply r{Card::kCardId, d.generation()};
    return reply(Status::Ok, &r, sizeof r);
}

std::optional<Bytes> ndisRequest(Card &d, const proto::Frame &f)
{
    proto::NdisRequestHeader h;
    if (f.payload.size() < sizeof h)
        return std::nullopt;
    std::memcpy(&h, f.payload.data(), sizeof h);
    // The size test above keeps this subtraction from wrapping. The buffer must fill the rest of
    // the payload exactly, with no bytes missing or to spare.
    if (h.requestType > 1 || h.bufferLength != f.payload.size() - sizeof h)
        return std::nullopt;
    // The refusals below still carry this header, with zero counts, so a client finds the same
    // layout after the status either way.
    proto::NdisReplyHeader r{0, 0};
    // A disabled card answers like an outdated handle. This comes before the suspend test, so a
    // stale handle on a suspended card is reported as stale.
    if (h.cardId != Card::kCardId || h.generation != d.generation() || !d.enabled())
        return reply(Status::StaleHandle, &r, sizeof r);
    if (d.suspended())
        return reply(Status::Failed, &r, sizeof r);
    NdisAnswer a = handleNdis(d, h.requestType, h.oid, f.payload.data() + sizeof h, h.bufferLength);
    r = {a.bytesWritten, a.bytesNeeded};
    Bytes body(sizeof r + a.data.size());
    std::memcpy(body.data(), &r, sizeof r);
    if (!a.data.empty())
        std::memcpy(body.data() + sizeof r, a.data.data(), a.data.size());
    return reply(a.status, body.data(), body.size());
}

// Each entry answered as if it came in a frame of its own; one malformed entry
// makes the whole batch malformed.
std::optional<Bytes> ndisBatch(Card &d, const proto::Frame &f)
{
    const Bytes &in = f.payload;
    size_t at = 0;
    uint32_t count = 0;
    // The payload is a count, then for each entry its size and its bytes. An empty batch counts as
    // malformed.
    if (!proto::takeU32(in, &at, &count) || count == 0 || count > proto::kMaxBatch)
        return std::nullopt;
    Bytes body;
    proto::appendU32(&body, count);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t size = 0;
        // Compares with what is left instead of adding size to at, so a huge size cannot wrap past
        // the check.
        if (!proto::takeU32(in, &at, &size) || in.size() - at < size)
            return std::nullopt;
        proto::Frame entry{static_cast<uint16_t>(proto::Command::NdisRequest),
                           Bytes(in.begin() + at, in.begin() + at + size)};
        at += size;
        // Entries run as they are read. One refused with an error status keeps its place in the
        // body, and the batch itself still reports Ok.
        const std::optional<Bytes> answer = ndisRequest(d, entry);
        if (!answer)
            return std::nullopt;
        proto::appendU32(&body, static_cast<uint32_t>(answer->size()));
        body.insert(body.end(), answer->begin(), answer->end());
    }
    if (at != in.size())
        return std::nullopt;
    return reply(Status::Ok, body.data(), body.size());
}

std::optional<Bytes> cardList(Card &d, const proto::Frame &f)
{
    if (!f.payload.empty())
        return std::nullopt;
    // Without a card the list is still answered with Ok, its body just the zero count.
    const uint32_t count = d.inserted() ? 1 : 0;
    Bytes body(4 + count * sizeof(proto::CardInfo));
    std::memcpy(body.data(), &count, 4);
    if (count) {
        proto::CardInfo c{};
        proto::putText(c.deviceName, d.deviceName());
        proto::putText(c.description, d.identity().description);
        std::memcpy(c.mac, d.identity().mac.data(), 6);
        c.enabled = d.enabled() ? 1 : 0;
        c.present = 1;
        std::memcpy(body.data() + 4, &c, sizeof c);
    }
    return reply(Status::Ok, body.data(), body.size());
}

std::optional<Bytes> ipDetail(Card &d, const proto::Frame &f)
{
    proto::MacRequest req;
    if (!take(f, &req))
        return std::nullopt;
    if (!d.inserted() || std::memcmp(req.mac, d.identity().mac.data(), 6) != 0)
        return reply(Status::NoSuchCard);
    const proto::IpSettings s = d.ipSettings();
    return reply(Status::Ok, &s, sizeof s);
}

std::optional<Bytes> dhcpStatus(Card &d, const proto::Frame &f)
{
    proto::CardRequest req;
    if (!take(f, &req))
        return std::nullopt;
    if (!namesCard(d, req.deviceName))
        return reply(Status::NoSuchCard);
    const uint32_t on = d.tcpipConfig().dhcp ? 1 : 0;
    return reply(Status::Ok, &on, sizeof on);
}

// An empty text passes only where the caller marks the address optional, as for a gateway.
bool validAddress(const char (&text)[proto::kAddrText], bool optional)
{
    const std::string s = proto::getText(text);
    uint32_t a;
    return (optional && s.empty()) || parseIpv4(s, &a);
}

std::optional<Bytes> setIpInfo(Card &d, const proto::Frame &f)
{
    proto::SetIpRequest req;
    if (!take(f, &req))
        return std::nullopt;
    if (!namesCard(d, req.deviceName))
        return reply(Status::NoSuchCard);
    const proto::IpSettings &s = req.settings;
    // Starts from defaults, not from the card's current settings: with DHCP on, the address, mask
    // and gateway stay empty and the old static ones are dropped. The card is touched only once
    // the checks have passed.
    TcpIpConfig next;
    next.dhcp = s.dhcpEnabled != 0;
    next.dns = proto::getText(s.dnsServers);
    if (!next.dhcp) {
        if (!validAddress(s.ipAddress, false) || !validAddress(s.netMask, false) || !validAddress(s.gateway, true))
            return reply(Status::InvalidData);
        next.ip = proto::getText(s.ipAddress);
        next.mask = proto::getText(s.netMask);
        next.gateway = proto::getText(s.gateway);
    }
    d.setTcpIpConfig(next);
    return reply(Status::Ok);
}

std::optional<Bytes> enableDhcp(Card &d, const proto::Frame &f)
{
    proto::CardRequest req;
    if (!take(f, &req))
        return std::nullopt;
    if (!namesCard(d, req.deviceName))
        return reply(Status::NoSuchCard);
    // Works on a copy of the current settings, so the static addresses and DNS servers are handed
    // back along with the changed flag.
    TcpIpConfig config = d.tcpipConfig();
    if (config.dhcp)
        return reply(Status::DhcpAlreadyOn);
    config.dhcp = true;
    d.setTcpIpConfig(config);
    return reply(Status::Ok);
}

std::optional<Bytes> enableStatic(Card &d, const proto::Frame &f)
{
    proto::StaticRequest req;
    if (!take(f, &req))
        return std::nullopt;
    if (!namesCard(d, req.deviceName))
        return reply(Status::NoSuchCard);
    if (!validAddress(req.ipAddress, false) || !validAddress(req.netMask, false) || !validAddress(req.gateway, true))
        return reply(Status::InvalidData);
    // Copying the current settings keeps the DNS servers, which are not taken from this request.
    TcpIpConfig config = d.tcpipConfig();
    config.dhcp = false;
    config.ip = proto::getText(req.ipAddress);
    config.mask = proto::getText(req.netMask);
    config.gateway = proto::getText(req.gateway);
    d.setTcpIpConfig(config);
    return reply(Status::Ok);
}

std::optional<Bytes> setDns(Card &d, const proto::Frame &f)
{
    proto::DnsRequest req;
    if (!take(f, &req))
        return std::nullopt;
    // An empty device name means whichever card is there. namesCard is skipped in that case, so
    // inserted has to be tested here.
    if (!d.inserted() || (req.deviceName[0] && !namesCard(d, req.deviceName)))
        return reply(Status::NoSuchCard);
    TcpIpConfig config = d.tcpipConfig();
    config.dns = proto::getText(req.dnsServers);
    d.setTcpIpConfig(config);
    return reply(Status::Ok);
}

std::optional<Bytes> restartCard(Card &d, const proto::Frame &f)
{
    proto::CardRequest req;
    if (!take(f, &req))
        return std::nullopt;
    if (!namesCard(d, req.deviceName))
        return reply(Status::NoSuchCard);
    std::string why;
    return reply(d.restart(&why) ? Status::Ok : Status::Failed);
}

std::optional<Bytes> control(Card &d, const proto::Frame &f)
{
    // The payload is a run of NUL-terminated arguments. Without this test the loop would silently
    // drop text after the last NUL.
    if (f.payload.empty() || f.payload.back() != 0)
        return std::nullopt;
    std::vector<std::string> args;
    size_t start = 0;
    for (size_t i = 0; i < f.payload.size(); ++i) {
        if (f.payload[i] != 0)
            continue;
        // Empty arguments are kept: the bytes 'a', 0, 0 give "a" and then an empty string, with
        // start moving from 0 to 2 to 3.
        args.emplace_back(reinterpret_cast<const char *>(f.payload.data()) + start, i - start);
        start = i + 1;
    }
    const ControlResult r = d.control(args);
    return reply(r.ok ? Status::Ok : Status::Failed, r.message.data(), r.message.size());
}

} // namespace

std::optional<Bytes> answerRequest(Card &card, const proto::Frame &frame)
{
    // A number that matches none of these commands reaches default and counts as malformed.
    switch (static_cast<proto::Command>(frame.command)) {
    case proto::Command::OpenAdapter:
        return openAdapter(card, frame);
    case proto::Command::NdisRequest:
        return ndisRequest(card, frame);
    case proto::Command::NdisBatch:
        return ndisBatch(card, frame);
    case proto::Command::CardList:
        return cardList(card, frame);
    case proto::Command::IpDetail:
        return ipDetail(card, frame);
    case proto::Command::DhcpStatus:
        return dhcpStatus(card, frame);
    case proto::Command::SetIpInfo:
        return setIpInfo(card, frame);
    case proto::Command::EnableDhcp:
        return enableDhcp(card, frame);
    case proto::Command::EnableStatic:
        return enableStatic(card, frame);
    case proto::Command::SetDns:
        return setDns(card, frame);
    case proto::Command::RestartCard:
        return restartCard(card, frame);
    case proto::Command::Control:
        return control(card, frame);
    default:
        return std::nullopt;
    }
}

} // namespace wlandrv
