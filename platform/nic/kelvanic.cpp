// The exported NIC_* entry points.
#include "kelvanic.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "device_manager.h"
#include "ip_record.h"
#include "nic_entry.h"

namespace proto = wlandrv::proto;
using kelvanic::DeviceManager;

namespace {

// Per thread, like the system's last-error code: a worker's failure is not
// overwritten by the user-interface thread's calls.
thread_local int32_t lastError = NIC_ERROR_NONE;

// Returns 0 so that callers can write "return fail(code)", which also reads as false in the bool
// helpers. Successful calls do not reset the code, so it is meaningful only after a 0 result, and
// on the same thread.
uint8_t fail(int32_t code)
{
    lastError = code;
    return 0;
}

// Meant for statuses other than Ok: Ok would fall into the default as a general failure, which is
// why ask tests for it first.
int32_t errorFor(proto::Status status)
{
    switch (status) {
    case proto::Status::NoSuchCard:
        return NIC_ERROR_NO_SUCH_CARD;
    case proto::Status::InvalidData:
        return NIC_ERROR_INVALID_DATA;
    case proto::Status::DhcpAlreadyOn:
        return NIC_ERROR_DHCP_ALREADY_ON;
    default:
        return NIC_ERROR_GEN_FAILURE;
    }
}

// One request; on failure sets the error code and returns false.
bool ask(proto::Command command, const void *payload, size_t size, std::vector<uint8_t> *reply = nullptr)
{
    // Two kinds of failure are kept apart: no usable answer from the daemon gives
    // DRIVER_NOT_READY, while an answer with a refusal is translated by errorFor.
    proto::Status status{};
    if (!DeviceManager::instance().request(command, payload, size, &status, reply)) {
        lastError = NIC_ERROR_DRIVER_NOT_READY;
        return false;
    }
    if (status != proto::Status::Ok) {
        lastError = errorFor(status);
        return false;
    }
    return true;
}

// Copies the leading bytes of a reply into a plain structure. A short reply is an error, but extra
// bytes are accepted, which lets insertedCards read just the count in front of the card array. T
// must be trivially copyable.
template <class T>
bool replyAs(const std::vector<uint8_t> &reply, T *out)
{
    if (reply.size() < sizeof(T)) {
        lastError = NIC_ERROR_GEN_FAILURE;
        return false;
    }
    std::memcpy(out, reply.data(), sizeof(T));
    return true;
}

// The device name an entry stands for; false (error set) for a null or foreign entry.
bool cardOfEntry(const void *nicEntry, char (&deviceName)[proto::kText])
{
    if (!nicEntry)
        return fail(NIC_ERROR_INVALID_PARAMETER);
    // The caller's pointer has no type and may be unaligned, so the entry is copied out; all 528
    // bytes must be readable.
    NicEntry entry;
    std::memcpy(&entry, nicEntry, sizeof entry);
    std::string name = kelvanic::deviceNameOf(entry, kelvanic::currentFamily());
    // On 9x the name is also empty when the text lacks the class prefix.
    if (name.empty())
        return fail(NIC_ERROR_NO_SUCH_CARD);
    proto::putText(deviceName, name);
    return true;
}

// Shared path of the calls that need nothing but a card. The request starts zeroed because the
// whole structure is sent, not just the name.
uint8_t cardCommand(proto::Command command, const void *nicEntry)
{
    proto::CardRequest request{};
    if (!cardOfEntry(nicEntry, request.deviceName))
        return 0;
    return ask(command, &request, sizeof request) ? 1 : 0;
}

// The cards of a CardList reply that are inserted.
bool insertedCards(std::vector<proto::CardInfo> *cards)
{
    std::vector<uint8_t> reply;
    if (!ask(proto::Command::CardList, nullptr, 0, &reply))
        return false;
    uint32_t count = 0;
    if (!replyAs(reply, &count))
        return false;
    // replyAs has ensured that the reply holds the count, so the subtraction cannot wrap. Dividing
    // the remaining size, rather than multiplying the count, keeps a huge count from overflowing
    // the test.
    if (count > (reply.size() - sizeof count) / sizeof(proto::CardInfo))
        return fail(NIC_ERROR_GEN_FAILURE);
    for (uint32_t i = 0; i < count; ++i) {
        proto::CardInfo card;
        std::memcpy(&card, reply.data() + sizeof count + i * sizeof card, sizeof card);
        // Cards that are present but disabled are kept; fillEntry gives them Enabled 0.
        if (card.present)
            cards->push_back(card);
    }
    return true;
}

} // namespace

extern "C" {

// Even after a failure the manager stays marked open, so later requests try to connect again and
// keep the connection they get.
uint8_t NIC_OpenDeviceMgr(void) { return DeviceManager::instance().open() ? 1 : fail(NIC_ERROR_DRIVER_NOT_READY); }

uint8_t NIC_UseDriverConnection(int32_t fd)
{
    return DeviceManager::instance().lend(fd) ? 1 : fail(NIC_ERROR_DRIVER_NOT_READY);
}

uint8_t NIC_CloseDeviceMgr(void)
{
    DeviceManager::instance().close();
    return 1;
}

uint8_t NIC_GetActiveNICs(void *entries, int32_t capacity, int32_t *count)
{
    // On a bad parameter *count is not written; past this check it is 0 until entries have been
    // filled.
    if (!entries || !count || capacity < 0)
        return fail(NIC_ERROR_INVALID_PARAMETER);
    *count = 0;
    std::vector<proto::CardInfo> cards;
    if (!insertedCards(&cards))
        return 0;
    const kelvanic::Family family = kelvanic::currentFamily();
    // With 3 cards and a capacity of 2, two entries are written, *count is 2 and the result is 0
    // with MORE_DATA. A capacity of 0 thus tells whether there are cards at all.
    const size_t written = std::min(cards.size(), static_cast<size_t>(capacity));
    for (size_t i = 0; i < written; ++i) {
        NicEntry entry;
        kelvanic::fillEntry(&entry, cards[i], family);
        std::memcpy(static_cast<uint8_t *>(entries) + i * sizeof entry, &entry, sizeof entry);
    }
    *count = static_cast<int32_t>(written);
    return written < cards.size() ? fail(NIC_ERROR_MORE_DATA) : 1;
}

uint8_t NIC_GetNicIPAddressDetail(const uint8_t mac[6], void *ipRecord)
{
    if (!mac || !ipRecord)
        return fail(NIC_ERROR_INVALID_PARAMETER);
    proto::MacRequest request{};
    std::memcpy(request.mac, mac, sizeof request.mac);
    std::vector<uint8_t> reply;
    proto::IpSettings settings;
    // The reply is read only after ask succeeds, and the caller's record is written only once the
    // settings are complete, so a failure leaves it unchanged.
    if (!ask(proto::Command::IpDetail, &request, sizeof request, &reply) || !replyAs(reply, &settings))
        return 0;
    kelvanic::fillRecord(settings, static_cast<WLAN_Ip_Address_Info *>(ipRecord));
    return 1;
}

uint8_t NIC_GetDHCPStatusfor9x(const char *cardName, int32_t *dhcpEnabled)
{
    if (!cardName || !dhcpEnabled)
        return fail(NIC_ERROR_INVALID_PARAMETER);
    proto::CardRequest request{};
    // This takes the name text itself rather than an entry, so it uses the bounded overload and
    // does not go through cardOfEntry.
    std::string name = kelvanic::deviceNameOf(cardName, NIC_TEXT_LEN, kelvanic::currentFamily());
    if (name.empty())
        return fail(NIC_ERROR_NO_SUCH_CARD);
    proto::putText(request.deviceName, name);
    std::vector<uint8_t> reply;
    uint32_t enabled = 0;
    if (!ask(proto::Command::DhcpStatus, &request, sizeof request, &reply) || !replyAs(reply, &enabled))
        return 0;
    *dhcpEnabled = enabled != 0 ? 1 : 0;
    return 1;
}

uint8_t NIC_SetIpInfo(const void *nicEntry, const void *ipRecord)
{
    if (!ipRecord)
        return fail(NIC_ERROR_INVALID_PARAMETER);
    // The card and the record are both checked before anything is sent, so a bad text field cannot
    // lead to partly applied settings. The half-filled request is simply dropped.
    proto::SetIpRequest request{};
    if (!cardOfEntry(nicEntry, request.deviceName))
        return 0;
    if (!kelvanic::settingsFromRecord(*static_cast<const WLAN_Ip_Address_Info *>(ipRecord), &request.settings))
        return fail(NIC_ERROR_INVALID_PARAMETER);
    return ask(proto::Command::SetIpInfo, &request, sizeof request) ? 1 : 0;
}

uint8_t NIC_EnableDHCP9x(const void *nicEntry) { return cardCommand(proto::Command::EnableDhcp, nicEntry); }

int32_t NIC_GetNicErrorCode(void) { return lastError; }

uint8_t NIC_EnableStaticIP9x(const void *nicEntry, const char *ip, const char *mask, const char *gateway)
{
    if (!ip || !mask || !gateway)
        return fail(NIC_ERROR_INVALID_PARAMETER);
    proto::StaticRequest request{};
    if (!cardOfEntry(nicEntry, request.deviceName))
        return 0;
    // Each text must end within kAddrText bytes, zero included; a longer one is refused, not
    // shortened into a different address. All three are checked before the request is sent.
    std::string address, netMask, router;
    if (!kelvanic::terminatedText(ip, proto::kAddrText, &address) ||
        !kelvanic::terminatedText(mask, proto::kAddrText, &netMask) ||
        !kelvanic::terminatedText(gateway, proto::kAddrText, &router))
        return fail(NIC_ERROR_INVALID_PARAMETER);
    proto::putText(request.ipAddress, address);
    proto::putText(request.netMask, netMask);
    proto::putText(request.gateway, router);
    return ask(proto::Command::EnableStatic, &request, sizeof request) ? 1 : 0;
}

uint8_t NIC_EnableDnsServer9x(const char *dnsList, int32_t *length, int32_t flag)
{
    if (!dnsList || !length || *length < 0)
        return fail(NIC_ERROR_INVALID_PARAMETER);
    // Reading stops at the first zero or after *length bytes, whichever comes first, so the text
    // needs no terminator. *length is only read.
    std::string list(dnsList, strnlen(dnsList, static_cast<size_t>(*length)));
    // A text of kText bytes would leave no room for the zero. The test comes before filtering and
    // applies with flag 0 as well, although the list is then not used.
    if (list.size() >= proto::kText)
        return fail(NIC_ERROR_INVALID_PARAMETER);
    // An empty device name: the system-wide list, which 9x keeps for all cards.
    proto::DnsRequest request{};
    proto::putText(request.dnsServers, flag != 0 ? kelvanic::dnsServerList(list) : std::string());
    return ask(proto::Command::SetDns, &request, sizeof request) ? 1 : 0;
}

uint8_t NIC_PropertyChange(const void *nicEntry) { return cardCommand(proto::Command::RestartCard, nicEntry); }

// Defines one stub for each name in the header's list. The declarations come from that list too,
// so adding or removing a name there changes both.
#define NIC_DEFINE_UNSUPPORTED(name)                                                                                   \
    uint8_t name(void) { return fail(NIC_ERROR_NOT_SUPPORTED); }
NIC_UNSUPPORTED_ENTRY_POINTS(NIC_DEFINE_UNSUPPORTED)
#undef NIC_DEFINE_UNSUPPORTED

} // extern "C"
