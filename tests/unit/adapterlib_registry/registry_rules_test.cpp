// The low-level read and write rules and the number rule.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "registry_fixture.h"
#include "registry_settings.h"

namespace {

using testdouble::kAdapterKey;
using testdouble::RegistryTest;

// Copies the four bytes of v as they lie in memory, so the stored data has the machine's own byte
// order.
std::string Dword(uint32_t v)
{
    std::string bytes(4, '\0');
    std::memcpy(bytes.data(), &v, 4);
    return bytes;
}

// One stored value and the text expected from it: bytes is the raw data put into the store, text
// is what the read must make of it.
struct ReadCase {
    const char *label;
    uint32_t type;
    std::string bytes;
    std::string text;
};

// GoogleTest finds this overload by argument lookup and prints the label for a failing case
// instead of a raw dump of the struct.
void PrintTo(const ReadCase &c, std::ostream *out) { *out << c.label; }

class ReadRule : public RegistryTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadRule, TurnsEveryTypeIntoText)
{
    const ReadCase &c = GetParam();
    put(kAdapterKey, "value", c.type, c.bytes);
    std::string text;
    ASSERT_TRUE(taminab::ReadRegistryText(kAdapterKey, "VALUE", &text)); // names match without case
    EXPECT_EQ(text, c.text);
}

// Data with a zero byte inside is built with an explicit length, because a plain literal would end
// at that zero. 4000000000 lies above the signed 32-bit limit of 2147483647, so a signed reading
// would come out negative. Binary data becomes two uppercase hex digits for each byte, zeros
// included.
INSTANTIATE_TEST_SUITE_P(
    Types, ReadRule,
    ::testing::Values(ReadCase{"Text", wlanreg::REG_SZ, "HomeNet", "HomeNet"},
                      ReadCase{"TextWithTerminator", wlanreg::REG_SZ, std::string("abc\0", 4), "abc"},
                      ReadCase{"EmptyTextAsOneZero", wlanreg::REG_SZ, std::string(1, '\0'), ""},
                      ReadCase{"ExpandText", wlanreg::REG_EXPAND_SZ, "%windir%\\x", "%windir%\\x"},
                      ReadCase{"Dword", wlanreg::REG_DWORD, Dword(4000000000u), "4000000000"},
                      ReadCase{"Binary", wlanreg::REG_BINARY, std::string("\x01\xAB\x00\xFF", 4), "01AB00FF"},
                      ReadCase{"FullBuffer", wlanreg::REG_SZ, std::string(260, 'x'), std::string(260, 'x')}),
    [](const auto &info) { return std::string(info.param.label); });

TEST_F(RegistryTest, ReadRuleReportsAbsence)
{
    // One character more than the 260 that the FullBuffer case reads whole, so this is the
    // shortest text that must fail.
    put(kAdapterKey, "long", wlanreg::REG_SZ, std::string(261, 'x'));
    // A leftover text shows that the failed read empties its output and does not just leave it
    // alone.
    std::string text = "stale";
    EXPECT_FALSE(taminab::ReadRegistryText(kAdapterKey, "long", &text));
    EXPECT_EQ(text, "");
    EXPECT_FALSE(taminab::ReadRegistryText(kAdapterKey, "missing", &text));
    EXPECT_FALSE(taminab::ReadRegistryText("No\\Such\\Key", "ssid", &text));
}

TEST_F(RegistryTest, WriteRuleStoresTextWithoutTerminatorAndCreatesTheKey)
{
    // The test puts nothing under this key first, so the write itself has to make it.
    const std::string key = std::string(kAdapterKey) + "\\Profiles\\New";
    ASSERT_TRUE(taminab::WriteRegistryText(key, "ssid", "HomeNet"));
    const auto value = stored(key, "ssid");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->type, wlanreg::REG_SZ);
    EXPECT_EQ(std::string(value->data.begin(), value->data.end()), "HomeNet");
}

TEST_F(RegistryTest, WriteRuleStoresAnEmptyTextAsOneZeroByte)
{
    ASSERT_TRUE(taminab::WriteRegistryText(kAdapterKey, "clist", ""));
    const auto value = stored(kAdapterKey, "clist");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->type, wlanreg::REG_SZ);
    // The same single zero byte is read back as an empty text in the EmptyTextAsOneZero case.
    EXPECT_EQ(value->data, std::vector<uint8_t>{0});
}

TEST_F(RegistryTest, WriteRuleReplacesAValueOfAnotherType)
{
    put(kAdapterKey, "NetBand", wlanreg::REG_DWORD, Dword(3));
    ASSERT_TRUE(taminab::WriteRegistryText(kAdapterKey, "NetBand", "15"));
    EXPECT_EQ(storedText(kAdapterKey, "NetBand"), "15");
}

TEST(RegistryNumber, ReadsLeadingDecimalDigits)
{
    // Leading blanks and one sign are accepted, then digits count up to the first other character:
    // "0x10" stops at the x and gives 0, and "- 3" gives 0 because a blank follows the sign. The
    // 23-digit text stops at a ceiling of 10'000'000'000'000, which needs a long of 64 bits.
    const struct {
        const char *text;
        long number;
    } cases[] = {
        {"", 0},
        {"abc", 0},
        {"42", 42},
        {"  7", 7},
        {"\t-12", -12},
        {"+5", 5},
        {"13x", 13},
        {"2437MHz", 2437},
        {"- 3", 0},
        {"0x10", 0},
        {"007", 7},
        {"4294967295", 4294967295L},
        {"99999999999999999999999", 10'000'000'000'000L},
    };
    for (const auto &c : cases)
        EXPECT_EQ(taminab::RegistryNumber(c.text), c.number) << '"' << c.text << '"';
}

} // namespace
