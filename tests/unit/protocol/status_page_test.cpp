// A client's checks of a status page before and while it uses it: a page of another size,
// version or layout, one that could shrink, one whose daemon is gone or never finishes a
// write, or whose body does not hold together is not used (and never faults the reader).
#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <functional>
#include <unistd.h>

#include "page_bytes.h"
#include "status_page.h"

namespace wlandrv::proto {
namespace {

std::shared_ptr<const StatusPageView> mapPage(const PageBytes &page)
{
    const int fd = page.descriptor();
    auto view = StatusPageView::map(fd);
    close(fd);
    return view;
}

TEST(StatusPage, AWellMadePageIsReadWhole)
{
    auto view = mapPage(PageBytes());
    ASSERT_TRUE(view);
    StatusBody body{};
    ASSERT_TRUE(view->read(&body));
    EXPECT_EQ(body.generation, 5u);
    const StatusAnswer *connect = findAnswer(body, 0x00010114);
    ASSERT_NE(connect, nullptr);
    EXPECT_EQ(connect->data[0], 1);
    EXPECT_EQ(findAnswer(body, 0x0D010102), nullptr) << "an OID the page does not hold";
}

struct Spoilt {
    const char *what;
    std::function<void(PageBytes &)> spoil;
};

TEST(StatusPage, PagesThatCannotBeTrustedAreNotMapped)
{
    const Spoilt cases[] = {
        {"shorter than a page", [](PageBytes &p) { p.size = 100; }},
        {"empty", [](PageBytes &p) { p.size = 0; }},
        {"larger than a page", [](PageBytes &p) { p.size = 2 * kStatusPageSize; }},
        {"free to shrink", [](PageBytes &p) { p.seals = F_SEAL_GROW; }},
        {"not sealed at all", [](PageBytes &p) { p.seals = 0; }},
        {"another version", [](PageBytes &p) { p.bytes[2] = 2; }},
        {"another header size", [](PageBytes &p) { p.bytes[0] = 40; }},
        {"another page size", [](PageBytes &p) { p.bytes[5] = 0x20; }},
        {"another body size", [](PageBytes &p) { p.bytes[9] = 0x7F; }},
        {"garbage throughout", [](PageBytes &p) { std::fill(p.bytes.begin(), p.bytes.end(), 0xA5); }},
    };
    for (const Spoilt &c : cases) {
        SCOPED_TRACE(c.what);
        PageBytes page;
        c.spoil(page);
        EXPECT_FALSE(mapPage(page));
    }
    EXPECT_FALSE(StatusPageView::map(-1));
    const int pipeless = open("/dev/null", O_RDONLY | O_CLOEXEC);
    EXPECT_FALSE(StatusPageView::map(pipeless)) << "not a regular file";
    close(pipeless);
}

TEST(StatusPage, BodiesThatCannotBeTrustedAreNotRead)
{
    const Spoilt cases[] = {
        {"no daemon holds the page", [](PageBytes &p) { p.setOwner(0); }},
        {"its daemon died", [](PageBytes &p) { p.setOwner(kOwnerDied); }},
        {"its daemon died holding it", [](PageBytes &p) { p.setOwner(kOwnerDied | 1234); }},
        {"a write never finished", [](PageBytes &p) { p.setSequence(7); }},
        {"more answers than there is room for",
         [](PageBytes &p) {
             StatusBody b = p.body();
             b.count = kStatusAnswersMax + 1;
             p.setBody(b);
         }},
        {"an answer longer than its room",
         [](PageBytes &p) {
             StatusBody b = p.body();
             b.answers[0].size = kStatusAnswerMax + 1;
             p.setBody(b);
         }},
        {"a card state nobody knows",
         [](PageBytes &p) {
             StatusBody b = p.body();
             b.card = 9;
             p.setBody(b);
         }},
    };
    for (const Spoilt &c : cases) {
        SCOPED_TRACE(c.what);
        PageBytes page;
        c.spoil(page);
        auto view = mapPage(page);
        ASSERT_TRUE(view) << "the header is good";
        StatusBody body{};
        EXPECT_FALSE(view->read(&body));
    }
}

} // namespace
} // namespace wlandrv::proto
