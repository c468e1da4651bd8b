#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "rules/survey_rows.h"
#include "rules/survey_text.h"
#include "survey_entries.h"

using namespace monitor;

TEST(SurveyWords, SignalWordThresholds)
{
    // Both sides of each threshold are tried: 60 and 59, 40 and 39, 20 and 19. Values up to 255
    // are accepted as they are.
    const std::pair<uint8_t, const char *> cases[] = {
        {255, "Excellent"}, {60, "Excellent"}, {59, "Good"}, {40, "Good"},
        {39, "Fair"},       {20, "Fair"},      {19, "Poor"}, {0, "Poor"},
    };
    for (const auto &[signal, word] : cases)
        EXPECT_EQ(SignalWord(signal), word) << int(signal);
}

TEST(SurveyWords, BandLettersAndWords)
{
    struct Case {
        int band;
        const char *letter;
        const char *surveyWord;
        const char *linkWord;
    };
    const Case cases[] = {
        {0, "B", "54g", "54g"}, {1, "A", "802.11a", "802.11a"}, {2, "A", "802.11a + 54g", ""},
        {3, "G", "", ""},       {4, "", "", "802.11a + 54g"},   {WLAN_STATUS_BAND_6GHZ, "6 GHz", "6 GHz", ""},
        {255, "", "", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(BandLetter(c.band), c.letter) << c.band;
        EXPECT_EQ(SurveyBandWord(c.band), c.surveyWord) << c.band;
        EXPECT_EQ(LinkBandWord(c.band), c.linkWord) << c.band;
    }
}

TEST(SurveyWords, PicturesByModeAndWep)
{
    // WEP adds 3 and ad hoc adds 6, so an ad hoc cell with WEP gets 9. The gaps of 3 leave room
    // for the cross and ring versions of each picture.
    EXPECT_EQ(SurveyPicture(true, false), 0);
    EXPECT_EQ(SurveyPicture(true, true), 3);
    EXPECT_EQ(SurveyPicture(false, false), 6);
    EXPECT_EQ(SurveyPicture(false, true), 9);
}

TEST(SurveyWords, TimeTextOnATwelveHourClock)
{
    struct Case {
        int h, m, s;
        const char *text;
    };
    // The hour is the remainder by 12 and 0 is not turned into 12, so five past noon reads
    // 00:05:09 PM. The quotes are part of the text.
    const Case cases[] = {
        {12, 5, 9, "\"00:05:09 PM\""}, {0, 5, 9, "\"00:05:09 AM\""},   {23, 59, 59, "\"11:59:59 PM\""},
        {11, 0, 0, "\"11:00:00 AM\""}, {13, 30, 1, "\"01:30:01 PM\""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SurveyTimeText(c.h, c.m, c.s), c.text);
    const std::string now = CurrentSurveyTimeText();
    // Two quotes, eight characters of time, a space and AM or PM make 13. The clock moves, so only
    // the shape is checked.
    ASSERT_EQ(now.size(), 13u);
    EXPECT_TRUE(now.ends_with(" AM\"") || now.ends_with(" PM\""));
}

TEST(SurveyWords, NameTextStopsAtLengthAndZero)
{
    uint8_t ssid[WLAN_SSID_MAX + 1];
    std::memcpy(ssid, "abcdefghijklmnopqrstuvwxyz0123456", sizeof ssid); // 33 characters, no zero
    EXPECT_EQ(SsidText(ssid, 3), "abc");
    // A stated length of 200 is cut to WLAN_SSID_MAX, so the 33rd character must not appear.
    EXPECT_EQ(SsidText(ssid, 200), std::string(reinterpret_cast<const char *>(ssid), WLAN_SSID_MAX));
    const uint8_t padded[WLAN_SSID_MAX] = {'n', 'e', 't', 0, 'x'};
    // The zero ends the name before the stated length of 5, which drops the 'x'.
    EXPECT_EQ(SsidText(padded, 5), "net");
}

TEST(SurveyRows, RowLayoutTooltipAndDetail)
{
    const WLAN_Survey_Entry entry = MakeEntry({"Cafe", 59, 0x56, true, true, 1, 36});
    const SurveyRow row = MakeSurveyRow(entry, "\"00:05:09 PM\"");
    EXPECT_EQ(row.caption, "Cafe");
    // The order is band letter, signal word, address, the two flags and the channel.
    const std::array<std::string, SURVEY_COLUMN_COUNT> subItems = {"A", "Good", "00-0C-41-12-34-56", "1", "1", "36"};
    EXPECT_EQ(row.subItems, subItems);
    EXPECT_EQ(row.picture, 3);
    EXPECT_EQ(row.tooltip, "\n    SSID:Cafe    \n    Infrastructure    \n    Wep Enabled    \n"
                           "    BSSID:00-0C-41-12-34-56    \n");
    // The time brought its own quotes, so none are added around it. The tooltip writes "Wep" and
    // the detail text "WEP"; both spellings are expected.
    EXPECT_EQ(row.detail,
              "\"Cafe\",\"Infrastructure\",\"36\",\"WEP Enabled\",\"00-0C-41-12-34-56\",\"00:05:09 PM\",\"802.11a\"");

    const SurveyRow cell = MakeSurveyRow(MakeEntry({"cell", 19, 0xAB, false, false, 0, 11}), "\"00:05:09 AM\"");
    EXPECT_EQ(cell.subItems[SURVEY_COL_INFRA], "0");
    EXPECT_EQ(cell.subItems[SURVEY_COL_PRIVACY], "0");
    EXPECT_EQ(cell.subItems[SURVEY_COL_SIGNAL], "Poor");
    EXPECT_EQ(cell.picture, 6);
    EXPECT_EQ(cell.tooltip,
              "\n    SSID:cell    \n    AdHoc    \n    Wep Disabled    \n    BSSID:00-0C-41-12-34-AB    \n");
    EXPECT_EQ(cell.detail, "\"cell\",\"AdHoc\",\"11\",\"WEP Disabled\",\"00-0C-41-12-34-AB\",\"00:05:09 AM\",\"54g\"");
}

TEST(SurveyRows, HiddenNamesGetNoRow)
{
    // Names of spaces or control characters count as hidden. The explicit length of 4 is needed
    // because the literal begins with a zero and would otherwise make an empty string.
    std::vector<WLAN_Survey_Entry> table = {
        MakeEntry({"   "}),  MakeEntry({""}), MakeEntry({" visible "}), MakeEntry({std::string("\0\t\x1f ", 4)}),
        MakeEntry({"last"}),
    };
    const auto rows = BuildSurveyRows(table.data(), static_cast<int>(table.size()), "\"01:00:00 AM\"");
    ASSERT_EQ(rows.size(), 2u);
    // Spaces matter only for the visibility test; the caption keeps them.
    EXPECT_EQ(rows[0].caption, " visible ");
    EXPECT_EQ(rows[1].caption, "last");
    EXPECT_TRUE(BuildSurveyRows(table.data(), 0, "").empty());
}

TEST(SurveyRows, LinkRowTakesBandFromTheStatusNetBand)
{
    WLAN_Wep_Info wep{};
    // The status comes from a spec without privacy, so the "1" in the privacy column and picture 9
    // must come from this encryption level.
    wep.EncryptionLevel = 2;
    struct Case {
        uint16_t netBand;
        const char *letter;
        const char *bandWord;
    };
    // The low byte alone selects the band: 0x0100 has a low byte of 0 and therefore reads as band
    // 0, "B" and "54g".
    const Case cases[] = {
        {0x0100, "B", "54g"}, {0x0001, "A", "802.11a"}, {0x0004, "", "802.11a + 54g"}, {0x0003, "G", ""}};
    for (const auto &c : cases) {
        WLAN_Info info = MakeStatus({"office", 65, 0x42, false, false, 0, 44});
        info.NetBand = c.netBand;
        const SurveyRow row = MakeLinkRow(info, wep, "\"00:00:01 AM\"");
        EXPECT_EQ(row.caption, "office");
        EXPECT_EQ(row.subItems[SURVEY_COL_BAND], c.letter) << c.netBand;
        EXPECT_EQ(row.subItems[SURVEY_COL_SIGNAL], "Excellent");
        EXPECT_EQ(row.subItems[SURVEY_COL_PRIVACY], "1");
        EXPECT_EQ(row.subItems[SURVEY_COL_CHANNEL], "44");
        EXPECT_EQ(row.picture, 9);
        EXPECT_TRUE(row.detail.ends_with(std::string(",\"") + c.bandWord + "\"")) << row.detail;
    }
}

TEST(SurveyRows, DetailLabelsComeFromTheCommaText)
{
    // The name holds a comma, so splitting at bare commas would shift the labels after it by one.
    const SurveyRow row = MakeSurveyRow(MakeEntry({"Cafe, upstairs", 70, 0x56, true, true, 1, 36}), "\"00:05:09 PM\"");
    const auto labels = DetailLabelsOf(row.detail);
    ASSERT_TRUE(labels.has_value());
    EXPECT_EQ(labels->networkType, "Infrastructure");
    EXPECT_EQ(labels->channel, "36");
    EXPECT_EQ(labels->wep, "WEP Enabled");
    EXPECT_EQ(labels->mac, "00-0C-41-12-34-56");
    EXPECT_EQ(labels->time, "00:05:09 PM");

    EXPECT_FALSE(DetailLabelsOf("").has_value());
    // A text that ends early still gives labels, with the missing ones empty; only the empty text
    // gives none.
    const auto shortText = DetailLabelsOf("\"name\",\"AdHoc\"");
    ASSERT_TRUE(shortText.has_value());
    EXPECT_EQ(shortText->networkType, "AdHoc");
    EXPECT_EQ(shortText->time, "");
}

TEST(SurveyRows, ConnectBlockedRule)
{
    // 6 is the XP number. There a true second argument blocks connecting, while on version 5 it
    // has no effect and a false last argument blocks.
    EXPECT_TRUE(SurveyConnectBlocked(6, true, true));
    EXPECT_FALSE(SurveyConnectBlocked(6, false, true));
    EXPECT_FALSE(SurveyConnectBlocked(5, true, true)); // the service only matters on XP
    EXPECT_TRUE(SurveyConnectBlocked(5, false, false));
}
