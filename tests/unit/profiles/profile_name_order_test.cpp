#include "rules/profile_list_text.h"

#include <gtest/gtest.h>

#include "user_locale.h"

namespace monitor {
namespace {

class UserLocale : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(locale_.ready()) << "localedef could not build en_US.UTF-8"; }

    locale_test::UserLocale locale_;
};

TEST_F(UserLocale, SortsAccentedNamesWithTheirLettersWithoutCase)
{
    EXPECT_EQ(ProfileListViewNames("\"Zoo\",\"\xc3\x89mile\",\"eve\",\"Default\",\"alpha\""),
              (std::vector<std::string>{"Default", "alpha", "\xc3\x89mile", "eve", "Zoo"}));
}

TEST_F(UserLocale, MergesNamesAsTheStoreMatchesThem)
{
    // ASCII letters differing in case are one stored profile; "É" and "é" are two.
    const std::vector<std::string> rows = ProfileListViewNames("\"\xc3\xa9mile\",\"HOME\",\"\xc3\x89mile\",\"home\"");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2], "HOME");
    EXPECT_TRUE((rows[0] == "\xc3\xa9mile" && rows[1] == "\xc3\x89mile") ||
                (rows[0] == "\xc3\x89mile" && rows[1] == "\xc3\xa9mile"));
    EXPECT_FALSE(SameProfileName("\xc3\x89mile", "\xc3\xa9mile"));
    EXPECT_TRUE(SameProfileName("HOME", "home"));
}

TEST_F(UserLocale, KeepsBytesThatAreNoUtf8)
{
    const std::vector<std::string> rows = ProfileListViewNames("\"b\xff\",\"a\xc3\",\"B\xff\"");
    EXPECT_EQ(rows, (std::vector<std::string>{"a\xc3", "b\xff"}));
}

} // namespace
} // namespace monitor
