#include "rules/profile_list_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace monitor {
namespace {

// A user's locale that orders accented letters with their base letters: compiled into a
// private folder, so the test needs no locale installed for the whole machine.
class UserLocale : public testing::Test {
protected:
    void SetUp() override
    {
        char folder[] = "/tmp/profile_locale_XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        folder_ = folder;
        const std::string command = "localedef -i en_US -f UTF-8 " + folder_ + "/en_US.UTF-8 2>/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << "localedef could not build en_US.UTF-8";
        setenv("LOCPATH", folder_.c_str(), 1);
        setenv("LC_ALL", "en_US.UTF-8", 1);
    }
    void TearDown() override
    {
        unsetenv("LC_ALL");
        unsetenv("LOCPATH");
        std::filesystem::remove_all(folder_);
    }

    std::string folder_;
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
