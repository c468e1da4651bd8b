// Extension exports of the link: the security of the surveyed access points and of the
// link, and the pass phrase the card joins with.
#include <cstring>
#include <string>

#include "byte_fields.h"
#include "export.h"
#include "request_path.h"

using namespace taminab;

namespace {

constexpr uint32_t kListHeader = 4;
constexpr uint32_t kListRecord = 8; // BSSID, kind, 0
constexpr uint32_t kMaxListed = 256;

#pragma pack(push, 1)
struct PassPhraseRequest {
    uint32_t security;
    uint32_t length;
    char passPhrase[WLAN_PASS_PHRASE_MAX];
};
#pragma pack(pop)
static_assert(sizeof(PassPhraseRequest) == 8 + WLAN_PASS_PHRASE_MAX, "pass-phrase request");

} // namespace

TAMINAB_EXPORT uint8_t WLAN_Get_Survey_Security(WLAN_Survey_Security *entries, int32_t capacity, int32_t *count)
{
    if (count == nullptr)
        return 0;
    *count = 0;
    if (entries == nullptr || capacity < 0)
        return 0;
    static uint8_t list[kListHeader + kListRecord * kMaxListed];
    std::memset(list, 0, sizeof list);
    uint32_t written = 0;
    if (!Query(WLAN_OID_SECURITY_LIST, list, sizeof list, &written) || written < kListHeader)
        return 0;
    uint32_t records = (written - kListHeader) / kListRecord;
    if (records > ReadU32(list, 0))
        records = ReadU32(list, 0);
    if (records > uint32_t(capacity))
        records = uint32_t(capacity);
    for (uint32_t i = 0; i < records; ++i) {
        const uint8_t *record = list + kListHeader + i * kListRecord;
        entries[i].cbSize = sizeof entries[i];
        std::memcpy(entries[i].BSSID, record, sizeof entries[i].BSSID);
        entries[i].Security = record[6] < WLAN_SECURITY_KIND_COUNT ? record[6] : WLAN_SECURITY_ENTERPRISE;
    }
    *count = int32_t(records);
    return 1;
}

TAMINAB_EXPORT uint8_t WLAN_Get_Link_Security(WLAN_Link_Security *link)
{
    if (link == nullptr || link->cbSize != sizeof *link)
        return 0;
    uint32_t kind = 0;
    if (!QueryU32(WLAN_OID_LINK_SECURITY, &kind))
        return 0;
    link->Security = uint8_t(kind < WLAN_SECURITY_KIND_COUNT ? kind : WLAN_SECURITY_ENTERPRISE);
    return 1;
}

TAMINAB_EXPORT uint8_t WLAN_Set_Pass_Phrase(const WLAN_Pass_Phrase *passPhrase)
{
    if (passPhrase == nullptr || passPhrase->cbSize != sizeof *passPhrase || passPhrase->Length > WLAN_PASS_PHRASE_MAX)
        return 0;
    PassPhraseRequest request{};
    request.security = passPhrase->Security;
    request.length = passPhrase->Security == WLAN_SECURITY_OPEN ? 0 : passPhrase->Length;
    std::memcpy(request.passPhrase, passPhrase->PassPhrase, request.length);
    const bool ok = Set(WLAN_OID_PASS_PHRASE, &request, sizeof request);
    explicit_bzero(&request, sizeof request);
    return ok ? 1 : 0;
}
