// Site survey exports: start a scan, wait while the caller's windows stay alive, and
// convert the driver's base-station list.
#include <cstring>

#include "byte_fields.h"
#include "emulated_windows.h"
#include "export.h"
#include "library_state.h"
#include "oids.h"
#include "request_path.h"
#include "survey_list.h"

using namespace taminab;

namespace {

constexpr uint32_t kScanWaitMs = 2000;

// Fields of a driver base-station record.
constexpr size_t kMacOffset = 4;
constexpr size_t kSsidLengthOffset = 12;
// The SSID field runs for 32 bytes, up to the privacy field at 48.
constexpr size_t kSsidOffset = 16;
constexpr size_t kPrivacyOffset = 48;
constexpr size_t kBeaconOffset = 64;
constexpr size_t kFrequencyOffset = 72; // kHz
constexpr size_t kInfrastructureOffset = 92;
constexpr size_t kRatesOffset = 96;
constexpr size_t kRateCount = 8;

// The two bases are the centres of channels 36 and 1, the first channels used in ConvertRecord.
constexpr uint32_t k5GHzBaseKhz = 5180000;
constexpr uint32_t k24GHzBaseKhz = 2412000;
constexpr uint32_t kChannelSpacingKhz = 5000;

// Rates in 802.11 units of 500 kbit/s: 12 is 6 Mbit/s and 108 is 54 Mbit/s.
bool IsOfdmSurveyRate(uint8_t rate)
{
    switch (rate) {
    case 12:
    case 18:
    case 24:
    case 36:
    case 48:
    case 72:
    case 96:
    case 108:
        return true;
    default:
        return false;
    }
}

// The mask drops the top bit, which marks a basic rate in 802.11, so 0x8C is compared as 12.
uint8_t BandOf24GHzRecord(const uint8_t *record)
{
    // Only the dual-band card tells 802.11g cells by their rates.
    if (HardwareVariant() == 4)
        for (size_t i = 0; i < kRateCount; ++i)
            if (IsOfdmSurveyRate(record[kRatesOffset + i] & 0x7F))
                return WLAN_STATUS_BAND_G;
    return WLAN_STATUS_BAND_B;
}

void ConvertRecord(const uint8_t *record, WLAN_Survey_Entry *entry)
{
    std::memcpy(entry->BSSID, record + kMacOffset, sizeof entry->BSSID);
    const uint32_t ssidLength = ReadU32(record, kSsidLengthOffset);
    const size_t copied = ssidLength < WLAN_SSID_MAX ? ssidLength : WLAN_SSID_MAX;
    std::memset(entry->SSID, 0, WLAN_SSID_MAX);
    std::memcpy(entry->SSID, record + kSsidOffset, copied);
    entry->SSID_length = static_cast<uint8_t>(copied);
    entry->Turbo = 0;

    const uint32_t frequencyKhz = ReadU32(record, kFrequencyOffset);
    uint32_t baseKhz = k24GHzBaseKhz;
    uint32_t firstChannel = 1;
    if (frequencyKhz % 1000 == 0 && WLAN_Is6GHzFrequency(frequencyKhz / 1000)) {
        entry->Band = WLAN_STATUS_BAND_6GHZ;
        entry->Channel = WLAN_ChannelOf6GHzFrequency(frequencyKhz / 1000);
    } else if (frequencyKhz >= k5GHzBaseKhz) {
        entry->Band = WLAN_STATUS_BAND_A;
        baseKhz = k5GHzBaseKhz;
        firstChannel = 36;
        entry->Turbo = frequencyKhz % 1000 == 0 && WLAN_IsTurboFrequency(frequencyKhz / 1000) ? 1 : 0;
    } else {
        entry->Band = BandOf24GHzRecord(record);
    }
    if (entry->Band != WLAN_STATUS_BAND_6GHZ)
        entry->Channel = static_cast<uint8_t>(firstChannel + (frequencyKhz - baseKhz) / kChannelSpacingKhz);

    const uint8_t signal = static_cast<uint8_t>(record[kRssiOffset] + 120);
    entry->Signal = signal > 100 ? 100 : signal;
    entry->Privacy = record[kPrivacyOffset];
    entry->Reserved1 = 0;
    entry->BeaconPeriod = static_cast<uint16_t>(ReadU32(record, kBeaconOffset));
    entry->Infrastructure = record[kInfrastructureOffset] == 1 ? 1 : 0;
}

} // namespace

TAMINAB_EXPORT uint8_t WLAN_Start_Site_Survey(void) { return Set(oid::kBssidListScan, nullptr, 0) ? 1 : 0; }

TAMINAB_EXPORT uint8_t WLAN_Stop_Site_Survey(void) { return 1; }

TAMINAB_EXPORT int32_t WLAN_Get_Site_Survey_Status(void *) { return 0; }

// The caller's array needs room for kMaxRecords entries, as no capacity is passed in. The count is
// zeroed before the other checks, so an early failure leaves it at 0.
TAMINAB_EXPORT uint8_t WLAN_Get_Site_Survey(WLAN_Survey_Entry *entries, int32_t *count, uint8_t rescan)
{
    if (count == nullptr)
        return 0;
    *count = 0;
    if (entries == nullptr)
        return 0;
    LibraryState &s = State();
    if (rescan != 0) {
        // Taken before the scan request, so the two-second wait is measured from the request and
        // not from the driver's return.
        const uint32_t requestTick = win32::GetTickCount();
        if (!WLAN_Start_Site_Survey())
            return 0;
        win32::ProcessMessagesUntil(requestTick, kScanWaitMs);
        // Resets the out-of-range clock, so the time spent scanning does not make the next status
        // read report the station as out of range.
        s.lastConnectedTick = win32::GetTickCount();
    }

    uint32_t written = 0;
    const bool ok = ReadSurveyList(s.surveyBuffer, &written);
    // An answer shorter than the header gives no records instead of wrapping below zero, and the
    // division drops an incomplete last record.
    size_t records = ok && written >= kListHeader ? (written - kListHeader) / kRecordSize : 0;
    if (records > kMaxRecords)
        records = kMaxRecords; // a count beyond the buffer is not believed

    for (size_t i = 0; i < records; ++i) {
        win32::ProcessMessages();
        ConvertRecord(s.surveyBuffer + kListHeader + i * kRecordSize, &entries[i]);
    }
    *count = static_cast<int32_t>(records);
    return ok ? 1 : 0;
}
