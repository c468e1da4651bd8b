// WLAN_Get_Version_Info: from the driver file's version resource, else from the driver.
#include <cstring>

#include "driver_script.h"
#include "library_fixture.h"
#include "version_resource.h"

namespace testdouble {
namespace {

// Expected driver fields, already narrowed: parts of 8 bits and a build of 16, so a case holds
// what is left after wrapping (300 becomes 44).
struct Parts {
    uint8_t major, minor, release;
    uint16_t build;
};

// Each test places or withholds a driver file, calls the library and compares all eight version
// fields. The helpers leave the request log empty, so a test can tell whether the version came
// from the file or from a driver query.
class VersionTest : public LibraryTest {
protected:
    // Installs the driver file the way the family finds it and opens the adapter.
    void installDriverFile(const std::string &family, const win32::VersionResource &resource)
    {
        useWindows(family);
        const std::string key = installAdapter("0001");
        std::filesystem::path file;
        // On these families the adapter key itself names the driver, in DeviceVxDs, and the file
        // sits in windows/system. On the others the Ndi subkey names a service, and that service's
        // ImagePath gives the file relative to the Windows directory. The path built here must
        // agree with the registry text, or the library would not find the file.
        if (family == "95" || family == "98" || family == "me") {
            setText(wlanreg::Root::LocalMachine, key, "DeviceVxDs", "wlsim.vxd");
            file = dir_ / "windows" / "system" / "wlsim.vxd";
        } else {
            setText(wlanreg::Root::LocalMachine, key + "\\Ndi", "Service", "wlsim");
            setText(wlanreg::Root::LocalMachine, "System\\CurrentControlSet\\Services\\wlsim", "ImagePath",
                    "system32\\DRIVERS\\wlsim.sys");
            file = dir_ / "windows" / "system32" / "DRIVERS" / "wlsim.sys";
        }
        std::filesystem::create_directories(file.parent_path());
        ASSERT_TRUE(win32::WriteVersionResource(file.string(), resource));
        insertCard("0001");
        WLAN_Device device{};
        ASSERT_EQ(WLAN_Open_Adapter(&device), 1);
        // Drops whatever opening the adapter logged, so later checks see only the requests of the
        // call under test. Scripted answers and inserted cards stay.
        drv.clearLog();
    }

    static win32::VersionResource resourceWith(const std::string &fileVersion, uint16_t language = 0x0409,
                                               uint16_t codePage = 0x04B0)
    {
        win32::VersionResource r;
        r.language = language;
        r.codePage = codePage;
        // Eight hex digits and the terminating zero: 0x0409 and 0x04B0 give "040904B0".
        char block[9];
        std::snprintf(block, sizeof block, "%04X%04X", language, codePage);
        // A decoy ahead of the real entry: a lookup that took the first string or the wrong name
        // would report 9.9.9.9.
        r.strings.push_back({block, "ProductVersion", "9.9.9.9"});
        r.strings.push_back({block, "FileVersion", fileVersion});
        return r;
    }

    static void expectParts(const WLAN_Version &v, const Parts &p, const std::string &what)
    {
        EXPECT_EQ(v.DriverMajor, p.major) << what;
        EXPECT_EQ(v.DriverMinor, p.minor) << what;
        EXPECT_EQ(v.DriverRelease, p.release) << what;
        // The unary plus hands EXPECT_EQ a promoted copy, where it would otherwise bind a
        // reference to the field itself.
        EXPECT_EQ(+v.DriverBuild, p.build) << what;
        // The library's own version is expected whatever the driver part gave, even after a failed
        // query.
        EXPECT_EQ(+v.LibraryMajor, 1) << what;
        EXPECT_EQ(+v.LibraryMinor, 0) << what;
        EXPECT_EQ(+v.LibraryRelease, 0) << what;
        EXPECT_EQ(+v.LibraryBuild, 789) << what;
    }
};

struct FileCase {
    const char *family;
    const char *text;
    Parts parts;
};

TEST_F(VersionTest, FileVersionTextGivesTheDriverParts)
{
    // Parts wrap to their field's width: 300 - 256 = 44 and 70000 - 65536 = 4464. A part that does
    // not start with a digit ("x", "a5") counts as 0, a leading space and trailing text are
    // skipped, missing parts are 0 and a fifth part is ignored.
    const FileCase cases[] = {
        {"xp", "2.3.0.26", {2, 3, 0, 26}},         {"2000", "5.1", {5, 1, 0, 0}}, {"nt4", "1.2.3.4.5", {1, 2, 3, 4}},
        {"98", "300.2.x.70000", {44, 2, 0, 4464}}, {"me", "", {0, 0, 0, 0}},      {"95", "7.8.9", {7, 8, 9, 0}},
        {"xp", " 4.a5.6.7 beta", {4, 0, 6, 7}},
    };
    for (const FileCase &c : cases) {
        // Removes the previous round's registry entries, so that a driver named for one family
        // cannot be found while testing the next.
        registry().deleteKey(wlanreg::Root::LocalMachine, "System");
        registry().deleteKey(wlanreg::Root::LocalMachine, "Software");
        installDriverFile(c.family, resourceWith(c.text));
        WLAN_Version v;
        // A field the library failed to write would keep 0xEE and fail the comparison, including
        // those expected to be 0.
        std::memset(&v, 0xEE, sizeof v);
        WLAN_Get_Version_Info(&v);
        expectParts(v, c.parts, std::string(c.family) + " " + c.text);
        EXPECT_TRUE(drv.requests().empty()) << "the driver is not asked when the file exists";
    }
}

TEST_F(VersionTest, SubBlockNameComesFromTheTranslationAsFourHexDigitsEach)
{
    installDriverFile("xp", resourceWith("3.4.5.6", 0x0407, 0x04E4));
    WLAN_Version v{};
    WLAN_Get_Version_Info(&v);
    expectParts(v, {3, 4, 5, 6}, "0407/04E4");

    // A file whose string table does not match its translation has no version text.
    win32::VersionResource mismatched = resourceWith("3.4.5.6", 0x0407, 0x04E4);
    mismatched.language = 0x0409;
    installDriverFile("xp", mismatched);
    WLAN_Get_Version_Info(&v);
    expectParts(v, {0, 0, 0, 0}, "no matching table");
    EXPECT_TRUE(drv.requests().empty());
}

TEST_F(VersionTest, WithoutTheFileTheDriverIsAsked)
{
    openAdapter();
    // The answer holds one byte per part from the top: 0x02030A1B is 2, 3, 0x0A = 10, 0x1B = 27.
    // The second case shows that a top byte of 0xFF reads as 255, not as a negative number.
    const std::pair<uint32_t, Parts> cases[] = {{0x02030A1B, {2, 3, 10, 27}}, {0xFF000001, {255, 0, 0, 1}}};
    for (const auto &[answer, parts] : cases) {
        drv.answerU32(kOidDriverVersion, answer);
        drv.clearLog();
        WLAN_Version v{};
        EXPECT_EQ(WLAN_Get_Version_Info(&v), 1);
        expectParts(v, parts, "driver");
        ASSERT_EQ(drv.requests().size(), 1u);
        EXPECT_EQ(drv.requests()[0].type, 0);
        EXPECT_EQ(drv.requests()[0].length, 4u);
    }
    drv.answer(kOidDriverVersion, Answer{{}, -1, true});
    WLAN_Version v{};
    EXPECT_EQ(WLAN_Get_Version_Info(&v), 0);
    expectParts(v, {0, 0, 0, 0}, "failed query");
    EXPECT_EQ(WLAN_Get_Version_Info(nullptr), 0);
}

TEST_F(VersionTest, SetConfigJudgesTheBssidByTheFileVersion)
{
    // The two versions lie on either side of the limit. Release decides before build, so 26 with
    // build 99 is still below 27 with build 0.
    const std::pair<const char *, bool> cases[] = {{"2.3.27.0", true}, {"2.3.26.99", false}};
    for (const auto &[text, sent] : cases) {
        installDriverFile("xp", resourceWith(text));
        WLAN_Info c{};
        c.OperatingModeID = WLAN_MODE_INFRASTRUCTURE;
        c.Channel = 36;
        c.BSSID[0] = 0x02;
        // The last byte differs between the rounds, but the first byte keeps the address nonzero
        // in both, so an all-zero address cannot be the reason for leaving it out.
        c.BSSID[5] = static_cast<uint8_t>(sent);
        WLAN_Set_Config(&c);
        // When sent, the BSSID goes after the turbo set and before the SSID, which stays last.
        std::vector<uint32_t> expected{kOidDisassociate, kOidInfrastructure, kOidTurbo};
        if (sent)
            expected.push_back(kOidBssid);
        expected.push_back(kOidSsid);
        EXPECT_EQ(drv.requestOids(), expected) << text;
    }
}

} // namespace
} // namespace testdouble
