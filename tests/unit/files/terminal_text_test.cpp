// Text for terminals and logs: every control character and every byte that is not UTF-8
// becomes an escape; all other text, letters of any script included, stays as it is.
#include <gtest/gtest.h>

#include "terminal_text.h"

namespace {

struct EscapeCase {
    const char *name;
    std::string bytes;
    std::string terminal;
    std::string utf8; // Utf8WithEscapes: only bytes that are not UTF-8 escaped
};

class TerminalTextTest : public testing::TestWithParam<EscapeCase> {};

TEST_P(TerminalTextTest, EscapesControlsAndBytesThatAreNotText)
{
    EXPECT_EQ(wlanfiles::TerminalText(GetParam().bytes), GetParam().terminal);
    EXPECT_EQ(wlanfiles::Utf8WithEscapes(GetParam().bytes), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(Texts, TerminalTextTest,
                         testing::Values(EscapeCase{"Plain", "Harbor-G", "Harbor-G", "Harbor-G"},
                                         EscapeCase{"CarriageReturn", "x\rHarbor-G", "x\\x0DHarbor-G", "x\rHarbor-G"},
                                         EscapeCase{"EscapeAndBell", "\x1b]0;t\x07", "\\x1B]0;t\\x07", "\x1b]0;t\x07"},
                                         EscapeCase{"NulAndDel", std::string("a\0b\x7f", 4), "a\\x00b\\x7F",
                                                    std::string("a\0b\x7f", 4)},
                                         EscapeCase{"C1Csi",
                                                    "\xC2\x9B"
                                                    "2J",
                                                    "\\u009B2J",
                                                    "\xC2\x9B"
                                                    "2J"},
                                         EscapeCase{"NoBreakSpaceStays",
                                                    "a\xC2\xA0"
                                                    "b",
                                                    "a\xC2\xA0"
                                                    "b",
                                                    "a\xC2\xA0"
                                                    "b"},
                                         EscapeCase{"OtherScripts", "\xE6\xB8\xAF-\xD7\x90", "\xE6\xB8\xAF-\xD7\x90",
                                                    "\xE6\xB8\xAF-\xD7\x90"},
                                         EscapeCase{"Latin1Byte", "caf\xE9", "caf\\xE9", "caf\\xE9"},
                                         EscapeCase{"Overlong", "\xC0\xAF", "\\xC0\\xAF", "\\xC0\\xAF"},
                                         EscapeCase{"Surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80", "\\xED\\xA0\\x80"},
                                         EscapeCase{"CutSequence", "ab\xE2\x80", "ab\\xE2\\x80", "ab\\xE2\\x80"}),
                         [](const testing::TestParamInfo<EscapeCase> &info) { return std::string(info.param.name); });

} // namespace
