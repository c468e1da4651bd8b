#include "survey_list.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <vector>

#include "byte_fields.h"
#include "oids.h"
#include "request_path.h"

namespace taminab {

namespace {

// A driver asking for more than this is not believed (some ten thousand records).
constexpr uint32_t kMaxListAnswer = 1u << 20;
// The list may grow between the two reads; a few more tries catch up with it.
constexpr int kLargerReads = 3;

int32_t RssiOf(const uint8_t *list, size_t record)
{
    return static_cast<int32_t>(ReadU32(list, kListHeader + record * kRecordSize + kRssiOffset));
}

// Copies the strongest records of a list that does not fit into the buffer; returns
// the bytes the buffer then holds.
uint32_t KeepStrongest(const uint8_t *list, uint32_t size, uint8_t (&buffer)[kSurveyBufferSize])
{
    const size_t records = size >= kListHeader ? (size - kListHeader) / kRecordSize : 0;
    if (records <= kMaxRecords) {
        std::memcpy(buffer, list, size < sizeof buffer ? size : sizeof buffer);
        return size < sizeof buffer ? size : static_cast<uint32_t>(sizeof buffer);
    }
    std::vector<size_t> order(records);
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [list](size_t a, size_t b) { return RssiOf(list, a) > RssiOf(list, b); });
    order.resize(kMaxRecords);
    std::sort(order.begin(), order.end());
    const auto kept = static_cast<uint32_t>(kMaxRecords);
    std::memcpy(buffer, &kept, sizeof kept);
    for (size_t i = 0; i < order.size(); ++i)
        std::memcpy(buffer + kListHeader + i * kRecordSize, list + kListHeader + order[i] * kRecordSize, kRecordSize);
    return static_cast<uint32_t>(kListHeader + kMaxRecords * kRecordSize);
}

} // namespace

bool ReadSurveyList(uint8_t (&buffer)[kSurveyBufferSize], uint32_t *written)
{
    std::memset(buffer, 0, sizeof buffer);
    *written = 0;
    uint32_t needed = 0;
    if (Query(oid::kBssidList, buffer, sizeof buffer, written, &needed))
        return true;
    for (int read = 0; read < kLargerReads && needed > sizeof buffer && needed <= kMaxListAnswer; ++read) {
        std::vector<uint8_t> whole(needed);
        const uint32_t length = needed;
        uint32_t wholeWritten = 0;
        needed = 0;
        if (Query(oid::kBssidList, whole.data(), length, &wholeWritten, &needed)) {
            *written = KeepStrongest(whole.data(), std::min(wholeWritten, length), buffer);
            return true;
        }
    }
    return false;
}

} // namespace taminab
