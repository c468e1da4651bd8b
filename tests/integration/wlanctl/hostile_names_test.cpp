// Names from the air and paths that are not text reach a terminal as escapes, never as
// control characters, and --json keeps them exact.
#include "wlanctl_fixture.h"

#include "rules/profile_file.h"
#include "rules/record_text.h"

namespace {

using Json = nlohmann::json;

// A carriage return that makes the name read "Harbor-G", and escape sequences that would
// set the terminal's title and clear its screen.
const std::string kCarriage = "x\rHarbor-G";
const std::string kTitle = "\x1b]0;owned\x07\x1b[2JCafe";

bool HasControl(const std::string &text)
{
    for (const char c : text)
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == 0x7F)
            return true;
    return false;
}

class WlanctlHostileTest : public WlanctlTest {
protected:
    void SetUp() override
    {
        WlanctlTest::SetUp();
        for (const std::string &name : {kCarriage, kTitle}) {
            std::string answer;
            ASSERT_TRUE(driver_.ctl({"network", "add", name, "channel=1", "rssi=-40"}, &answer)) << answer;
        }
    }
};

TEST_F(WlanctlHostileTest, SurveyShowsControlCharactersEscapedAndJsonKeepsThemExact)
{
    const WlanctlRun text = wlanctl({"survey", "--rescan"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_FALSE(HasControl(text.out));
    EXPECT_NE(text.out.find("x\\x0DHarbor-G"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("\\x1B]0;owned\\x07\\x1B[2JCafe"), std::string::npos) << text.out;

    const WlanctlRun json = wlanctl({"survey", "--json"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    EXPECT_FALSE(HasControl(json.out));
    EXPECT_NE(json.out.find("\"x\\rHarbor-G\""), std::string::npos) << json.out;
    std::vector<std::string> names;
    for (const Json &row : json.json().begin()->get<Json>())
        names.push_back(row.at("name"));
    EXPECT_NE(std::find(names.begin(), names.end(), kCarriage), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), kTitle), names.end());
}

TEST_F(WlanctlHostileTest, TheDaemonsAnswersShowControlCharactersEscaped)
{
    const WlanctlRun run =
        RunProgram(drvtest::programDir() + "/wlandrv", {"ctl", "network", "remove", kTitle}, driver_.folder());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(HasControl(run.out + run.err));
    EXPECT_NE(run.out.find("\\x1B]0;owned\\x07"), std::string::npos) << run.out;
}

TEST_F(WlanctlTest, JsonNamesAPathThatIsNotUtf8WithEscapes)
{
    WLAN_Profile_Ex profile{};
    monitor::CopyToField(profile.Profile.cProfileName, "Office");
    profile.Ip.blDhcpEnabled = 1;
    const std::string source = driver_.folder() + "/office.cfg";
    ASSERT_EQ(monitor::ExportProfile(source, profile, monitor::kDefaultProfileFileKey, monitor::RandomIvByteSource()),
              "");
    ASSERT_EQ(wlanctl({"profile", "import", source}).exitCode, 0);
    const std::string target = driver_.folder() + "/caf\xE9.cfg"; // Latin-1
    const WlanctlRun run = wlanctl({"profile", "export", "Office", target, "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.json().at("file"), driver_.folder() + "/caf\\xE9.cfg");
}

} // namespace
