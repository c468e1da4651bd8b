#include "library_fixture.h"

#include <cstdlib>

#include "emulated_windows.h"

namespace testdouble {

namespace {

// Kept at file level because the tick source is a plain function without a context argument; SetUp
// resets both values for each test.
uint32_t g_tick = 0;
uint32_t g_tickStep = 0;

uint32_t FakeTick()
{
    // The step is added before the value is returned: at tick 1000 with step 100, the first read
    // gives 1100.
    g_tick += g_tickStep;
    return g_tick;
}

bool ChecksPresenceOnDynData(const std::string &family)
{
    return family == "95" || family == "98" || family == "me" || family == "nt4";
}

std::filesystem::path TestDirectory()
{
    const char *state = std::getenv("XDG_STATE_HOME");
    const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // Parameterized tests have slashes in their names. "Cases/Bands" becomes "Cases_Bands", so
    // each test still gets a single directory.
    for (char &c : name)
        if (c == '/')
            c = '_';
    return std::filesystem::path(state ? state : "/tmp") / "taminab-unit" / name;
}

} // namespace

std::string ClassBaseKey(const std::string &family)
{
    if (family == "95" || family == "98" || family == "me")
        return "System\\CurrentControlSet\\Services\\Class\\Net";
    if (family == "nt4")
        return "Software\\Microsoft\\Windows NT\\CurrentVersion\\NetworkCards";
    return "System\\CurrentControlSet\\Control\\Class\\{4D36E972-E325-11CE-BFC1-08002BE10318}";
}

void LibraryTest::SetUp()
{
    dir_ = TestDirectory();
    // Clears what an interrupted earlier run may have left behind.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "windows");
    setenv("WLAN_REGISTRY", (dir_ / "registry.db").c_str(), 1);
    setenv("windir", (dir_ / "windows").c_str(), 1);
    wlanreg::Store::resetProcess();
    useWindows("xp");
    g_tick = 1000;
    g_tickStep = 0;
    win32::SetTickSource(FakeTick);
    // Closing comes before the reset, so that an adapter still open is closed while the double
    // still has its state.
    WLAN_Close_Adapter();
    drv.reset();
}

void LibraryTest::TearDown()
{
    WLAN_Close_Adapter();
    EXPECT_EQ(drv.openHandleCount(), 0u) << "the library left a handle open";
    win32::SetTickSource(nullptr);
    wlanreg::Store::resetProcess();
    std::filesystem::remove_all(dir_);
}

void LibraryTest::useWindows(const std::string &family)
{
    // The helpers read family_ and the library reads the environment variable, so both have to
    // change together.
    family_ = family;
    setenv("WLAN_WINDOWS", family.c_str(), 1);
}

void LibraryTest::setText(wlanreg::Root root, const std::string &key, const std::string &name, const std::string &text)
{
    // ASSERT returns from this function alone; a caller such as installAdapter carries on after a
    // failure.
    ASSERT_EQ(registry().createKey(root, key), wlanreg::ERROR_SUCCESS);
    ASSERT_EQ(registry().setValue(root, key, name, wlanreg::REG_SZ, text.data(), text.size()), wlanreg::ERROR_SUCCESS);
}

std::string LibraryTest::installAdapter(const std::string &subkey, const std::string &matchingId)
{
    std::string key = ClassBaseKey(family_) + "\\" + subkey;
    setText(wlanreg::Root::LocalMachine, key, "MapRegisters", "64");
    setText(wlanreg::Root::LocalMachine, key, "NetBand", "15");
    setText(wlanreg::Root::LocalMachine, key, "MatchingDeviceId", matchingId);
    if (ChecksPresenceOnDynData(family_)) {
        const std::string entry = std::string(kDynEnumKey) + "\\C" + subkey;
        setText(wlanreg::Root::DynData, entry, "HardWareKey", matchingId + "\\4&1B2C3D&0&60");
        const uint32_t noProblem = 0;
        registry().setValue(wlanreg::Root::DynData, entry, "Problem", wlanreg::REG_BINARY, &noProblem, 4);
    }
    return key;
}

std::string LibraryTest::openNameOf(const std::string &deviceName) const
{
    const bool nt = family_ == "nt4" || family_ == "2000" || family_ == "xp";
    return nt ? "\\Device\\" + deviceName : deviceName;
}

void LibraryTest::insertCard(const std::string &deviceName)
{
    drv.insertCard(openNameOf(deviceName));
    drv.answerU32(0xFF00001C, 1);
}

WLAN_Device LibraryTest::openAdapter(const std::string &matchingId)
{
    installAdapter("0001", matchingId);
    insertCard("0001");
    WLAN_Device device{};
    // ASSERT cannot be used in a function that returns a value, so a failed open is recorded and
    // the test goes on.
    EXPECT_EQ(WLAN_Open_Adapter(&device), 1);
    drv.clearLog();
    return device;
}

void LibraryTest::setTick(uint32_t tick) { g_tick = tick; }

void LibraryTest::setTickStep(uint32_t step) { g_tickStep = step; }

} // namespace testdouble
