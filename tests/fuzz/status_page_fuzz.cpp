// The client's side of the status page fed hostile pages: the input is the page as a
// daemon hands it out (a sealed memfd of the input's bytes), checked, read and asked the
// status queries with buffers of several sizes. A first byte of 1 makes the header and the
// lock word pass the checks, so the rest of the input reaches the reader and the answers.
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

#include "page_answers.h"
#include "status_page.h"

namespace proto = wlandrv::proto;

namespace {

std::vector<uint8_t> pageOf(const uint8_t *data, size_t size)
{
    if (size == 0 || data[0] != 1)
        return {data, data + size};
    std::vector<uint8_t> page(data + 1, data + size);
    page.resize(proto::kStatusPageSize);
    const proto::StatusPageHeader h{sizeof h, proto::kStatusPageVersion, proto::kStatusPageSize,
                                    sizeof(proto::StatusBody)};
    std::memcpy(page.data(), &h, sizeof h);
    const uint32_t owner = 1234;
    std::memcpy(page.data() + proto::kOwnerOffset, &owner, sizeof owner);
    return page;
}

void askEverything(const proto::StatusPageView &view)
{
    proto::StatusBody body{};
    if (!view.read(&body))
        return;
    std::vector<uint8_t> buffer(proto::kStatusAnswerMax + 8);
    for (uint32_t i = 0; i < body.count; ++i)
        for (uint32_t length : {0u, 4u, body.answers[i].size, proto::kStatusAnswerMax + 8}) {
            W32N_REQUEST request{};
            request.Oid = body.answers[i].oid;
            request.InformationBuffer = length ? buffer.data() : nullptr;
            request.InformationBufferLength = length;
            if (w32n::pageAnswers(body, request))
                w32n::answerFromPage(body, body.generation ^ (length & 1), &request);
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::vector<uint8_t> page = pageOf(data, size);
    const int fd = memfd_create("fuzz-page", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd < 0)
        return 0;
    if (ftruncate(fd, static_cast<off_t>(page.size())) == 0 &&
        write(fd, page.data(), page.size()) == static_cast<ssize_t>(page.size()) &&
        fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL) == 0)
        if (auto view = proto::StatusPageView::map(fd))
            askEverything(*view);
    close(fd);
    return 0;
}
