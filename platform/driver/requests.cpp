#include "requests.h"

#include <cstring>

#include "control.h"
#include "oid_handlers.h"

namespace wlandrv {

namespace {

using proto::Status;
using Bytes = std::vector<uint8_t>;

Bytes reply(Status status, const void *data = nullptr, size_t size = 0) {
    Bytes out(4 + size);
    const auto s = static_cast<uint32_t>(status);
    std::memcpy(out.data(), &s, 4);
    if (size) std::memcpy(out.data() + 4, data, size);
    return out;
}

template <typename T> bool take(const proto::Frame &f, T *out) {
    if (f.payload.size() != sizeof(T)) return false;
    std::memcpy(out, f.payload.data(), sizeof(T));
    return true;
}

bool namesCard(const Driver &d, const char (&name)[proto::kText]) {
    return d.inserted() && proto::getText(name) == d.deviceName();
}

std::optional<Bytes> openAdapter(Driver &d, const proto::Frame &f) {
    proto::OpenRequest req;
    if (!take(f, &req)) return std::nullopt;
    if (!d.opensAs(proto::getText(req.name))) return reply(Status::NoSuchCard);
    const proto::OpenReply r{Driver::kCardId, d.generation()};
    return reply(Status::Ok, &r, sizeof r);
}

std::optional<Bytes> ndisRequest(Driver &d, const proto::Frame &f) {
    proto::NdisRequestHeader h;
    if (f.payload.size() < sizeof h) return std::nullopt;
    std::memcpy(&h, f.payload.data(), sizeof h);
    if (h.requestType > 1 || h.bufferLength != f.payload.size() - sizeof h) return std::nullopt;
    proto::NdisReplyHeader r{0, 0};
    if (h.cardId != Driver::kCardId || h.generation != d.generation() || !d.enabled())
        return reply(Status::StaleHandle, &r, sizeof r);
    if (d.suspended()) return reply(Status::Failed, &r, sizeof r);
    NdisAnswer a = handleNdis(d, h.requestType, h.oid, f.payload.data() + sizeof h, h.bufferLength);
    r = {a.bytesWritten, a.bytesNeeded};
    Bytes body(sizeof r + a.data.size());
    std::memcpy(body.data(), &r, sizeof r);
    if (!a.data.empty()) std::memcpy(body.data() + sizeof r, a.data.data(), a.data.size());
    return reply(a.status, body.data(), body.size());
}

// Each entry answered as if it came in a frame of its own; one malformed entry
// makes the whole batch malformed.
std::optional<Bytes> ndisBatch(Driver &d, const proto::Frame &f) {
    const Bytes &in = f.payload;
    size_t at = 0;
    uint32_t count = 0;
    if (!proto::takeU32(in, &at, &count) || count == 0 || count > proto::kMaxBatch) return std::nullopt;
    Bytes body;
    proto::appendU32(&body, count);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t size = 0;
        if (!proto::takeU32(in, &at, &size) || in.size() - at < size) return std::nullopt;
        proto::Frame entry{static_cast<uint16_t>(proto::Command::NdisRequest), Bytes(in.begin() + at, in.begin() + at + size)};
        at += size;
        const std::optional<Bytes> answer = ndisRequest(d, entry);
        if (!answer) return std::nullopt;
        proto::appendU32(&body, static_cast<uint32_t>(answer->size()));
        body.insert(body.end(), answer->begin(), answer->end());
    }
    if (at != in.size()) return std::nullopt;
    return reply(Status::Ok, body.data(), body.size());
}

std::optional<Bytes> cardList(Driver &d, const proto::Frame &f) {
    if (!f.payload.empty()) return std::nullopt;
    const uint32_t count = d.inserted() ? 1 : 0;
    Bytes body(4 + count * sizeof(proto::CardInfo));
    std::memcpy(body.data(), &count, 4);
    if (count) {
        proto::CardInfo c{};
        proto::putText(c.deviceName, d.deviceName());
        proto::putText(c.description, d.card().description);
        std::memcpy(c.mac, d.card().mac.data(), 6);
        c.enabled = d.enabled() ? 1 : 0;
        c.present = 1;
        std::memcpy(body.data() + 4, &c, sizeof c);
    }
    return reply(Status::Ok, body.data(), body.size());
}

std::optional<Bytes> ipDetail(Driver &d, const proto::Frame &f) {
    proto::MacRequest req;
    if (!take(f, &req)) return std::nullopt;
    if (!d.inserted() || std::memcmp(req.mac, d.card().mac.data(), 6) != 0) return reply(Status::NoSuchCard);
    const proto::IpSettings s = d.ipSettings();
    return reply(Status::Ok, &s, sizeof s);
}

std::optional<Bytes> dhcpStatus(Driver &d, const proto::Frame &f) {
    proto::CardRequest req;
    if (!take(f, &req)) return std::nullopt;
    if (!namesCard(d, req.deviceName)) return reply(Status::NoSuchCard);
    const uint32_t on = d.tcpip().config().dhcp ? 1 : 0;
    return reply(Status::Ok, &on, sizeof on);
}

bool validAddress(const char (&text)[proto::kAddrText], bool optional) {
    const std::string s = proto::getText(text);
    uint32_t a;
    return (optional && s.empty()) || parseIpv4(s, &a);
}

std::optional<Bytes> setIpInfo(Driver &d, const proto::Frame &f) {
    proto::SetIpRequest req;
    if (!take(f, &req)) return std::nullopt;
    if (!namesCard(d, req.deviceName)) return reply(Status::NoSuchCard);
    const proto::IpSettings &s = req.settings;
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
    d.tcpip().configure(next);
    return reply(Status::Ok);
}

std::optional<Bytes> enableDhcp(Driver &d, const proto::Frame &f) {
    proto::CardRequest req;
    if (!take(f, &req)) return std::nullopt;
    if (!namesCard(d, req.deviceName)) return reply(Status::NoSuchCard);
    return reply(d.tcpip().enableDhcp() ? Status::Ok : Status::DhcpAlreadyOn);
}

std::optional<Bytes> enableStatic(Driver &d, const proto::Frame &f) {
    proto::StaticRequest req;
    if (!take(f, &req)) return std::nullopt;
    if (!namesCard(d, req.deviceName)) return reply(Status::NoSuchCard);
    if (!validAddress(req.ipAddress, false) || !validAddress(req.netMask, false) || !validAddress(req.gateway, true))
        return reply(Status::InvalidData);
    d.tcpip().enableStatic(proto::getText(req.ipAddress), proto::getText(req.netMask), proto::getText(req.gateway));
    return reply(Status::Ok);
}

std::optional<Bytes> setDns(Driver &d, const proto::Frame &f) {
    proto::DnsRequest req;
    if (!take(f, &req)) return std::nullopt;
    if (!d.inserted() || (req.deviceName[0] && !namesCard(d, req.deviceName))) return reply(Status::NoSuchCard);
    d.tcpip().setDns(proto::getText(req.dnsServers));
    return reply(Status::Ok);
}

std::optional<Bytes> restartCard(Driver &d, const proto::Frame &f) {
    proto::CardRequest req;
    if (!take(f, &req)) return std::nullopt;
    if (!namesCard(d, req.deviceName)) return reply(Status::NoSuchCard);
    std::string why;
    return reply(d.restart(&why) ? Status::Ok : Status::Failed);
}

std::optional<Bytes> control(Driver &d, const proto::Frame &f) {
    if (f.payload.empty() || f.payload.back() != 0) return std::nullopt;
    std::vector<std::string> args;
    size_t start = 0;
    for (size_t i = 0; i < f.payload.size(); ++i) {
        if (f.payload[i] != 0) continue;
        args.emplace_back(reinterpret_cast<const char *>(f.payload.data()) + start, i - start);
        start = i + 1;
    }
    const ControlResult r = runControl(d, args);
    return reply(r.ok ? Status::Ok : Status::Failed, r.message.data(), r.message.size());
}

} // namespace

std::optional<Bytes> answerRequest(Driver &driver, const proto::Frame &frame) {
    switch (static_cast<proto::Command>(frame.command)) {
    case proto::Command::OpenAdapter: return openAdapter(driver, frame);
    case proto::Command::NdisRequest: return ndisRequest(driver, frame);
    case proto::Command::NdisBatch: return ndisBatch(driver, frame);
    case proto::Command::CardList: return cardList(driver, frame);
    case proto::Command::IpDetail: return ipDetail(driver, frame);
    case proto::Command::DhcpStatus: return dhcpStatus(driver, frame);
    case proto::Command::SetIpInfo: return setIpInfo(driver, frame);
    case proto::Command::EnableDhcp: return enableDhcp(driver, frame);
    case proto::Command::EnableStatic: return enableStatic(driver, frame);
    case proto::Command::SetDns: return setDns(driver, frame);
    case proto::Command::RestartCard: return restartCard(driver, frame);
    case proto::Command::Control: return control(driver, frame);
    default: return std::nullopt;
    }
}

} // namespace wlandrv
