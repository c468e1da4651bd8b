// Queries answered from the daemon's status page exactly as the daemon answers them over
// the socket: the same results, counts and bytes.
#pragma once

#include <cstdint>

#include "status_page.h"
#include "w32n50.h"

namespace w32n {

// Whether the page answers this request (a query for one of its OIDs).
bool pageAnswers(const wlandrv::proto::StatusBody &body, const W32N_REQUEST &request);
// Fills a request the page answers, for a handle opened at `generation`; its result.
uint32_t answerFromPage(const wlandrv::proto::StatusBody &body, uint32_t generation, W32N_REQUEST *request);

} // namespace w32n
