/*
 * Checks the two-way mapping between the raw bytes of a record and the UTF-8 text shown for them.
 * Bytes that are not valid UTF-8 are read as Latin-1, and the old bytes are passed along on the
 * way back so that unedited text restores them.
 */
#include "rules/record_text.h"

#include <gtest/gtest.h>

namespace monitor {
namespace {

// A record's bytes, the text they show (UTF-8) and whether that text is their own UTF-8.
struct NameCase {
    const char *label;
    std::string bytes;
    std::string shown;
};

std::string Repeat(char c, size_t n) { return std::string(n, c); }

const NameCase kNames[] = {
    {"ascii", "Harbor-G", "Harbor-G"},
    {"utf8", "Caf\xC3\xA9", "Caf\xC3\xA9"},
    {"utf8 four-byte letter", "Net \xF0\x9F\x93\xB6", "Net \xF0\x9F\x93\xB6"},
    {"latin1 bytes", "Caf\xE9", "Caf\xC3\xA9"},
    {"32 bytes, utf8 to the end", Repeat('a', 30) + "\xC3\xA9", Repeat('a', 30) + "\xC3\xA9"},
    {"32 bytes ending inside a letter", Repeat('a', 31) + "\xC3", Repeat('a', 31) + "\xC3\x83"},
    {"32 bytes ending inside a 3-byte letter", Repeat('b', 30) + "\xE2\x82", Repeat('b', 30) + "\xC3\xA2\xC2\x82"},
    {"overlong form", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
    {"surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80"},
};

TEST(RecordText, ValidUtf8ShowsAsItselfOtherBytesAsLatin1AndBothGoBackExactly)
{
    for (const NameCase &c : kNames) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(ShownTextUtf8(c.bytes), c.shown);
        // Without the second argument, the shown C3 A9 could not be told from real UTF-8, and the
        // single byte E9 would be lost.
        EXPECT_EQ(RecordBytesOf(ShownTextUtf8(c.bytes), c.bytes), c.bytes);
    }
}

TEST(RecordText, ChangedOrNewTextIsStoredAsUtf8)
{
    // One edit turns the whole name into UTF-8, including the letter that was stored as E9.
    EXPECT_EQ(RecordBytesOf("Caf\xC3\xA9 2", "Caf\xE9"), "Caf\xC3\xA9 2");
    EXPECT_EQ(RecordBytesOf("Caf\xC3\xA9"), "Caf\xC3\xA9");
    EXPECT_EQ(RecordBytesOf("", "Caf\xE9"), "");
}

} // namespace
} // namespace monitor
