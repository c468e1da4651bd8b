// Profile files through the Profiles page: the dialogs, export with fresh key texts,
// import of exported and independently enciphered files, and refused files.
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTreeView>

#include <cstring>

#include "person.h"
#include "rules/profile_file.h"
#include "rules/profile_list_text.h"
#include "rules/wep_keys.h"
#include "rules/wizard_rules.h"
#include "wizard_fixture.h"

namespace wizard_test {
namespace {

using namespace monitor;

class ProfileTransferTest : public WizardTest {
protected:
    void SetUp() override
    {
        WizardTest::SetUp();
        ASSERT_TRUE(files.isValid());
        ASSERT_NO_FATAL_FAILURE(startForm());
    }
    static WLAN_Profile_Ex KeyedProfile(const char *name, int level, uint8_t firstByte)
    {
        uint8_t mac[6] = {};
        WLAN_Profile_Ex p = NewWizardProfile(mac);
        std::strncpy(p.Profile.cProfileName, name, sizeof p.Profile.cProfileName - 1);
        std::memcpy(p.Profile.Config.SSID, "keyed", 5);
        p.Profile.Config.SSID_length = 5;
        p.Profile.Wep.EncryptionLevel = static_cast<uint8_t>(level);
        for (int i = 0; i < WLAN_WEP_KEY_MAX; ++i)
            p.Profile.Wep.WepKey1[i] = static_cast<uint8_t>(firstByte + i); // bytes below 0x10 too
        return p;
    }
    void selectRow(const QString &name)
    {
        const QStringList rows = ui_test::ShownColumn(form->c.Profile_LstV_Profile1);
        ASSERT_EQ(rows.count(name), 1);
        openProfiles();
        ASSERT_TRUE(ui_test::ClickRow(form->c.Profile_LstV_Profile1, int(rows.indexOf(name))));
    }
    QString exportAs(const QString &chosen)
    {
        chosenFile = files.filePath(chosen);
        click(form->c.ProfileSet_ExportBtn);
        return chosenFile->contains(".cfg") ? *chosenFile : *chosenFile + ".cfg";
    }
    void importFrom(const QString &path)
    {
        chosenFile = path;
        openProfiles();
        click(form->c.ProfileSet_ImportBtn);
    }
    static QString KeyText(const QString &path, int slot)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return "<no file>";
        const QRegularExpression line(QString("^WepKey%1=(.*)$").arg(slot), QRegularExpression::MultilineOption);
        const QRegularExpressionMatch match = line.match(QString::fromLatin1(file.readAll()));
        return match.hasMatch() ? match.captured(1).trimmed() : "<no key>";
    }
    QString writeFile(const QString &name, const QString &content)
    {
        QFile file(files.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content.toLatin1());
        return file.fileName();
    }

    // A new folder for each test, removed with the fixture, so no exported file is left for the
    // next test to find.
    QTemporaryDir files;
};

TEST_F(ProfileTransferTest, ExportedKeysHaveTheirLengthChangeEachTimeAndImportExactly)
{
    // Level and hex digits of a key text. Level 1 has 5 key bytes and 18 digits, which are 9
    // bytes; level 2 has 13 and 34 digits, which are 17 bytes. The 4 bytes on top are the part
    // that differs from one export to the next.
    const std::pair<int, int> levels[] = {{1, 18}, {2, 34}, {3, 40}};
    for (const auto &[level, digits] : levels) {
        SCOPED_TRACE(level);
        const QString name = QString("Keyed%1").arg(level);
        const WLAN_Profile_Ex original = KeyedProfile(name.toLatin1().constData(), level, 0x03);
        storeProfile(original);
        selectRow(name);
        const QString first = exportAs(name + "-a");
        const QString second = exportAs(name + "-b.cfg");
        ASSERT_TRUE(QFile::exists(first));
        // The dialog opens in the folder used last.
        EXPECT_EQ(fileProposals.back(), files.filePath(name + ".cfg") + " | " + kCfgDialogFilter);
        // The slots KeyedProfile did not fill are checked as well: they too are written at full
        // length and with a fresh start.
        for (int slot = 1; slot <= 4; ++slot) {
            EXPECT_EQ(KeyText(first, slot).size(), digits);
            EXPECT_NE(KeyText(first, slot), KeyText(second, slot)) << "fresh initialisation vectors";
        }
        // The stored key is changed, then the file brings it back.
        storeProfile(KeyedProfile(name.toLatin1().constData(), level, 0x40));
        // The name is still stored, now with a key that starts at 0x40. An import that stored
        // nothing would leave that key and fail the comparison below.
        importFrom(second);
        // The text after << is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
        const WLAN_Profile_Ex restored = readStoredProfile(name.toStdString());
        // Compares the bytes the level uses. KeyedProfile also filled the rest of the array, which
        // the key text does not carry.
        EXPECT_EQ(std::memcmp(restored.Profile.Wep.WepKey1, original.Profile.Wep.WepKey1,
                              static_cast<size_t>(WepKeyLength(level))),
                  0);
    }
}

// The list is rebuilt while the person has a row chosen (the first poll's "Default", a
// profile another program stored): Export still acts on that row.
TEST_F(ProfileTransferTest, ARebuiltListKeepsTheChosenRowForExport)
{
    storeProfile(KeyedProfile("Named", 1, 0));
    selectRow("Named");
    // Another program stores a profile; the page reads the list again when shown.
    WLAN_Profile_Ex arrived = KeyedProfile("Arrived", 1, 0);
    ASSERT_TRUE(form->adapter.writeProfile(arrived));
    form->adapter.updateProfileList(
        [](const std::string &text) { return ProfileListTextAfterAdding(ProfileListViewNames(text), "Arrived"); });
    click(form->c.Img_Link);
    openProfiles();
    ASSERT_EQ(ui_test::ShownColumn(form->c.Profile_LstV_Profile1).count("Arrived"), 1);
    const QString file = exportAs("after-rebuild");
    ASSERT_TRUE(QFile::exists(file)) << "Export did nothing: the chosen row was lost";
    QFile exported(file);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromLatin1(exported.readAll()).contains("Named"));
}

TEST_F(ProfileTransferTest, ExportKeepsAChosenCfgNameAndAppendsOtherwise)
{
    storeProfile(KeyedProfile("Named", 1, 0));
    selectRow("Named");
    exportAs("backup");
    EXPECT_TRUE(QFile::exists(files.filePath("backup.cfg")));
    // ".cfg" in the middle of the name counts as present, so nothing is appended.
    exportAs("my.cfg.old");
    EXPECT_TRUE(QFile::exists(files.filePath("my.cfg.old")));
    EXPECT_FALSE(QFile::exists(files.filePath("my.cfg.old.cfg")));
}

// The save dialog itself: a person picks a file that is there. The export asks nothing
// and keeps the file's other content.
TEST_F(ProfileTransferTest, ExportOverAFileThatIsThereAsksNothingAndKeepsItsOtherContent)
{
    storeProfile(KeyedProfile("Named", 1, 0));
    selectRow("Named");
    const QString path = writeFile("kept.cfg", "[Notes]\nwho=me\n");
    SetFileNameFunction({});
    QStringList asked;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&asked] {
        // A question fails the test already; Yes only lets the test end.
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            asked << box->text();
            EXPECT_TRUE(ui_test::Click(box->button(QMessageBox::Yes)));
        }
    });
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(WaitFor([] { return qobject_cast<QFileDialog *>(QApplication::activeModalWidget()); }));
        answerer.start(20);
        EXPECT_TRUE(ui_test::Press(Qt::Key_A, Qt::ControlModifier));
        EXPECT_TRUE(ui_test::Type(path));
        EXPECT_TRUE(ui_test::Press(Qt::Key_Return));
    });
    click(form->c.ProfileSet_ExportBtn);
    answerer.stop();
    EXPECT_TRUE(asked.isEmpty()) << asked.join(" | ").toStdString();
    EXPECT_EQ(KeyText(path, 1).size(), 18) << "the profile is in the file";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("who=me"));
}

// DNS servers are set with DHCP too when joining: the page says so.
TEST_F(ProfileTransferTest, ADhcpProfileWithDnsServersNamesThemOnThePage)
{
    const char *const cases[][2] = {{"10.0.0.1,0.0.0.0", "TCP/IP: DHCP, DNS 10.0.0.1"},
                                    {"0.0.0.0,0.0.0.0", "TCP/IP: DHCP"}};
    for (const auto &[servers, shown] : cases) {
        const QString path = writeFile("lease.cfg", QString("[BASIC]\nProfileName=Lease\nSetIP=1\n"
                                                            "[WLAN_Ip_Address_Info]\nblDhcpEnabled=1\ncDnsServer=%1\n")
                                                        .arg(servers));
        importFrom(path);
        selectRow("Lease");
        EXPECT_EQ(label("Profile_Lbl_TcpIp"), shown);
    }
}

TEST_F(ProfileTransferTest, ImportsAFileEncipheredByAnIndependentRc4)
{
    // Key texts from an independent RC4 with the default profile-file key.
    const QString path = writeFile("Vectors.cfg", "[BASIC]\nProfileName=Vectors\n"
                                                  "[WLAN_Wep_Info]\nEncryptionLevel=1\nWepKeyToUse=0\n"
                                                  "WepKey1=010203007DF4896CB1\n"
                                                  "[WLAN_Ip_Address_Info]\nblDhcpEnabled=1\n");
    importFrom(path);
    ASSERT_TRUE(messages.empty()) << messages.front().text.toStdString();
    const WLAN_Profile_Ex stored = readStoredProfile("Vectors");
    // The five key bytes come from the last five bytes of the 18-digit text. The array is compared
    // in full, so the bytes after the fifth must be zero.
    const uint8_t expected[WLAN_WEP_KEY_MAX] = {0x00, 0x01, 0x0A, 0x0F, 0x10};
    EXPECT_EQ(std::memcmp(stored.Profile.Wep.WepKey1, expected, sizeof expected), 0);
    // Without a WLAN_Info section: infrastructure, channel 6, rate index 4.
    EXPECT_EQ(+stored.Profile.Config.OperatingModeID, WLAN_MODE_INFRASTRUCTURE);
    // The unary plus makes an int of the byte, so a failure prints a number and not a character.
    EXPECT_EQ(+stored.Profile.Config.Channel, 6);
    EXPECT_EQ(+stored.Profile.Config.RateIndex, 4);
    EXPECT_NE(storedProfileList().find("\"Vectors\""), std::string::npos);
    EXPECT_EQ(selectedProfileRow(), "Vectors");
}

TEST_F(ProfileTransferTest, RefusedFilesLeaveTheStoreUnchanged)
{
    const struct {
        const char *content;
        const char *named; // a text the message must hold
    } cases[] = {
        {"[BASIC]\nProfileName=Bad1\n[WLAN_Info]\nChannel=six\n[WLAN_Ip_Address_Info]\nblDhcpEnabled=1\n", "Channel"},
        {"[BASIC]\nProfileName=Bad2\n[WLAN_Ip_Address_Info]\ncIpAddress=1.2.3.4\n", "blDhcpEnabled"},
        {"[BASIC]\nProfileName=Bad3\n[WLAN_Wep_Info]\nEncryptionLevel=1\nWepKey1=010203C07DF4896CB1\n"
         "[WLAN_Ip_Address_Info]\nblDhcpEnabled=1\n",
         "WepKey1"},
        {"[BASIC]\nProfileName=Bad\"4\n[WLAN_Ip_Address_Info]\nblDhcpEnabled=1\n", "Bad\"4"},
        // A level-2 profile with keys of level-1 length, and a level past 3.
        {"[BASIC]\nProfileName=Bad5\n[WLAN_Wep_Info]\nEncryptionLevel=2\nWepKey1=010203007DF4896CB1\n"
         "[WLAN_Ip_Address_Info]\nblDhcpEnabled=1\n",
         "\"WepKey1\""},
        {"[BASIC]\nProfileName=Bad6\n[WLAN_Wep_Info]\nEncryptionLevel=7\n[WLAN_Ip_Address_Info]\nblDhcpEnabled=1\n",
         "\"EncryptionLevel\""},
    };
    // The list is compared as one text, so an added, lost or reordered name shows. It holds names,
    // not the contents of the profiles.
    const std::string listBefore = storedProfileList();
    int index = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.content);
        // Emptied for each file, so the count of one below belongs to this import alone.
        messages.clear();
        const QString path = writeFile(QString("bad%1.cfg").arg(++index), c.content);
        importFrom(path);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].text.contains(c.named)) << messages[0].text.toStdString();
        EXPECT_EQ(storedProfileList(), listBefore);
    }
}

// The file says "default" and the store "Default": names that differ only in case are one profile,
// and the question shows the stored spelling. Both network names have 5 bytes, so comparing 5
// bytes tells which record is stored.
TEST_F(ProfileTransferTest, ImportOverAStoredNameAsksFirst)
{
    const WLAN_Profile_Ex stored = KeyedProfile("Default", 1, 0x20);
    storeProfile(stored);
    const QString path = writeFile("lower.cfg", "[BASIC]\nProfileName=default\n[WLAN_Info]\nSSID=other\nSSID_length=5\n"
                                                "[WLAN_Ip_Address_Info]\nblDhcpEnabled=1\n");
    const std::string listBefore = storedProfileList();
    answerYes = false;
    importFrom(path);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0],
              "A profile named \"Default\" already exists. Do you want to replace it with the imported one?");
    EXPECT_EQ(std::string(readStoredProfile("Default").Profile.cProfileName), "Default");
    EXPECT_EQ(std::memcmp(readStoredProfile("Default").Profile.Config.SSID, "keyed", 5), 0) << "No stores nothing";
    EXPECT_EQ(storedProfileList(), listBefore);

    answerYes = true;
    importFrom(path);
    EXPECT_EQ(std::memcmp(readStoredProfile("Default").Profile.Config.SSID, "other", 5), 0);
    EXPECT_EQ(storedProfileList(), listBefore) << "one name for the one profile";
}

} // namespace
} // namespace wizard_test
