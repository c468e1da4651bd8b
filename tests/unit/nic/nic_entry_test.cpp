// The card list entry in both families' layouts, without a daemon.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "nic_entry.h"

namespace {

using kelvanic::Family;
namespace proto = wlandrv::proto;

// Text goes in through putText, and enabled is stored as 1 or 0.
proto::CardInfo card(const std::string &deviceName, bool enabled)
{
    proto::CardInfo info{};
    proto::putText(info.deviceName, deviceName);
    proto::putText(info.description, "Dual-band wireless adapter");
    info.enabled = enabled ? 1 : 0;
    info.present = 1;
    return info;
}

const uint8_t *bytes(const NicEntry &entry) { return reinterpret_cast<const uint8_t *>(&entry); }

// Reads the flag by its byte offset instead of its member name, so a shift in the layout would be
// noticed. The copy avoids reading an int through a byte pointer.
int32_t enabledAt520(const NicEntry &entry)
{
    int32_t value;
    std::memcpy(&value, bytes(entry) + 520, sizeof value);
    return value;
}

TEST(NicEntry, NtFamilyNamesTheCardByItsDeviceNameAt260)
{
    const std::string device = "{7A1C40B2-3E55-4F0D-9C61-2B8E0F4AD013}";
    NicEntry entry;
    // The entry starts uninitialised, so everything checked below has to come from fillEntry. In
    // this family the text at 260 is the device name itself, with no prefix.
    kelvanic::fillEntry(&entry, card(device, true), Family::Nt);
    EXPECT_STREQ(reinterpret_cast<const char *>(bytes(entry) + 260), device.c_str());
    EXPECT_STREQ(entry.cDescription, "Dual-band wireless adapter");
    EXPECT_EQ(enabledAt520(entry), 1);
    EXPECT_EQ(kelvanic::deviceNameOf(entry, Family::Nt), device);
}

TEST(NicEntry, Win9xFamilyPutsTheDeviceNamesFirstFourBytesAt264)
{
    const std::string device = "0003";
    NicEntry entry;
    kelvanic::fillEntry(&entry, card(device, false), Family::Win9x);
    // The name text starts at 260 with the four characters "Net\", which puts the device name at
    // 260 + 4 = 264. Its four bytes are compared without a terminator, as a caller that takes a
    // fixed-size key would read them.
    EXPECT_EQ(std::memcmp(bytes(entry) + NIC_ENTRY_KEY_OFFSET, device.data(), NIC_ENTRY_KEY_SIZE), 0);
    EXPECT_STREQ(entry.cName, "Net\\0003");
    EXPECT_EQ(enabledAt520(entry), 0);
    EXPECT_EQ(kelvanic::deviceNameOf(entry, Family::Win9x), device);
}

TEST(NicEntry, LongNamesAreCutAndTerminatedInsideTheirFields)
{
    NicEntry entry;
    proto::CardInfo info = card(std::string(400, 'n'), true);
    // The copy has to stop at the end of the source field, since no zero marks the end of the
    // text.
    std::memset(info.description, 'd', sizeof info.description); // no terminator
    kelvanic::fillEntry(&entry, info, Family::Win9x);
    // One less than the field size means two things at once: the text fills the field, and its
    // last byte is the terminator.
    EXPECT_EQ(strnlen(entry.cName, sizeof entry.cName), sizeof entry.cName - 1);
    EXPECT_EQ(strnlen(entry.cDescription, sizeof entry.cDescription), sizeof entry.cDescription - 1);
    EXPECT_EQ(enabledAt520(entry), 1);
    // The four values combined by OR are zero only if each one is.
    EXPECT_EQ(entry.Reserved[0] | entry.Reserved[1] | entry.Reserved[2] | entry.Reserved[3], 0);
}

TEST(NicEntry, NameTextsThatNameNoCardGiveNoDeviceName)
{
    struct Case {
        const char *text;
        Family family;
        const char *deviceName;
    } cases[] = {
        {"", Family::Nt, ""},
        {"", Family::Win9x, ""},
        {"0003", Family::Win9x, ""}, // a 9x name without its class prefix
        {"Net\\", Family::Win9x, ""},
        {"Net\\0003", Family::Nt, "Net\\0003"}, // NT takes the text as it is
        {"Net\\0003", Family::Win9x, "0003"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(kelvanic::deviceNameOf(c.text, NIC_TEXT_LEN, c.family), c.deviceName) << c.text;
}

TEST(NicEntry, AnUnterminatedNameIsReadOnlyToTheFieldsEnd)
{
    // The eight characters of "Net\0003" fill the array exactly, leaving no room for a zero;
    // reading has to stop at the size passed in.
    char field[8];
    std::memcpy(field, "Net\\0003", sizeof field);
    EXPECT_EQ(kelvanic::deviceNameOf(field, sizeof field, Family::Win9x), "0003");
}

TEST(NicEntry, FamilyFollowsTheEmulatedWindows)
{
    struct Case {
        const char *windows;
        Family family;
    } cases[] = {{"xp", Family::Nt},    {"2000", Family::Nt},  {"nt4", Family::Nt},
                 {"95", Family::Win9x}, {"98", Family::Win9x}, {"me", Family::Win9x}};
    for (const Case &c : cases) {
        // The variable is changed within one process, so the family has to be read anew on each
        // call and not remembered from the first.
        setenv("WLAN_WINDOWS", c.windows, 1);
        EXPECT_EQ(kelvanic::currentFamily(), c.family) << c.windows;
    }
    // Removed again so that tests run later in this process do not inherit the last value.
    unsetenv("WLAN_WINDOWS");
}

} // namespace

// Has C linkage, so the size it returns is the one seen by C code that includes the header.
extern "C" int nic_header_c_entry_size(void);

namespace {

// 528 is two text fields of 260 bytes, the four-byte flag at 520 and four reserved bytes. A
// different size in either language would shift every entry after the first in a caller's array.
TEST(NicEntry, CAndCxxAgreeOnTheEntrySize) { EXPECT_EQ(nic_header_c_entry_size(), 528); }

} // namespace
