// Names as bytes: a profile name and a network name keep exactly their bytes through the
// profile list, the wizard's edit, a profile connect, and export and import, whatever
// the bytes are (ASCII, UTF-8, Latin-1, a 32-byte name cut inside a UTF-8 letter).
#include <QSet>
#include <QTemporaryDir>
#include <QTreeView>

#include <algorithm>
#include <cstring>

#include "person.h"
#include "base/record_text_qt.h"
#include "rules/record_text.h"
#include "rules/wizard_rules.h"
#include "user_locale.h"
#include "wizard_fixture.h"

namespace wizard_test {
namespace {

using namespace monitor;

struct NameCase {
    const char *label;
    std::string profile;
    std::string ssid;
};

const NameCase kNames[] = {
    {"ascii", "Plain", "Plain-net"},
    {"utf8", "Caf\xc3\xa9", "Caf\xc3\xa9-n\xc3\xa9t"},
    {"latin1", "Caf\xe9", "Caf\xe9-net"},
    // Ten euro signs and the first two bytes of an eleventh: 32 bytes.
    {"cut utf8", "Euro\xe2\x82\xac",
     [] {
         std::string euros;
         for (int i = 0; i < 10; ++i)
             euros += "\xe2\x82\xac";
         return euros + "\xe2\x82";
     }()},
};

void PrintTo(const NameCase &c, std::ostream *os) { *os << c.label; }

std::string SsidOf(const WLAN_Info &config)
{
    return std::string(reinterpret_cast<const char *>(config.SSID), std::min<size_t>(config.SSID_length, 32));
}

class RecordNamesTest : public WizardTest, public ::testing::WithParamInterface<NameCase> {
protected:
    int rowOfName(const std::string &bytes)
    {
        const std::vector<std::string> names = form->profileList->RowNames();
        const auto found = std::find(names.begin(), names.end(), bytes);
        return found == names.end() ? -1 : int(found - names.begin());
    }
    void selectProfile(const std::string &bytes)
    {
        openProfiles();
        const int row = rowOfName(bytes);
        ASSERT_GE(row, 0) << "no row for the name";
        ASSERT_TRUE(ui_test::ClickRow(form->c.Profile_LstV_Profile1, row));
    }
};

TEST_P(RecordNamesTest, BytesSurviveListEditConnectExportAndImport)
{
    const NameCase &c = GetParam();
    const std::string &ssid = c.ssid;
    ASSERT_LE(ssid.size(), 32u);
    ASSERT_NO_FATAL_FAILURE(startForm());
    WLAN_Profile_Ex profile{};
    std::memcpy(profile.Profile.cProfileName, c.profile.data(), c.profile.size());
    std::memcpy(profile.Profile.Config.SSID, ssid.data(), ssid.size());
    profile.Profile.Config.SSID_length = static_cast<uint8_t>(ssid.size());
    profile.Profile.Config.OperatingModeID = WLAN_MODE_INFRASTRUCTURE;
    profile.Profile.Config.NetBand = WLAN_BANDS_ALL;
    profile.Ip.blDhcpEnabled = 1;
    storeProfile(profile);
    const std::string list = storedProfileList();

    // The list shows the name, and the wizard's edit stores under the same bytes.
    selectProfile(c.profile);
    EXPECT_EQ(ui_test::ShownColumn(form->c.Profile_LstV_Profile1).value(rowOfName(c.profile)), ShownText(c.profile));
    click(form->c.Profile_EditBtn);
    ASSERT_TRUE(WaitFor([&] { return page() == kPageName; })) << "Edit opens the name page after its pause";
    EXPECT_EQ(wizard().ProfileSet_ProfileName->text(), ShownText(c.profile));
    next();
    next();
    ASSERT_EQ(page(), kPageMode);
    EXPECT_EQ(wizard().ProfileSet_SSID->text(), ShownText(ssid));
    next();
    next();
    ASSERT_EQ(page(), kPageSummary);
    click(form->c.Img_Yes);
    click(form->c.Img_ActnewLater);
    EXPECT_EQ(SsidOf(readStoredProfile(c.profile).Profile.Config), ssid);
    EXPECT_EQ(storedProfileList(), list) << "no second profile";

    // A connect with the profile gives the driver the network name's bytes.
    selectProfile(c.profile);
    click(form->c.Profile_ConnectBtn);
    WLAN_Profile driverSettings{};
    EXPECT_TRUE(WaitFor(
        [&] { return form->adapter.readDriverSettings(driverSettings) && SsidOf(driverSettings.Config) == ssid; }));
    ASSERT_TRUE(WaitFor([&] { return !form->state.tcpipPending; }));

    // Export and import again over the stored profile: the same bytes come back.
    QTemporaryDir files;
    chosenFile = files.filePath("names.cfg");
    selectProfile(c.profile);
    click(form->c.ProfileSet_ExportBtn);
    answerYes = true; // replace the stored profile of that name
    click(form->c.ProfileSet_ImportBtn);
    const WLAN_Profile_Ex imported = readStoredProfile(c.profile);
    EXPECT_EQ(SsidOf(imported.Profile.Config), ssid);
    EXPECT_EQ(storedProfileList(), list);
    EXPECT_GE(rowOfName(c.profile), 0);
}

INSTANTIATE_TEST_SUITE_P(Names, RecordNamesTest, ::testing::ValuesIn(kNames), [](const auto &info) {
    std::string name = info.param.label;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
});

// In the user's locale "Émile" stands before "Zoo"; "Émile" and "émile" are two stored
// profiles (the store tells them apart), so the list shows both, each reading its own.
TEST_F(WizardTest, TheListSortsNamesInTheUsersLocaleAndShowsEachStoredProfile)
{
    const locale_test::UserLocale locale;
    ASSERT_TRUE(locale.ready()) << "localedef could not build en_US.UTF-8";
    ASSERT_NO_FATAL_FAILURE(startForm());
    const std::pair<const char *, const char *> profiles[] = {
        {"Zoo", "zoo-net"}, {"\xc3\x89mile", "upper-net"}, {"\xc3\xa9mile", "lower-net"}};
    for (const auto &[name, ssid] : profiles) {
        uint8_t mac[6] = {};
        WLAN_Profile_Ex profile = monitor::NewWizardProfile(mac);
        monitor::CopyToField(profile.Profile.cProfileName, name);
        std::memcpy(profile.Profile.Config.SSID, ssid, std::strlen(ssid));
        profile.Profile.Config.SSID_length = static_cast<uint8_t>(std::strlen(ssid));
        storeProfile(profile);
    }
    EXPECT_TRUE(questions.empty()) << "no name stands for another";
    openProfiles();
    const QStringList names = ui_test::ShownColumn(form->c.Profile_LstV_Profile1);
    const QStringList shownNetworks = ui_test::ShownColumn(form->c.Profile_LstV_Profile1, 1);
    QStringList rows, networks; // the rows after "Default", when it is there
    for (int row = 0; row < names.size(); ++row)
        if (names[row] != "Default") {
            rows << names[row];
            networks << shownNetworks[row];
        }
    ASSERT_EQ(rows.size(), 3) << rows.join(", ").toStdString();
    EXPECT_EQ(rows[2], "Zoo");
    EXPECT_EQ(QSet<QString>(rows.begin(), rows.begin() + 2), (QSet<QString>{"\u00c9mile", "\u00e9mile"}));
    for (int row = 0; row < 2; ++row)
        EXPECT_EQ(networks[row], rows[row] == "\u00c9mile" ? "upper-net" : "lower-net") << row;
}

} // namespace
} // namespace wizard_test
