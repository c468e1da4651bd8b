/*
 * Checks the text form in which a driver file carries its version resource: a header line, a
 * Translation line and then one StringFileInfo line per string. The tests follow the data from a
 * VersionResource through the writer into a file, back through the reader, and on to
 * VerQueryValue, which finds a value by its backslash path. Parser and writer must take or refuse
 * their input as a whole: after a refusal the caller's resource or the old file is as it was.
 * Block and value names are compared without regard to case throughout.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include "version_resource.h"

namespace {

namespace fs = std::filesystem;
using win32::VersionResource;

// Gives each test a new directory of its own, so files from one test cannot satisfy or disturb
// another.
class VersionResourceFile : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp needs the six X at the end and replaces them in place, so the string must be
        // writable and is stored in dir_ only after the call.
        std::string pattern = (fs::path(testing::TempDir()) / "version-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    // Takes the whole tree, including subdirectories the writer made and the pipe one test
    // creates.
    void TearDown() override { fs::remove_all(dir_); }

    std::string PathOf(const std::string &name) const { return (dir_ / name).string(); }
    void WriteText(const std::string &name, const std::string &text) const
    {
        // The stream is a temporary and closes at the end of the statement, so the text is in the
        // file before the test reads it.
        std::ofstream(PathOf(name), std::ios::binary) << text;
    }

    fs::path dir_;
};

// Entries picked for the lookups: the same block in upper and lower case, FileVersion in two
// blocks, and a value whose text is empty.
VersionResource DriverResource()
{
    VersionResource res;
    res.strings = {{"040904B0", "FileVersion", "2.3.0.26"},
                   {"040904b0", "ProductName", "Wireless LAN adapter driver"},
                   {"040704E4", "FileVersion", "2.3.0.26 (de)"},
                   {"040904B0", "Comments", ""}};
    return res;
}

// Returns "(none)" when the query fails, which keeps a missing value apart from one that is
// present but empty.
std::string QueryText(const VersionResource &res, const std::string &subBlock)
{
    const void *data = nullptr;
    uint32_t length = 0;
    if (!win32::VerQueryValue(res, subBlock, &data, &length))
        return "(none)";
    const char *text = static_cast<const char *>(data);
    EXPECT_EQ(length, std::strlen(text) + 1) << subBlock;
    return text;
}

TEST_F(VersionResourceFile, RoundTripsThroughTheFile)
{
    VersionResource written = DriverResource();
    written.language = 0x0407;
    written.codePage = 0x04E4;
    // SetUp makes only the top directory, so the writer has to create "drivers" itself.
    ASSERT_TRUE(win32::WriteVersionResource(PathOf("drivers/wlan.sys"), written));

    VersionResource read;
    ASSERT_TRUE(win32::GetFileVersionInfo(PathOf("drivers/wlan.sys"), &read));
    EXPECT_EQ(read.language, 0x0407);
    EXPECT_EQ(read.codePage, 0x04E4);
    ASSERT_EQ(read.strings.size(), written.strings.size());
    // Comparing by index also checks that the entries keep their order.
    for (size_t i = 0; i < read.strings.size(); ++i) {
        // The block may come back in another case, since the parser returns its hex digits in
        // upper case. Name and text must match exactly.
        EXPECT_STRCASEEQ(read.strings[i].block.c_str(), written.strings[i].block.c_str());
        EXPECT_EQ(read.strings[i].name, written.strings[i].name);
        EXPECT_EQ(read.strings[i].text, written.strings[i].text);
    }
}

// Takes the two steps a version reader takes: the translation gives the language and code page,
// and these form the name of the block that holds FileVersion.
TEST_F(VersionResourceFile, DriverVersionIsFoundThroughBothSubBlocks)
{
    WriteText("wlan.sys", "VERSIONINFO 1\nTranslation 0409 04B0\nStringFileInfo\\040904B0\\FileVersion 2.3.0.26\n");
    VersionResource res;
    ASSERT_TRUE(win32::GetFileVersionInfo(PathOf("wlan.sys"), &res));

    const void *data = nullptr;
    uint32_t length = 0;
    ASSERT_TRUE(win32::VerQueryValue(res, "\\VarFileInfo\\Translation", &data, &length));
    ASSERT_EQ(length, 4u);
    const auto *bytes = static_cast<const uint8_t *>(data);
    // The value is two 16-bit words with the low byte first: 0409 is stored as 09 04 and 04B0 as
    // B0 04.
    EXPECT_EQ((std::vector<uint8_t>(bytes, bytes + 4)), (std::vector<uint8_t>{0x09, 0x04, 0xB0, 0x04}));

    uint16_t pair[2];
    // Copies the bytes out because a void pointer promises nothing about alignment for 16-bit
    // reads.
    std::memcpy(pair, data, sizeof pair);
    char subBlock[64];
    // The padding to four digits matters: 0x0409 and 0x04B0 must give 040904B0, while without it
    // the leading zeros would go and the block would not be found.
    std::snprintf(subBlock, sizeof subBlock, "\\StringFileInfo\\%04X%04X\\FileVersion", pair[0], pair[1]);
    EXPECT_EQ(QueryText(res, subBlock), "2.3.0.26");
}

// The leading backslash is optional and case does not count. The path must name exactly a block
// and a value: one level too many or too few finds nothing, and neither does a block that shares
// only the language.
TEST(VersionQuery, MatchesNamesWithoutCaseAndRefusesOthers)
{
    const VersionResource res = DriverResource();
    const std::pair<std::string, std::string> cases[] = {
        {"\\StringFileInfo\\040904b0\\fileversion", "2.3.0.26"},
        {"StringFileInfo\\040904B0\\ProductName", "Wireless LAN adapter driver"},
        {"\\StringFileInfo\\040704E4\\FileVersion", "2.3.0.26 (de)"},
        {"\\StringFileInfo\\040904B0\\Comments", ""},
        {"\\StringFileInfo\\04090000\\FileVersion", "(none)"},
        {"\\StringFileInfo\\040904B0\\CompanyName", "(none)"},
        {"\\StringFileInfo\\040904B0\\FileVersion\\x", "(none)"},
        {"\\StringFileInfo\\040904B0", "(none)"},
        {"\\VarFileInfo", "(none)"},
        {"\\", "(none)"},
        {"", "(none)"},
    };
    for (const auto &[subBlock, expected] : cases)
        EXPECT_EQ(QueryText(res, subBlock), expected) << subBlock;

    const void *data = nullptr;
    uint32_t length = 0;
    // Both output pointers are required, so either one being null fails the query even though the
    // value exists.
    EXPECT_FALSE(win32::VerQueryValue(res, "\\VarFileInfo\\Translation", nullptr, &length));
    EXPECT_FALSE(win32::VerQueryValue(res, "\\VarFileInfo\\Translation", &data, nullptr));
    EXPECT_TRUE(win32::VerQueryValue(res, "\\varfileinfo\\TRANSLATION", &data, &length));
}

TEST(VersionParse, AcceptsLineEndsBlankLinesAndEmptyTexts)
{
    VersionResource res;
    // Covers Windows line ends, a blank line and a last line without a line end. One blank parts
    // name from text: after "FileVersion " nothing is left, so the text is empty, and of the two
    // blanks after "ProductName" the second belongs to the text.
    ASSERT_TRUE(win32::ParseVersionResource(
        "VERSIONINFO 1\r\n\r\nTranslation 0c0a 04e4\r\nStringFileInfo\\0c0a04e4\\FileVersion \r\n"
        "StringFileInfo\\0C0A04E4\\ProductName  two  blanks",
        &res));
    EXPECT_EQ(res.language, 0x0C0A);
    EXPECT_EQ(res.codePage, 0x04E4);
    ASSERT_EQ(res.strings.size(), 2u);
    // The file has the block in lower case here; the parser turns it into upper case.
    EXPECT_EQ(res.strings[0].block, "0C0A04E4");
    EXPECT_EQ(res.strings[0].text, "");
    EXPECT_EQ(res.strings[1].text, " two  blanks");
}

TEST(VersionParse, RefusesMalformedTextAndKeepsTheTarget)
{
    const std::string head = "VERSIONINFO 1\nTranslation 0409 04B0\n";
    // Ends with the blank that separates name and text, so a case only has to append its text.
    const std::string entry = "StringFileInfo\\040904B0\\FileVersion ";
    // Each case has one thing wrong. The texts with zero bytes are given an explicit length, since
    // a plain literal would end at the first zero. The oversized file consists of a valid head and
    // blank lines, which are otherwise accepted, so its size alone is the reason to refuse it. The
    // literal for the binary case is split after \x7f because the E that follows would be read as
    // another hex digit.
    const std::pair<const char *, std::string> cases[] = {
        {"empty", ""},
        {"header only", "VERSIONINFO 1\n"},
        {"other header", "VERSIONINFO 2\nTranslation 0409 04B0\n"},
        {"no header", "Translation 0409 04B0\n"},
        {"short translation", "VERSIONINFO 1\nTranslation 409 04B0\n"},
        {"long translation", "VERSIONINFO 1\nTranslation 0409 04B00\n"},
        {"translation not hex", "VERSIONINFO 1\nTranslation 04G9 04B0\n"},
        {"translation without blank", "VERSIONINFO 1\nTranslation 040904B0\n"},
        {"entry before translation", "VERSIONINFO 1\n" + entry + "1.0\nTranslation 0409 04B0\n"},
        {"two translations", head + "Translation 0409 04B0\n"},
        {"entry without text", head + "StringFileInfo\\040904B0\\FileVersion\n"},
        {"short block", head + "StringFileInfo\\040904B\\FileVersion 1.0\n"},
        {"block not hex", head + "StringFileInfo\\0409-4B0\\FileVersion 1.0\n"},
        {"empty name", head + "StringFileInfo\\040904B0\\ 1.0\n"},
        {"name with backslash", head + "StringFileInfo\\040904B0\\File\\Version 1.0\n"},
        {"other block kind", head + "VarFileInfo\\040904B0\\FileVersion 1.0\n"},
        {"repeated entry", head + entry + "1.0\nStringFileInfo\\040904b0\\FILEVERSION 2.0\n"},
        {"control character", head + entry + "1.0\x01\n"},
        {"zero byte", head + entry + std::string("1.0\0.1\n", 7)},
        {"line too long", head + entry + std::string(win32::kMaxVersionLineLength, '1') + "\n"},
        {"file too big", head + std::string(win32::kMaxVersionFileSize, '\n')},
        {"binary", std::string("\x7f"
                               "ELF\x02\x01\x01\0\0\0",
                               10)},
    };
    for (const auto &[what, text] : cases) {
        SCOPED_TRACE(what);
        VersionResource res;
        // Filled beforehand, so that a parser which clears or half fills its target before it
        // fails is noticed.
        res.strings = {{"00000000", "Kept", "yes"}};
        EXPECT_FALSE(win32::ParseVersionResource(text, &res));
        ASSERT_EQ(res.strings.size(), 1u);
        EXPECT_EQ(res.strings[0].name, "Kept");
    }
}

// Besides a missing file this tries a directory, a pipe, a file over the size limit and a null
// target; all must give false.
TEST_F(VersionResourceFile, MissingOrUnreadableFilesGiveNoBlock)
{
    WriteText("big.sys", "VERSIONINFO 1\nTranslation 0409 04B0\n" + std::string(win32::kMaxVersionFileSize, '\n'));
    VersionResource res;
    EXPECT_FALSE(win32::GetFileVersionInfo(PathOf("missing.sys"), &res));
    EXPECT_FALSE(win32::GetFileVersionInfo(dir_.string(), &res));
    // Nobody writes to this pipe, so an ordinary blocking open for reading would hang the test.
    // The reader must turn it down without waiting.
    ASSERT_EQ(mkfifo(PathOf("pipe.sys").c_str(), 0600), 0);
    EXPECT_FALSE(win32::GetFileVersionInfo(PathOf("pipe.sys"), &res));
    EXPECT_FALSE(win32::GetFileVersionInfo(PathOf("big.sys"), &res));
    EXPECT_FALSE(win32::GetFileVersionInfo(PathOf("missing.sys"), nullptr));
}

TEST_F(VersionResourceFile, WriterRefusesWhatTheFormatCannotHoldAndKeepsTheOldFile)
{
    ASSERT_TRUE(win32::WriteVersionResource(PathOf("wlan.sys"), DriverResource()));
    // Each entry is added to a resource that is valid without it. A blank ends the name in a line,
    // so "File Version" with text 1.0 would read back as name File and text "Version 1.0". A line
    // break would likewise cut the text short, and "fileversion" repeats a name already there in
    // another case.
    const std::pair<const char *, win32::VersionStringEntry> cases[] = {
        {"short block", {"0409", "FileVersion", "1.0"}},
        {"block not hex", {"0409ZZB0", "FileVersion", "1.0"}},
        {"name with blank", {"040904B0", "File Version", "1.0"}},
        {"empty name", {"040904B0", "", "1.0"}},
        {"line break in text", {"040904B0", "Comments", "one\ntwo"}},
        {"text too long", {"040904B0", "Comments", std::string(win32::kMaxVersionLineLength, 'x')}},
        {"repeated entry", {"040904B0", "fileversion", "9.9"}},
    };
    for (const auto &[what, entry] : cases) {
        SCOPED_TRACE(what);
        VersionResource res = DriverResource();
        res.strings.push_back(entry);
        EXPECT_FALSE(win32::WriteVersionResource(PathOf("wlan.sys"), res));
        VersionResource kept;
        // Reading the file again after each refusal shows that the writer had not yet touched it.
        ASSERT_TRUE(win32::GetFileVersionInfo(PathOf("wlan.sys"), &kept));
        EXPECT_EQ(QueryText(kept, "\\StringFileInfo\\040904B0\\FileVersion"), "2.3.0.26");
    }
    EXPECT_FALSE(win32::WriteVersionResource("", DriverResource()));
    // Only wlan.sys may be in the directory, so a refused write must not leave a temporary file
    // behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1) << "no leftovers";
}

// Four entries are replaced by one. Finding exactly one afterwards shows that the writer replaces
// the file and does not merge into it.
TEST_F(VersionResourceFile, WriterReplacesAnOlderResource)
{
    ASSERT_TRUE(win32::WriteVersionResource(PathOf("wlan.sys"), DriverResource()));
    VersionResource newer;
    newer.strings = {{"040904B0", "FileVersion", "2.4.1.3"}};
    ASSERT_TRUE(win32::WriteVersionResource(PathOf("wlan.sys"), newer));
    VersionResource read;
    ASSERT_TRUE(win32::GetFileVersionInfo(PathOf("wlan.sys"), &read));
    EXPECT_EQ(read.strings.size(), 1u);
    EXPECT_EQ(QueryText(read, "\\StringFileInfo\\040904B0\\FileVersion"), "2.4.1.3");
}

TEST(VersionResource, UserDefaultLanguageIsUsEnglish) { EXPECT_EQ(win32::GetUserDefaultLangID(), 0x0409); }

} // namespace
