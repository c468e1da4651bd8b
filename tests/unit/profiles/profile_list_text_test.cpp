/*
 * Pins down the text form of the profile list: names in double quotes, joined by commas. One group
 * of tests reads such a text into names and writes names back, and the two directions have to
 * agree. Others check the sorted view of the list and the rewrite that moves the default profile
 * to the front. The last ones cover adding a name, where the refusal check depends on the length
 * the list text would have afterwards.
 */
#include "rules/profile_list_text.h"

#include <gtest/gtest.h>

namespace monitor {
namespace {

using Names = std::vector<std::string>;

struct SplitCase {
    const char *text;
    Names names;
};

class SplitProfileList : public testing::TestWithParam<SplitCase> {};

// Reading is lenient: it accepts unquoted names, stray blanks and a missing closing quote,
// although the writer quotes each name.
TEST_P(SplitProfileList, ReadsTheNames) { EXPECT_EQ(SplitProfileListText(GetParam().text), GetParam().names); }

INSTANTIATE_TEST_SUITE_P(ReadForm, SplitProfileList,
                         testing::Values(SplitCase{"", {}}, SplitCase{" ", {}}, SplitCase{"\"Default\"", {"Default"}},
                                         SplitCase{"\"Default\",\"Home\",\"Office\" ", {"Default", "Home", "Office"}},
                                         // a trailing comma adds no empty item
                                         SplitCase{"\"Default\",\"Home\",", {"Default", "Home"}},
                                         // quoted items keep commas and blanks; "" is one quote
                                         SplitCase{"\"My home, upstairs\",\"a\"\"b\"", {"My home, upstairs", "a\"b"}},
                                         // unquoted items end at a blank or a comma; blanks around items are skipped
                                         SplitCase{"  one two,\tthree ,  four", {"one", "two", "three", "four"}},
                                         SplitCase{"\"\",\"x\"", {"", "x"}},
                                         // an unterminated quote runs to the end
                                         SplitCase{"\"a\",\"b c", {"a", "b c"}}));

TEST(BuildProfileList, WritesQuotedNamesJoinedByCommas)
{
    EXPECT_EQ(BuildProfileListText({}), "");
    EXPECT_EQ(BuildProfileListText({"Default"}), "\"Default\"");
    EXPECT_EQ(BuildProfileListText({"Default", "Home", "Office"}), "\"Default\",\"Home\",\"Office\"");
    // An empty list is stored as one blank, not as an empty text, and the reader turns that blank
    // back into no names. A filled list gets the same blank at its end.
    EXPECT_EQ(ProfileListTextToStore({}), " ");
    EXPECT_EQ(ProfileListTextToStore({"Default"}), "\"Default\" ");
}

TEST(BuildProfileList, RoundTripsNamesWithCommasAndBlanks)
{
    // The comma and the leading blank survive only because names are quoted; unquoted, "a,b" would
    // read back as two names. The UTF-8 bytes pass through unchanged.
    const Names names = {"Default", "Caf\xc3\xa9 corner", "a,b", " lead"};
    EXPECT_EQ(SplitProfileListText(ProfileListTextToStore(names)), names);
}

struct ViewCase {
    const char *text;
    Names rows;
};

class ProfileListView : public testing::TestWithParam<ViewCase> {};

// Sorting and duplicate removal both ignore letter case, and the first spelling in the text wins:
// b, A, a, B gives A, b. A default name in another case is shown as "Default", but a list without
// one does not gain it.
TEST_P(ProfileListView, PutsDefaultFirstThenSortedNamesOnce)
{
    EXPECT_EQ(ProfileListViewNames(GetParam().text), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(
    ViewOrder, ProfileListView,
    testing::Values(ViewCase{"", {}}, ViewCase{"\"B\",\"Default\",\"a\",\"a\"", {"Default", "a", "B"}},
                    ViewCase{"\"default\",\"Zed\"", {"Default", "Zed"}},
                    ViewCase{"\"Home\",\"DEFAULT\",\"default\",\"Default2\"", {"Default", "Default2", "Home"}},
                    ViewCase{"\"b\",\"A\",\"a\",\"B\"", {"A", "b"}},
                    ViewCase{"\"Office\",\"Home\"", {"Home", "Office"}}));

struct DefaultWriteCase {
    const char *stored;
    const char *written;
};

class DefaultWrite : public testing::TestWithParam<DefaultWriteCase> {};

// Unlike the view, this rewrite keeps the stored order and even the duplicates: B, Default, a, a
// becomes Default, B, a, a. Only entries equal to the default name in some letter case are
// dropped.
TEST_P(DefaultWrite, PutsDefaultFirstAndReplacesOnlyItself)
{
    EXPECT_EQ(DefaultWriteListText(GetParam().stored, kDefaultProfileName), GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(
    StoredTexts, DefaultWrite,
    testing::Values(DefaultWriteCase{"", "\"Default\""}, DefaultWriteCase{" ", "\"Default\""},
                    DefaultWriteCase{"\"B\",\"Default\",\"a\",\"a\"", "\"Default\",\"B\",\"a\",\"a\""},
                    // the last old name dropped leaves the comma of the piece before it
                    DefaultWriteCase{"\"Home\",\"Default\"", "\"Default\",\"Home\","},
                    // names that only begin with the default name stay in the list
                    DefaultWriteCase{"\"Default2\",\"Defaults\"", "\"Default\",\"Default2\",\"Defaults\""},
                    DefaultWriteCase{"\"default\",\"Home\"", "\"Default\",\"Home\""}));

TEST(DefaultWrite, TrailingCommaReadsBackAsTheNames)
{
    // The rewritten text ends in a comma here, which is harmless only as long as the reader adds
    // no empty name for it.
    EXPECT_EQ(SplitProfileListText(DefaultWriteListText("\"Home\",\"Default\"", kDefaultProfileName)),
              (Names{"Default", "Home"}));
}

TEST(ProfileListLimit, TextMustFitTheLibrarysReadBuffer)
{
    // 259 characters is the longest text that fits; 260 is already too long.
    EXPECT_TRUE(FitsProfileListReadLimit(std::string(259, 'x')));
    EXPECT_FALSE(FitsProfileListReadLimit(std::string(260, 'x')));
}

TEST(ProfileListAdding, AppendsANewNameAfterTheRows)
{
    // The result is the text to store, so it carries the closing blank, which counts towards the
    // length limit.
    EXPECT_EQ(ProfileListTextAfterAdding({}, "Home"), "\"Home\" ");
    EXPECT_EQ(ProfileListTextAfterAdding({"Default", "Home"}, "Office"), "\"Default\",\"Home\",\"Office\" ");
    // a row with exactly that name keeps the list; another letter case is a new name
    EXPECT_EQ(ProfileListTextAfterAdding({"Default", "Home"}, "Home"), std::nullopt);
    EXPECT_EQ(ProfileListTextAfterAdding({"Default", "Home"}, "HOME"), "\"Default\",\"Home\",\"HOME\" ");
}

TEST(ProfileNameRefusal, AcceptsOrdinaryNamesAndExistingOnes)
{
    // An empty result means the name is accepted; otherwise the result is the message that tells
    // why not.
    EXPECT_EQ(ProfileNameRefusal({"Default"}, "Home"), "");
    EXPECT_EQ(ProfileNameRefusal({"Default"}, "Caf\xc3\xa9, 2nd floor"), "");
}

TEST(ProfileNameRefusal, RefusesNamesTheListOrRegistryCannotCarry)
{
    for (const char *name : {"", "say \"hi\"", "a\\b", "tab\there"})
        EXPECT_NE(ProfileNameRefusal({"Default"}, name), "") << name;
    EXPECT_NE(ProfileNameRefusal({"Default"}, "say \"hi\"").find("double quote"), std::string::npos);
}

TEST(ProfileNameRefusal, RefusesANameThatWouldPushTheListPastTheReadLimit)
{
    const Names rows = {"Default", std::string(200, 'a')};
    // With an empty name added the text has 216 characters: 9 for "Default" in quotes, a comma,
    // 202 for the long name, 3 for the comma and empty quotes, and the closing blank. That leaves
    // 43 for the new name, so one more b makes 260.
    const std::string fits(259 - ProfileListTextAfterAdding(rows, "").value().size(), 'b');
    EXPECT_EQ(ProfileNameRefusal(rows, fits), "");
    EXPECT_NE(ProfileNameRefusal(rows, fits + "b").find("no room"), std::string::npos);
    // storing again under a listed name does not grow the list
    const Names full = {"Default", std::string(250, 'c')};
    // This list text is over the limit by itself, at 9 + 1 + 252 = 262 characters, and the listed
    // name is still accepted.
    EXPECT_EQ(ProfileNameRefusal(full, full[1]), "");
}

} // namespace
} // namespace monitor
