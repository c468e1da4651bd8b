// Binding the adapter and NIC libraries by name.
#include <gtest/gtest.h>

#include "adapter/adapter_library.h"
#include "monitor_fixture.h"
#include "tcpip/nic_library.h"

namespace {

using monitor::AdapterLibrary;
using monitor_test::MonitorTest;

// Types 0 to 4 and 99 have a library. The other rows probe just outside those values (-1, 5, 98)
// and expect an empty name.
TEST(AdapterLibraryFile, DeviceTypeTable)
{
    const std::pair<int, const char *> table[] = {
        {0, "libvexalin.so"},
        {1, "liborlo.so"},
        {2, "libtamin.so"},
        {3, "libtaminab.so"},
        {4, "libbrevoc.so"},
        {99, "librbivand.so"},
        {5, ""},
        {-1, ""},
        {98, ""},
    };
    for (const auto &[type, file] : table)
        EXPECT_EQ(monitor::AdapterLibraryFile(type), file) << type;
}

TEST(AdapterLibrary, BindsTheEntryPointsFromTheFirstFolderThatHasTheFile)
{
    // The first folder does not exist, so binding succeeds only if the search goes on to the
    // second.
    AdapterLibrary library({"/nonexistent", MONITOR_FAKES_DIR});
    ASSERT_TRUE(library.BindAdapterLibrary(3));
    const monitor::AdapterEntryPoints &e = library.entry();
// MONITOR_ADAPTER_ENTRY_POINTS applies this macro to every name in its list, so a name added there
// is checked here without a change to the test.
#define EXPECT_BOUND(name) EXPECT_NE(e.name, nullptr) << #name;
    MONITOR_ADAPTER_ENTRY_POINTS(EXPECT_BOUND)
#undef EXPECT_BOUND
    EXPECT_EQ(e.WLAN_Get_Link_Speed(), 540);
}

TEST(AdapterLibrary, AnExtensionTheLibraryLacksStaysEmptyAndTheBindingHolds)
{
    AdapterLibrary fake({MONITOR_FAKES_DIR});
    ASSERT_TRUE(fake.BindAdapterLibrary(3));
    EXPECT_EQ(fake.entry().WLAN_Get_Join_Reason, nullptr);
    EXPECT_NE(fake.entry().WLAN_Get_Info, nullptr);
}

TEST(AdapterLibrary, FailsWithoutAFileForTheTypeOrALoadableLibrary)
{
    AdapterLibrary library({MONITOR_FAKES_DIR});
    EXPECT_FALSE(library.BindAdapterLibrary(2)); // libtamin.so is not there
    EXPECT_FALSE(library.BindAdapterLibrary(7)); // no file for the type
    // Type 3 does have a file name; here it is the folder that lacks the file, and the table must
    // stay unbound with null pointers.
    AdapterLibrary nowhere({"/nonexistent"});
    EXPECT_FALSE(nowhere.BindAdapterLibrary(3));
    EXPECT_FALSE(nowhere.bound());
    EXPECT_EQ(nowhere.entry().WLAN_Close_Adapter, nullptr);
}

TEST(AdapterLibrary, AMissingExportIsABindingFailure)
{
    AdapterLibrary library({MONITOR_FAKES_DIR "/partial"});
    EXPECT_FALSE(library.BindAdapterLibrary(3));
    EXPECT_FALSE(library.bound());
    EXPECT_EQ(library.entry().WLAN_Close_Adapter, nullptr);
}

using NicBinding = MonitorTest; // records the message boxes

TEST_F(NicBinding, LibraryOfTheFamilyOrItsExactMessage)
{
    struct Case {
        int winVersion;
        const char *message;
    };
    // Versions 4 to 6 use libkelvanic.so, while 0, 1 and 3 use libkelvanic9x.so.
    const Case cases[] = {{6, "Can't Load libkelvanic.so"},   {5, "Can't Load libkelvanic.so"},
                          {4, "Can't Load libkelvanic.so"},   {1, "Can't Load libkelvanic9x.so"},
                          {3, "Can't Load libkelvanic9x.so"}, {0, "Can't Load libkelvanic9x.so"}};
    for (const Case &c : cases) {
        monitor::NicLibrary present({MONITOR_FAKES_DIR});
        EXPECT_TRUE(present.BindNicLibrary(c.winVersion));
        EXPECT_NE(present.entry().NIC_CloseDeviceMgr, nullptr);
        EXPECT_EQ(present.entry().NIC_SetIpInfo, nullptr); // a missing name stays empty
        // Cleared so that the single message counted below comes from the failed binding alone.
        messages.clear();
        monitor::NicLibrary absent({"/nonexistent"});
        EXPECT_FALSE(absent.BindNicLibrary(c.winVersion));
        ASSERT_EQ(messages.size(), 1u) << c.winVersion;
        EXPECT_EQ(messages[0].text, c.message);
        EXPECT_EQ(messages[0].caption, "Load dll error");
    }
}

TEST_F(NicBinding, MissingLibraryEndsTheMonitorInItsConstructor)
{
    // SetUp has linked both NIC libraries into the program folder, so the file must go before
    // startForm, whose constructor does the binding.
    removeFile("libkelvanic.so");
    auto form = startForm();
    EXPECT_TRUE(form->terminating());
    EXPECT_TRUE(form->state.closing);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Can't Load libkelvanic.so");
    EXPECT_FALSE(form->tray.added());
}

TEST_F(NicBinding, NineXFamilyLoadsItsOwnLibrary)
{
    // SetUp unsets this variable, so it is set after SetUp and before the form reads it.
    qputenv("WLAN_WINDOWS", "98");
    // With the other family's library gone, a start without messages shows that only
    // libkelvanic9x.so was needed.
    removeFile("libkelvanic.so");
    auto form = startForm();
    EXPECT_FALSE(form->terminating());
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(form->state.winVersion, 2);
}

} // namespace
