#include "page_answers.h"

#include <cstring>

#include "request_results.h"

namespace proto = wlandrv::proto;

namespace w32n {

bool pageAnswers(const proto::StatusBody &body, const W32N_REQUEST &request)
{
    return request.RequestType == W32N_REQUEST_QUERY && proto::findAnswer(body, request.Oid) != nullptr;
}

uint32_t answerFromPage(const proto::StatusBody &body, uint32_t generation, W32N_REQUEST *request)
{
    // The order of the daemon's checks: the handle, the card asleep, then the query.
    if (body.generation != generation || body.card == static_cast<uint32_t>(proto::PageCard::Stale))
        return errorFor(proto::Status::StaleHandle);
    if (body.card == static_cast<uint32_t>(proto::PageCard::Suspended))
        return errorFor(proto::Status::Failed);
    const proto::StatusAnswer *answer = proto::findAnswer(body, request->Oid);
    const auto status = static_cast<proto::Status>(answer->status);
    if (status != proto::Status::Ok)
        return errorFor(status);
    const uint32_t length = request->InformationBuffer ? request->InformationBufferLength : 0;
    if (length < answer->size) {
        request->BytesNeeded = answer->size;
        return errorFor(proto::Status::BufferTooShort);
    }
    if (answer->size > 0)
        std::memcpy(request->InformationBuffer, answer->data, answer->size);
    request->BytesWrittenOrRead = answer->size;
    return 0;
}

} // namespace w32n
