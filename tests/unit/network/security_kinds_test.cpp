// The security kinds: their words, the survey rows' pictures and texts, the pass-phrase
// rule of the prompt, and which kinds are refused.
#include <gtest/gtest.h>

#include <cstring>

#include "rules/security_kinds.h"
#include "rules/survey_rows.h"
#include "rules/survey_text.h"
#include "survey_entries.h"

namespace monitor {
namespace {

TEST(SecurityKinds, WordsAndWhetherTheyAreJoined)
{
    struct Case {
        uint8_t kind;
        const char *word;
        bool joined;
    } cases[] = {
        {WLAN_SECURITY_OPEN, "Open", true},
        {WLAN_SECURITY_WEP, "WEP", true},
        {WLAN_SECURITY_WPA2, "WPA2-Personal", true},
        {WLAN_SECURITY_WPA3, "WPA3-Personal", true},
        {WLAN_SECURITY_WPA2_WPA3, "WPA2/WPA3-Personal", true},
        {WLAN_SECURITY_ENTERPRISE, "Enterprise", false},
        {WLAN_SECURITY_OWE, "Enhanced Open", false},
        {WLAN_SECURITY_WPA1, "WPA", false},
        {200, "Enterprise", false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(SecurityWord(c.kind), c.word) << int(c.kind);
        EXPECT_EQ(SecurityRefusalText(c.kind).empty(), c.joined) << int(c.kind);
        if (c.kind < WLAN_SECURITY_KIND_COUNT) {
            EXPECT_EQ(SecurityOfWord(c.word), c.kind);
        }
    }
    EXPECT_EQ(SecurityOfWord("wpa2+wpa3"), WLAN_SECURITY_WPA2_WPA3);
    EXPECT_EQ(SecurityOfWord("none"), WLAN_SECURITY_OPEN);
    EXPECT_FALSE(SecurityOfWord("wpa4"));
}

TEST(SecurityKinds, PassPhraseRule)
{
    const std::string hex64(64, 'a');
    struct Case {
        std::string text;
        uint8_t kind;
        bool ok;
    } cases[] = {
        {std::string(7, 'x'), WLAN_SECURITY_WPA2, false},
        {std::string(8, 'x'), WLAN_SECURITY_WPA2, true},
        {std::string(63, 'x'), WLAN_SECURITY_WPA2, true},
        {std::string(64, 'x'), WLAN_SECURITY_WPA2, false},
        {hex64, WLAN_SECURITY_WPA2, true},
        {hex64, WLAN_SECURITY_WPA2_WPA3, true},
        {std::string(65, 'a'), WLAN_SECURITY_WPA2, false},
        {"p\xC3\xA4sswort1", WLAN_SECURITY_WPA2, false},
        {"tab\there1", WLAN_SECURITY_WPA2, false},
        {std::string(8, 'x'), WLAN_SECURITY_WPA3, true},
        {std::string(63, 'x'), WLAN_SECURITY_WPA3, true},
        {hex64, WLAN_SECURITY_WPA3, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(!PassPhraseProblem(c.text, c.kind), c.ok) << c.text.size() << " " << int(c.kind);
    EXPECT_NE(PassPhraseProblem(hex64, WLAN_SECURITY_WPA3)->find("not 64 hex digits"), std::string::npos);
}

TEST(SecurityKinds, SurveyRowsCarryThePictureAndWordOfTheirKind)
{
    WLAN_Survey_Entry entry = MakeEntry({"Home", 60, 0x09, true, true});
    WLAN_Survey_Security known{};
    known.cbSize = sizeof known;
    std::memcpy(known.BSSID, entry.BSSID, 6);
    struct Case {
        uint8_t kind;
        int picture;
        const char *tip;
        const char *detail;
    } cases[] = {
        {WLAN_SECURITY_WEP, 3, "Wep Enabled", "WEP Enabled"},
        {WLAN_SECURITY_WPA2, 12, "WPA2-Personal", "WPA2-Personal"},
        {WLAN_SECURITY_WPA3, 12, "WPA3-Personal", "WPA3-Personal"},
        {WLAN_SECURITY_OWE, 12, "Enhanced Open", "Enhanced Open"},
    };
    for (const Case &c : cases) {
        known.Security = c.kind;
        const SurveyRow row = MakeSurveyRow(entry, "\"00:00:00 AM\"", {known});
        EXPECT_EQ(row.security, c.kind);
        EXPECT_EQ(row.picture, c.picture) << c.tip;
        EXPECT_NE(row.tooltip.find(c.tip), std::string::npos) << row.tooltip;
        EXPECT_NE(row.detail.find(c.detail), std::string::npos) << row.detail;
        EXPECT_EQ(row.subItems[SURVEY_COL_PRIVACY], "1");
    }
    // Without the library's word the privacy bit decides, as before.
    EXPECT_EQ(MakeSurveyRow(entry, "").security, WLAN_SECURITY_WEP);
    EXPECT_EQ(MakeSurveyRow(MakeEntry({"Open"}), "").security, WLAN_SECURITY_OPEN);
}

TEST(SecurityKinds, LinkEncryptionNamesWpaLinks)
{
    EXPECT_EQ(LinkEncryptionText("64 bits", std::nullopt), "64 bits");
    EXPECT_EQ(LinkEncryptionText("Disabled", uint8_t{WLAN_SECURITY_OPEN}), "Disabled");
    EXPECT_EQ(LinkEncryptionText("Disabled", uint8_t{WLAN_SECURITY_WPA3}), "WPA3-Personal");
}

} // namespace
} // namespace monitor
