// wlanctl profile and default: the Profiles page's actions and its .cfg files. The
// window writes and reads those files with the rules library's ExportProfile and
// ImportProfile, so a file of that writer importing through wlanctl, and a file of
// wlanctl reading back through that reader, stand for the window's side.
#include "wlanctl_fixture.h"

#include <fstream>
#include <sstream>

#include "rules/profile_file.h"
#include "rules/record_text.h"
#include "rules/security_kinds.h"

namespace {

using Json = nlohmann::json;

// Ends in a backslash so that a profile's name can be appended directly.
constexpr char kProfilesKey[] =
    "HKLM\\System\\CurrentControlSet\\Control\\Class\\{4D36E972-E325-11CE-BFC1-08002BE10318}\\0001\\Profiles\\";

// "Office": the 64-bit WEP network with its key and a static address.
WLAN_Profile_Ex OfficeProfile()
{
    // Zeroed first, so fields not set below hold zero and the exported file is the same from run
    // to run.
    WLAN_Profile_Ex profile{};
    monitor::CopyToField(profile.Profile.cProfileName, "Office");
    WLAN_Info &config = profile.Profile.Config;
    const std::string ssid = "Lab-WEP64";
    // Copied without a terminating zero; the length is kept separately in SSID_length, here 9.
    std::copy(ssid.begin(), ssid.end(), config.SSID);
    config.SSID_length = static_cast<uint8_t>(ssid.size());
    // These numbers appear as words in ShowGivesTheProfilePageTextsWithoutKeys: mode 1 as
    // "Infrastructure", band 15 as "802.11a + 54g" and encryption level 1 as "64 Bits". Changing
    // one here means changing the text expected there.
    config.OperatingModeID = 1;
    config.NetBand = 15;
    config.RateIndex = 4;
    profile.Profile.Wep.EncryptionLevel = 1;
    // Five bytes, the 10 hex digits 1A2B3C4D5E.
    const uint8_t key[] = {0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
    std::copy(std::begin(key), std::end(key), profile.Profile.Wep.WepKey1);
    // SetIP is on and DHCP is off, so the address texts below are what the profile page shows.
    profile.SetIP = 1;
    profile.Ip.blDhcpEnabled = 0;
    monitor::CopyToField(profile.Ip.cIpAddress, "192.168.20.50");
    monitor::CopyToField(profile.Ip.cNetMask, "255.255.255.0");
    monitor::CopyToField(profile.Ip.cGateway, "192.168.20.1");
    monitor::CopyToField(profile.Ip.cDnsServer, "192.168.20.1");
    return profile;
}

std::string ReadText(const std::string &path)
{
    // Opened as binary so that line ends are compared as they are in the file. A file that cannot
    // be opened gives an empty string, which then fails the caller's comparison.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The file without the protected keys' lines, whose initialisation vectors are fresh.
std::string WithoutKeyLines(const std::string &text)
{
    std::istringstream in(text);
    std::string line, kept;
    // rfind with position 0 matches only at the start of the line, so a line that merely contains
    // WepKey further on is kept. Every kept line gets a line feed, even a last one that had none;
    // both sides of a comparison go through this alike.
    while (std::getline(in, line))
        if (line.rfind("WepKey", 0) != 0)
            kept += line + '\n';
    return kept;
}

class WlanctlProfileTest : public WlanctlTest {
protected:
    std::string path(const std::string &name) const { return driver_.folder() + "/" + name; }

    // As the window exports it.
    std::string writeWindowFile(const WLAN_Profile_Ex &profile, const std::string &name,
                                const WLAN_Pass_Phrase &passPhrase = {})
    {
        std::string file = path(name);
        EXPECT_EQ(monitor::ExportProfile(file, profile, monitor::kDefaultProfileFileKey, monitor::RandomIvByteSource(),
                                         passPhrase),
                  "");
        return file;
    }

    // Reads the profile with wlanreg straight from the registry store, so the stored values are
    // checked without relying on wlanctl's own reading of them.
    std::string storedProfile(const std::string &name)
    {
        const WlanctlRun run =
            RunProgram(drvtest::programDir() + "/wlanreg", {"export", kProfilesKey + name}, driver_.folder());
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return run.out;
    }

    std::vector<std::string> listedNames()
    {
        std::vector<std::string> names;
        // Kept in a variable because at() returns a reference into it; taken from a temporary,
        // that reference would be dangling by the time the loop runs.
        const Json listed = wlanctl({"profile", "list", "--json"}).json();
        for (const Json &row : listed.at("profiles"))
            names.push_back(row.at("name"));
        return names;
    }
};

TEST_F(WlanctlProfileTest, ExportedFileImportsBackWithTheSameStoredValues)
{
    // The path through this test is window file, store, wlanctl file, and store again, with a
    // comparison at each stage.
    const std::string windowFile = writeWindowFile(OfficeProfile(), "window.cfg");
    ASSERT_EQ(wlanctl({"profile", "import", windowFile}).exitCode, 0);
    const std::string stored = storedProfile("Office");
    // Guards the later comparison: two empty exports would also be equal.
    ASSERT_NE(stored.find("Lab-WEP64"), std::string::npos) << stored;

    const std::string exported = path("wlanctl.cfg");
    const WlanctlRun run = wlanctl({"profile", "export", "Office", exported});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The key lines differ between two exports of the same key, so the key is checked below by
    // reading the file back.
    EXPECT_EQ(WithoutKeyLines(ReadText(exported)), WithoutKeyLines(ReadText(windowFile)));
    // The window's reader gets the profile back, key included.
    const monitor::ImportedProfile read = monitor::ImportProfile(exported, monitor::kDefaultProfileFileKey, {});
    ASSERT_EQ(read.error, "");
    // Compares the five bytes that a 64-bit key uses.
    EXPECT_EQ(std::memcmp(read.profile.Profile.Wep.WepKey1, OfficeProfile().Profile.Wep.WepKey1, 5), 0);
    EXPECT_EQ(monitor::TextOfField(read.profile.Ip.cIpAddress), "192.168.20.50");

    // The profile has to go first, since importing a name that is already stored is refused
    // without --replace.
    ASSERT_EQ(wlanctl({"profile", "delete", "Office"}).exitCode, 0);
    ASSERT_EQ(wlanctl({"profile", "import", exported}).exitCode, 0);
    EXPECT_EQ(storedProfile("Office"), stored);
    EXPECT_EQ(listedNames(), (std::vector<std::string>{"Office"}));
}

TEST_F(WlanctlProfileTest, ShowGivesTheProfileValuesWithoutKeys)
{
    ASSERT_EQ(wlanctl({"profile", "import", writeWindowFile(OfficeProfile(), "office.cfg")}).exitCode, 0);
    const WlanctlRun run = wlanctl({"profile", "show", "office", "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.json(), (Json{{"name", "Office"},
                                {"network", "Lab-WEP64"},
                                {"wireless_type", "802.11a + 54g"},
                                {"network_type", "Infrastructure"},
                                {"tx_rate", "Auto"},
                                {"channel", nullptr},
                                {"wep_bits", 64},
                                {"tcpip", "static"},
                                {"dhcp", false},
                                {"ip_address", "192.168.20.50"},
                                {"subnet_mask", "255.255.255.0"},
                                {"gateway", "192.168.20.1"},
                                {"dns", "192.168.20.1"},
                                {"dns2", ""}}));
    EXPECT_EQ(run.out.find("1A2B3C4D5E"), std::string::npos);
}

// The TCP/IP values are those joining applies: DNS servers go with DHCP too, and a
// profile that leaves the card's settings alone shows none.
TEST_F(WlanctlProfileTest, ShowGivesTheTcpIpSettingsJoiningApplies)
{
    struct Case {
        const char *name;
        uint8_t setIp, dhcp;
        const char *dnsServers;
        Json shown;
    } cases[] = {
        {"Lease",
         1,
         1,
         "10.0.0.1,0.0.0.0",
         {{"tcpip", "dhcp"},
          {"dhcp", true},
          {"ip_address", ""},
          {"subnet_mask", ""},
          {"gateway", ""},
          {"dns", "10.0.0.1"},
          {"dns2", ""}}},
        {"Plain",
         1,
         1,
         "0.0.0.0,0.0.0.0",
         {{"tcpip", "dhcp"},
          {"dhcp", true},
          {"ip_address", ""},
          {"subnet_mask", ""},
          {"gateway", ""},
          {"dns", ""},
          {"dns2", ""}}},
        {"Alone",
         0,
         1,
         "10.0.0.1,10.0.0.2",
         {{"tcpip", "unchanged"},
          {"dhcp", false},
          {"ip_address", ""},
          {"subnet_mask", ""},
          {"gateway", ""},
          {"dns", ""},
          {"dns2", ""}}},
    };
    for (const Case &c : cases) {
        WLAN_Profile_Ex profile = OfficeProfile();
        monitor::CopyToField(profile.Profile.cProfileName, c.name);
        profile.SetIP = c.setIp;
        profile.Ip.blDhcpEnabled = c.dhcp;
        monitor::CopyToField(profile.Ip.cDnsServer, c.dnsServers);
        ASSERT_EQ(wlanctl({"profile", "import", writeWindowFile(profile, std::string(c.name) + ".cfg")}).exitCode, 0);
        const Json shown = wlanctl({"profile", "show", c.name, "--json"}).json();
        for (const auto &[key, value] : c.shown.items())
            EXPECT_EQ(shown.at(key), value) << c.name << " " << key;
    }
    const WlanctlRun text = wlanctl({"profile", "show", "Lease"});
    EXPECT_NE(text.out.find("TCP/IP: dhcp\n"), std::string::npos) << text.out;
}

// An ad hoc profile keeps its channel; the levels are named by their bits.
TEST_F(WlanctlProfileTest, ShowGivesAnAdHocChannelAndTheKeyBits)
{
    WLAN_Profile_Ex profile = OfficeProfile();
    monitor::CopyToField(profile.Profile.cProfileName, "Cell");
    profile.Profile.Config.OperatingModeID = 0;
    profile.Profile.Config.Channel = 11;
    profile.Profile.Wep.EncryptionLevel = 3;
    ASSERT_EQ(wlanctl({"profile", "import", writeWindowFile(profile, "cell.cfg")}).exitCode, 0);
    const Json shown = wlanctl({"profile", "show", "Cell", "--json"}).json();
    EXPECT_EQ(shown.at("channel"), 11);
    EXPECT_EQ(shown.at("wep_bits"), 152);
}

TEST_F(WlanctlProfileTest, ActivateJoinsWithTheProfile)
{
    WLAN_Profile_Ex profile = OfficeProfile();
    // The address texts stay filled in, but SetIP no longer asks for them to be used; this test
    // looks only at the network and its encryption.
    profile.SetIP = 0;
    ASSERT_EQ(wlanctl({"profile", "import", writeWindowFile(profile, "office.cfg")}).exitCode, 0);
    // No key is given on the command line, so the join depends on the one stored with the profile.
    const WlanctlRun run = wlanctl({"profile", "activate", "Office", "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.json().at("network"), "Lab-WEP64");
    EXPECT_EQ(wlanctl({"status", "--json"}).json().at("encryption"), "64 bits");
}

// "Home": the WPA2 network, its pass phrase in the file's own section.
WLAN_Profile_Ex HomeProfile()
{
    WLAN_Profile_Ex profile = OfficeProfile();
    monitor::CopyToField(profile.Profile.cProfileName, "Home");
    const std::string ssid = "Home-WPA2";
    std::fill(std::begin(profile.Profile.Config.SSID), std::end(profile.Profile.Config.SSID), 0);
    std::copy(ssid.begin(), ssid.end(), profile.Profile.Config.SSID);
    profile.Profile.Config.SSID_length = static_cast<uint8_t>(ssid.size());
    profile.Profile.Wep = WLAN_Wep_Info{};
    profile.SetIP = 0;
    return profile;
}

TEST_F(WlanctlProfileTest, AWpaProfileFileImportsAndActivatesWithItsPassPhrase)
{
    const WLAN_Pass_Phrase key = monitor::MakePassPhrase(WLAN_SECURITY_WPA2, "correct horse battery");
    ASSERT_EQ(wlanctl({"profile", "import", writeWindowFile(HomeProfile(), "home.cfg", key)}).exitCode, 0);
    EXPECT_EQ(storedProfile("Home").find("horse"), std::string::npos) << "stored enciphered";
    const WlanctlRun run = wlanctl({"profile", "activate", "Home", "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.json().at("network"), "Home-WPA2");
    EXPECT_EQ(wlanctl({"status", "--json"}).json().at("security"), "WPA2-Personal");

    const std::string exported = path("again.cfg");
    ASSERT_EQ(wlanctl({"profile", "export", "Home", exported}).exitCode, 0);
    const monitor::ImportedProfile back = monitor::ImportProfile(exported, monitor::kDefaultProfileFileKey, {});
    EXPECT_EQ(monitor::PassPhraseText(back.passPhrase), "correct horse battery");
}

TEST_F(WlanctlProfileTest, AWpaProfileWithoutItsPassPhraseAsksForIt)
{
    const WLAN_Pass_Phrase kindOnly = monitor::MakePassPhrase(WLAN_SECURITY_WPA2, "");
    ASSERT_EQ(wlanctl({"profile", "import", writeWindowFile(HomeProfile(), "home.cfg", kindOnly)}).exitCode, 0);
    const WlanctlRun refused = wlanctl({"profile", "activate", "Home"});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.err.find("give --passphrase"), std::string::npos) << refused.err;
    const WlanctlRun run = wlanctl({"profile", "activate", "Home", "--passphrase", "-"}, "correct horse battery\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
}

TEST_F(WlanctlProfileTest, AddBuildsTheWizardsProfileThatActivates)
{
    struct Case {
        std::vector<std::string> args;
        const char *input;
        const char *network;
        const char *security;
    } cases[] = {
        {{"profile", "add", "Home", "--ssid", "Home-WPA2", "--security", "wpa2", "--passphrase", "-"},
         "correct horse battery\n",
         "Home-WPA2",
         "WPA2-Personal"},
        {{"profile", "add", "Studio", "--ssid=Studio-WPA3", "--security=wpa3", "--passphrase", "staple in the studio"},
         "",
         "Studio-WPA3",
         "WPA3-Personal"},
        {{"profile", "add", "Lab", "--ssid", "Lab-WEP64", "--security", "wep", "--key", "1A2B3C4D5E"},
         "",
         "Lab-WEP64",
         "WEP"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.network);
        const WlanctlRun added = wlanctl(c.args, c.input);
        ASSERT_EQ(added.exitCode, 0) << added.err;
        EXPECT_NE(wlanctl({"profile", "list", "--json"}).out.find("\"" + c.args[2] + "\""), std::string::npos);
        EXPECT_EQ(storedProfile(c.args[2]).find("horse"), std::string::npos);
        const WlanctlRun run = wlanctl({"profile", "activate", c.args[2], "--json"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.json().at("network"), c.network);
        EXPECT_EQ(wlanctl({"status", "--json"}).json().at("security"), c.security);
    }
    const WlanctlRun fixed = wlanctl({"profile", "add", "Fixed", "--ssid", "Annex-A", "--ip", "192.168.40.50", "--mask",
                                      "255.255.255.0", "--gateway", "192.168.40.1", "--json"});
    ASSERT_EQ(fixed.exitCode, 0) << fixed.err;
    const Json shown = wlanctl({"profile", "show", "Fixed", "--json"}).json();
    EXPECT_EQ(shown.at("ip_address"), "192.168.40.50") << shown.dump();
}

TEST_F(WlanctlProfileTest, AddRefusesWhatTheWizardRefuses)
{
    ASSERT_EQ(wlanctl({"profile", "add", "Home", "--ssid", "Home-WPA2"}).exitCode, 0);
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char *errorPart;
    } cases[] = {
        {{"profile", "add", "Other"}, 2, "needs --ssid"},
        {{"profile", "add", "home", "--ssid", "x"}, 1, "exists already"},
        {{"profile", "add", "Bad\"Name", "--ssid", "x"}, 1, "Bad"},
        {{"profile", "add", "Other", "--ssid", "x", "--security", "wpa4"}, 2, "--security takes"},
        {{"profile", "add", "Other", "--ssid", "x", "--security", "enterprise"}, 2, "--security takes"},
        {{"profile", "add", "Other", "--ssid", "x", "--security", "wpa3", "--passphrase", std::string(64, 'a')},
         2,
         "not 64 hex digits"},
        {{"profile", "add", "Other", "--ssid", "x", "--security", "wpa2", "--key", "1A2B3C4D5E"}, 2, "no --key"},
        {{"profile", "add", "Other", "--ssid", "x", "--key", "1A2B3C4D5E"}, 2, "takes no key"},
        {{"profile", "add", "Other", "--ssid", "x", "--ip", "10.0.0.5"}, 2, "needs --ip and --mask"},
        {{"profile", "add", "Other", "--ssid", "x", "--ip", "10.0.0", "--mask", "255.0.0.0"}, 2, "dotted address"},
        {{"profile", "add", "Other", "--ssid", "x", "--ip", "10.0.0.5", "--mask", "255.0.255.0"}, 2, "invalid subnet"},
    };
    for (const Case &c : cases) {
        const WlanctlRun run = wlanctl(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args[2];
        EXPECT_NE(run.err.find(c.errorPart), std::string::npos) << run.err;
    }
    EXPECT_EQ(wlanctl({"profile", "list", "--json"}).out.find("Other"), std::string::npos) << "nothing stored";
}

TEST_F(WlanctlProfileTest, DefaultIsBuiltFirstAndCannotBeDeleted)
{
    ASSERT_EQ(wlanctl({"profile", "import", writeWindowFile(OfficeProfile(), "office.cfg")}).exitCode, 0);
    const WlanctlRun applied = wlanctl({"apply-default"});
    ASSERT_EQ(applied.exitCode, 0) << applied.err;
    EXPECT_EQ(listedNames(), (std::vector<std::string>{"Default", "Office"}));
    // WLAN.INI's DefaultSetting: infrastructure, any network, both bands.
    const Json shown = wlanctl({"profile", "show", "Default", "--json"}).json();
    EXPECT_EQ(shown.at("network"), "");
    EXPECT_EQ(shown.at("network_type"), "Infrastructure");
    EXPECT_EQ(shown.at("wireless_type"), "802.11a + 54g");
    // The default profile leaves the card's TCP/IP settings as they are.
    EXPECT_EQ(shown.at("tcpip"), "unchanged");
    EXPECT_EQ(shown.at("dhcp"), false);
    EXPECT_EQ(shown.at("ip_address"), "");
    for (const char *name : {"Default", "DEFAULT"}) {
        const WlanctlRun run = wlanctl({"profile", "delete", name});
        EXPECT_EQ(run.exitCode, 1) << name;
        EXPECT_NE(run.err.find("cannot be deleted"), std::string::npos) << run.err;
    }
    ASSERT_EQ(wlanctl({"profile", "delete", "Office"}).exitCode, 0);
    EXPECT_EQ(listedNames(), (std::vector<std::string>{"Default"}));
}

TEST_F(WlanctlProfileTest, ImportOfAStoredNameNeedsReplace)
{
    const std::string file = writeWindowFile(OfficeProfile(), "office.cfg");
    ASSERT_EQ(wlanctl({"profile", "import", file}).exitCode, 0);
    const WlanctlRun refused = wlanctl({"profile", "import", file});
    EXPECT_EQ(refused.exitCode, 1);
    // A statement and what to do, not the window's question.
    EXPECT_EQ(refused.err, "wlanctl: a profile named \"Office\" exists: give --replace to replace it\n");
    EXPECT_EQ(wlanctl({"profile", "import", file, "--replace"}).exitCode, 0);
    EXPECT_EQ(listedNames(), (std::vector<std::string>{"Office"}));
}

// The former name of apply-default still applies it.
TEST_F(WlanctlProfileTest, DefaultIsTheFormerNameOfApplyDefault)
{
    const WlanctlRun applied = wlanctl({"default", "--json"});
    ASSERT_EQ(applied.exitCode, 0) << applied.err;
    EXPECT_EQ(applied.json(), (Json{{"result", "applied"}, {"profile", "Default"}}));
    EXPECT_EQ(listedNames(), (std::vector<std::string>{"Default"}));
    EXPECT_EQ(wlanctl({"default", "--help"}).out.rfind("usage: wlanctl apply-default", 0), 0u);
}

TEST_F(WlanctlProfileTest, ExportKeepsAnExistingFileUnlessForced)
{
    ASSERT_EQ(wlanctl({"profile", "import", writeWindowFile(OfficeProfile(), "office.cfg")}).exitCode, 0);
    const std::string file = path("mine.txt");
    std::ofstream(file) << "my notes\n";
    const WlanctlRun refused = wlanctl({"profile", "export", "Office", file});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err, "wlanctl: \"" + file + "\" exists: give --force to overwrite it\n");
    EXPECT_EQ(ReadText(file), "my notes\n");
    const WlanctlRun forced = wlanctl({"profile", "export", "Office", file, "--force"});
    ASSERT_EQ(forced.exitCode, 0) << forced.err;
    EXPECT_EQ(monitor::ImportProfile(file, monitor::kDefaultProfileFileKey, {}).error, "");
}

TEST_F(WlanctlProfileTest, ListNamesAreOneALine)
{
    ASSERT_EQ(wlanctl({"profile", "import", writeWindowFile(OfficeProfile(), "office.cfg")}).exitCode, 0);
    ASSERT_EQ(wlanctl({"apply-default"}).exitCode, 0);
    const WlanctlRun run = wlanctl({"profile", "list", "--names"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "Default\nOffice\n");
}

// A profile file that must be refused, with a part of the error it must give.
struct BadFileCase {
    const char *label;
    const char *text; // nullptr: no file at all
    const char *errorPart;
};

void PrintTo(const BadFileCase &bad, std::ostream *out) { *out << bad.label; }

// Builds on the profile fixture for path() and listedNames().
class WlanctlBadFileTest : public WlanctlProfileTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(WlanctlBadFileTest, IsRefusedAndNothingIsStored)
{
    const std::string file = path("bad.cfg");
    // A null text leaves the file uncreated, while an empty text creates a file of no bytes; the
    // two must give different errors.
    if (GetParam().text)
        std::ofstream(file, std::ios::binary) << GetParam().text;
    const WlanctlRun run = wlanctl({"profile", "import", file});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find(GetParam().errorPart), std::string::npos) << run.err;
    // Exactly one line feed: a single line of error, with no second message after it.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_TRUE(listedNames().empty());
}

// The empty file can be read but has no name in it. The last two names hold a quote and a
// backslash; a name becomes part of a registry key, where a backslash would start another level.
INSTANTIATE_TEST_SUITE_P(
    Files, WlanctlBadFileTest,
    ::testing::Values(BadFileCase{"missing", nullptr, "Cannot read the profile file"},
                      BadFileCase{"empty", "", "A profile needs a name"},
                      BadFileCase{"quote", "[BASIC]\nProfileName=Bad\"Name\n", "Cannot import the profile file"},
                      BadFileCase{"backslash", "[BASIC]\nProfileName=Bad\\Name\n", "Cannot import the profile file"}));

TEST_F(WlanctlProfileTest, UnknownNamesAndActionsAreRefused)
{
    // A name that is not stored gives 1, a wrong use of the command gives 2. The last case leaves
    // out the file, and although Office is not stored here it must give 2, so the words are
    // checked before the profile is looked up.
    const std::pair<std::vector<std::string>, int> cases[] = {
        {{"profile", "show", "Nobody"}, 1},
        {{"profile", "delete", "Nobody"}, 1},
        {{"profile", "export", "Nobody", path("x.cfg")}, 1},
        {{"profile", "rename", "A"}, 2},
        {{"profile"}, 2},
        {{"profile", "export", "Office"}, 2},
    };
    for (const auto &[args, code] : cases) {
        const WlanctlRun run = wlanctl(args);
        // Shows the action when there is one: with three words 1 % 3 is 1, while for "profile"
        // alone 1 % 1 is 0, which stays within the list.
        EXPECT_EQ(run.exitCode, code) << args[1 % args.size()];
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
}

} // namespace
