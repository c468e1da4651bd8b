// Answers one client request frame (everything but Subscribe, which the server
// handles). nullopt: the request is malformed and its client must be dropped.
#pragma once

#include <optional>
#include <vector>

#include "card.h"

namespace wlandrv {

// The reply payload: a u32 status and what the command adds.
std::optional<std::vector<uint8_t>> answerRequest(Card &card, const proto::Frame &frame);

} // namespace wlandrv
