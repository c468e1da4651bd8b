// The driver's base-station list: a u32 count, then fixed 104-byte records, read into
// the module's survey buffer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "library_state.h"

namespace taminab {

constexpr size_t kListHeader = 4;
constexpr size_t kRecordSize = 104;
constexpr size_t kMaxRecords = (kSurveyBufferSize - kListHeader) / kRecordSize;
constexpr size_t kRssiOffset = 52;

// Queries the list into the cleared buffer. A driver that needs a larger buffer is
// asked again with one of the size it names, and the strongest records that fit the
// buffer are kept in the driver's order. False when the list could not be read;
// *written is the byte count in the buffer.
bool ReadSurveyList(uint8_t (&buffer)[kSurveyBufferSize], uint32_t *written);

} // namespace taminab
