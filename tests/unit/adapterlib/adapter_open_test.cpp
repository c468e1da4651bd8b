// Adapter search, WLAN_Open_Adapter, HardwareVariant and the request path.
#include <cstring>

#include "library_fixture.h"

namespace testdouble {
namespace {

constexpr uint32_t kProbeOid = 0xFF00001C;
constexpr uint32_t kLinkSpeedOid = 0x00010107;

struct FamilyCase {
    const char *family;
    const char *openName; // of device "0001"
    friend void PrintTo(const FamilyCase &c, std::ostream *os) { *os << c.family; }
};

class OpenPerFamily : public LibraryTest, public ::testing::WithParamInterface<FamilyCase> {};

TEST_P(OpenPerFamily, FindsTheAdapterBelowTheFamilysClassKeyAndFillsTheDevice)
{
    useWindows(GetParam().family);
    const std::string key = installAdapter("0001");
    RegistryInfo info{0, "Dual-band adapter", "second text", "0001"};
    drv.setRegistryInfo("0001", info);
    insertCard("0001");

    WLAN_Device device;
    std::memset(&device, 0xAB, sizeof device);
    ASSERT_EQ(WLAN_Open_Adapter(&device), 1);

    EXPECT_STREQ(device.cDescription, "Dual-band adapter");
    EXPECT_STREQ(device.cAdapterInfo, "second text");
    EXPECT_STREQ(device.cDeviceName, "0001");
    EXPECT_STREQ(device.cRegistryPath, key.c_str());
    EXPECT_STREQ(device.cMatchingDeviceId, kDefaultMatchingId);
    EXPECT_EQ(device.SettingsKind, 2);
    EXPECT_EQ(device.HardwareVariant, 4);
    EXPECT_EQ(device.Reserved1, 0xAB) << "the reserved byte is not written";
    EXPECT_EQ(drv.openCalls().back(), GetParam().openName);
    ASSERT_FALSE(drv.requests().empty());
    EXPECT_EQ(drv.requests().back().oid, kProbeOid);
    EXPECT_EQ(drv.requests().back().type, 0);
    EXPECT_EQ(drv.requests().back().length, 4u);
    EXPECT_EQ(drv.openHandleCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Families, OpenPerFamily,
                         ::testing::Values(FamilyCase{"95", "0001"}, FamilyCase{"98", "0001"}, FamilyCase{"me", "0001"},
                                           FamilyCase{"nt4", "\\Device\\0001"}, FamilyCase{"2000", "\\Device\\0001"},
                                           FamilyCase{"xp", "\\Device\\0001"}),
                         [](const auto &info) { return std::string("win") + info.param.family; });

TEST_F(LibraryTest, SkipsCandidatesUntilOneHasSettingsIsOpenAndAnswersTheProbe)
{
    const std::string base = ClassBaseKey(family());
    setText(wlanreg::Root::LocalMachine, base + "\\0000", "MapRegisters", "64"); // no NetBand
    installAdapter("0001");                                                      // its card fails the probe
    installAdapter("0002");                                                      // no card: the open fails
    installAdapter("0003");
    installAdapter("0004");
    for (const char *card : {"0000", "0001", "0003", "0004"})
        insertCard(card);
    drv.failNextRequests(1);

    WLAN_Device device{};
    ASSERT_EQ(WLAN_Open_Adapter(&device), 1);
    EXPECT_STREQ(device.cRegistryPath, (base + "\\0003").c_str());
    EXPECT_EQ(drv.registryInfoCalls(), (std::vector<std::string>{"0000", "0001", "0002", "0003"}));
    EXPECT_EQ(drv.openCalls(), (std::vector<std::string>{"\\Device\\0001", "\\Device\\0002", "\\Device\\0003"}));
    EXPECT_EQ(drv.openHandleCount(), 1u);
}

TEST_F(LibraryTest, ProbeNeedsExactlyFourBytes)
{
    installAdapter("0001");
    insertCard("0001");
    for (int64_t written : {0, 2, 3, 8}) {
        drv.answer(kProbeOid, Answer{U32Bytes(1), written});
        WLAN_Device device{};
        EXPECT_EQ(WLAN_Open_Adapter(&device), 0) << written << " bytes";
        EXPECT_EQ(drv.openHandleCount(), 0u) << "a rejected card keeps no handle";
    }
    drv.answer(kProbeOid, Answer{U32Bytes(1), 4});
    WLAN_Device device{};
    EXPECT_EQ(WLAN_Open_Adapter(&device), 1);
}

TEST_F(LibraryTest, CandidateWithoutMapRegistersOrNetBandIsSkippedEvenWhenItIsTheCard)
{
    for (const char *missing : {"MapRegisters", "NetBand"}) {
        const std::string key = installAdapter("0001");
        ASSERT_EQ(registry().deleteValue(wlanreg::Root::LocalMachine, key, missing), wlanreg::ERROR_SUCCESS);
        insertCard("0001");
        WLAN_Device device{};
        EXPECT_EQ(WLAN_Open_Adapter(&device), 0) << missing;
        EXPECT_TRUE(drv.openCalls().empty()) << missing;
    }
}

TEST_F(LibraryTest, SubkeyNameOfSixteenCharactersEndsTheEnumeration)
{
    installAdapter("000000000000000A"); // 16 characters, sorts first
    installAdapter("0001");
    insertCard("0001");
    WLAN_Device device{};
    EXPECT_EQ(WLAN_Open_Adapter(&device), 0);
    EXPECT_TRUE(drv.registryInfoCalls().empty());

    registry().deleteKey(wlanreg::Root::LocalMachine, ClassBaseKey(family()) + "\\000000000000000A");
    installAdapter("00000000000000A"); // 15 characters: enumeration goes on past it
    EXPECT_EQ(WLAN_Open_Adapter(&device), 1);
    EXPECT_EQ(drv.registryInfoCalls(), (std::vector<std::string>{"00000000000000A", "0001"}));
}

TEST_F(LibraryTest, NonZeroRegistryInfoResultStopsAfterARejectedCandidate)
{
    installAdapter("0000");
    installAdapter("0001");
    insertCard("0001");
    drv.setRegistryInfo("0000", RegistryInfo{2, "", "", "0000"});
    WLAN_Device device{};
    EXPECT_EQ(WLAN_Open_Adapter(&device), 0);
    EXPECT_EQ(drv.registryInfoCalls(), std::vector<std::string>{"0000"});
}

TEST_F(LibraryTest, MissingClassKeyFindsNothingAndZeroesOnlyTheFirstFourBytes)
{
    WLAN_Device device;
    std::memset(&device, 0x5A, sizeof device);
    EXPECT_EQ(WLAN_Open_Adapter(&device), 0);
    const auto *bytes = reinterpret_cast<const uint8_t *>(&device);
    EXPECT_EQ(bytes[0] | bytes[1] | bytes[2] | bytes[3], 0);
    for (size_t i = 4; i < sizeof device; ++i)
        ASSERT_EQ(bytes[i], 0x5A) << "byte " << i;
    EXPECT_TRUE(drv.openCalls().empty());
}

struct PresenceCase {
    const char *family;
    const char *hardwareKeyName; // nullptr: no configuration-manager entry at all
    const char *hardwareKeyData;
    bool problem;
    bool found;
    friend void PrintTo(const PresenceCase &c, std::ostream *os)
    {
        *os << c.family << " " << (c.hardwareKeyName ? c.hardwareKeyName : "(no entry)") << " "
            << (c.hardwareKeyData ? c.hardwareKeyData : "") << (c.problem ? " problem" : "");
    }
};

class Presence : public LibraryTest, public ::testing::WithParamInterface<PresenceCase> {};

TEST_P(Presence, NinexAndNt4NeedTheConfigurationManagerEntry)
{
    const PresenceCase &c = GetParam();
    useWindows(c.family);
    const std::string key = ClassBaseKey(c.family) + "\\0001";
    setText(wlanreg::Root::LocalMachine, key, "MapRegisters", "64");
    setText(wlanreg::Root::LocalMachine, key, "NetBand", "15");
    setText(wlanreg::Root::LocalMachine, key, "MatchingDeviceId", "PCI\\VEN_1A2B&DEV_0012");
    if (c.hardwareKeyName != nullptr) {
        const std::string other = std::string(kDynEnumKey) + "\\A0";
        setText(wlanreg::Root::DynData, other, "HardWareKey", "PCI\\VEN_9999&DEV_0001");
        setText(wlanreg::Root::DynData, other, "Problem", "");
        const std::string entry = std::string(kDynEnumKey) + "\\B0";
        setText(wlanreg::Root::DynData, entry, c.hardwareKeyName, c.hardwareKeyData);
        const uint8_t problem[4] = {static_cast<uint8_t>(c.problem ? 0x16 : 0), 0, 0, 0};
        registry().setValue(wlanreg::Root::DynData, entry, "Problem", wlanreg::REG_BINARY, problem, 4);
    }
    insertCard("0001");
    WLAN_Device device{};
    EXPECT_EQ(WLAN_Open_Adapter(&device), c.found ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Presence,
    ::testing::Values(
        PresenceCase{"98", "HardWareKey", "PCI\\VEN_1A2B&DEV_0012\\3&61AAA01&0&60", false, true},
        PresenceCase{"me", "HARDWAREKEY", "pci\\ven_1a2b&dev_0012", false, true},  // names and data without case
        PresenceCase{"95", "HardWareKeyX", "PCI\\VEN_1A2B&DEV_0012", false, true}, // name compared over 11 characters
        PresenceCase{"nt4", "HardWareKey", "PCI\\VEN_1A2B&DEV_0012", false, true},
        PresenceCase{"98", "HardWareKey", "PCI\\VEN_1A2B&DEV_0012", true, false}, // the device has a problem
        PresenceCase{"98", "HardWareKey", "PCI\\VEN_1A2B&DEV_00", false, false},  // shorter than the id
        PresenceCase{"98", "DeviceKey", "PCI\\VEN_1A2B&DEV_0012", false, false},
        PresenceCase{"98", nullptr, nullptr, false, false}, // no entry: absent
        PresenceCase{"xp", nullptr, nullptr, false, true},  // NT 5 needs no entry
        PresenceCase{"2000", nullptr, nullptr, false, true}));

TEST_F(LibraryTest, PresenceCheckTakesAMissingProblemValueAsNoProblem)
{
    useWindows("98");
    installAdapter("0001");
    registry().deleteValue(wlanreg::Root::DynData, std::string(kDynEnumKey) + "\\C0001", "Problem");
    insertCard("0001");
    WLAN_Device device{};
    EXPECT_EQ(WLAN_Open_Adapter(&device), 1);
}

struct VariantCase {
    const char *matchingId;
    uint8_t variant;
    friend void PrintTo(const VariantCase &c, std::ostream *os) { *os << '"' << c.matchingId << '"'; }
};

class Variant : public LibraryTest, public ::testing::WithParamInterface<VariantCase> {};

TEST_P(Variant, ComesFromTheDevicePartOfTheMatchingDeviceId)
{
    const WLAN_Device device = openAdapter(GetParam().matchingId);
    EXPECT_EQ(device.HardwareVariant, GetParam().variant);
}

INSTANTIATE_TEST_SUITE_P(Cases, Variant,
                         ::testing::Values(VariantCase{"pci\\ven_1a2b&dev_0013", 4},
                                           VariantCase{"PCI\\VEN_1A2B&DEV_0013&SUBSYS_1", 4},
                                           VariantCase{"PCI\\VEN_1A2B&Dev_0012&REV_01", 2},
                                           VariantCase{"PCI\\VEN_1A2B&DEV_00139", 4}, // 8 characters compared
                                           VariantCase{"PCI\\VEN_1A2B&DEV_0011", 1},
                                           VariantCase{"PCI\\DEV_0013", 1},     // no second part
                                           VariantCase{"DEV_0013&DEV_0013", 1}, // no backslash
                                           VariantCase{"PCI\\VEN_1A2B&DEV_001", 1}, VariantCase{"", 1}));

TEST_F(LibraryTest, DriverOperationsBeforeOpenSendNothing)
{
    insertCard("0001");
    WLAN_Info info{};
    WLAN_Wep_Info wep{};
    uint32_t radio = 0;
    uint8_t mac[6] = {};
    uint32_t written = 0;
    WLAN_Survey_Entry entries[101];
    int32_t count = 7;
    EXPECT_EQ(WLAN_Get_Info(&info), 0);
    EXPECT_EQ(WLAN_Get_WEP_Info(&wep), 0);
    EXPECT_EQ(WLAN_Get_Radio(&radio), 0);
    EXPECT_EQ(WLAN_Set_Radio(&radio), 0);
    EXPECT_EQ(WLAN_Get_Link_Speed(), -1);
    EXPECT_EQ(WLAN_Get_Mac_Info(mac), 0);
    EXPECT_EQ(WLAN_Get_Driver_State(), 0u);
    EXPECT_EQ(WLAN_QueryCustomOID(kLinkSpeedOid, &radio, 4, &written), 0);
    EXPECT_EQ(WLAN_SetCustomOID(kLinkSpeedOid, &radio, 4, nullptr), 0);
    EXPECT_EQ(WLAN_Start_Site_Survey(), 0);
    EXPECT_EQ(WLAN_Get_Site_Survey(entries, &count, 0), 0);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(drv.requests().empty());
    EXPECT_TRUE(drv.openCalls().empty());
}

TEST_F(LibraryTest, TwoOpensInARowLeaveOneHandle)
{
    openAdapter();
    WLAN_Device device{};
    ASSERT_EQ(WLAN_Open_Adapter(&device), 1);
    EXPECT_EQ(drv.openHandleCount(), 1u);
    EXPECT_EQ(WLAN_Close_Adapter(), 1);
    EXPECT_EQ(drv.openHandleCount(), 0u);
    EXPECT_EQ(WLAN_Close_Adapter(), 1) << "closing twice is harmless";
}

TEST_F(LibraryTest, FailedRequestClosesTheHandleAndTheNextOneReopensByName)
{
    openAdapter();
    drv.answerU32(kLinkSpeedOid, 540000);
    drv.failNextRequests(1);
    EXPECT_EQ(WLAN_Get_Link_Speed(), -1);
    EXPECT_EQ(drv.openHandleCount(), 0u);
    EXPECT_TRUE(drv.openCalls().empty());

    EXPECT_EQ(WLAN_Get_Link_Speed(), 540);
    EXPECT_EQ(drv.openCalls(), std::vector<std::string>{"\\Device\\0001"});
    EXPECT_EQ(drv.openHandleCount(), 1u);

    // With the card gone the reopen fails and nothing is sent.
    drv.failNextRequests(1);
    EXPECT_EQ(WLAN_Get_Link_Speed(), -1);
    drv.removeCard("\\Device\\0001");
    drv.clearLog();
    EXPECT_EQ(WLAN_Get_Link_Speed(), -1);
    EXPECT_TRUE(drv.requests().empty());
    EXPECT_EQ(drv.openCalls().size(), 1u);
}

TEST_F(LibraryTest, RequestBlockCarriesTypeOidBufferAndLength)
{
    openAdapter();
    uint8_t buffer[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    EXPECT_EQ(WLAN_SetCustomOID(0x12345678, buffer, 12, nullptr), 1);
    drv.answer(0x0ABCDEF0, Answer{{9, 8, 7}});
    uint32_t written = 0;
    uint8_t out[8] = {};
    EXPECT_EQ(WLAN_QueryCustomOID(0x0ABCDEF0, out, sizeof out, &written), 1);
    EXPECT_EQ(written, 3u);
    EXPECT_EQ(out[0], 9);
    ASSERT_EQ(drv.requests().size(), 2u);
    EXPECT_EQ(drv.requests()[0].type, 1);
    EXPECT_EQ(drv.requests()[0].oid, 0x12345678u);
    EXPECT_EQ(drv.requests()[0].bytes, std::vector<uint8_t>(buffer, buffer + 12));
    EXPECT_EQ(drv.requests()[1].type, 0);
    EXPECT_EQ(drv.requests()[1].length, 8u);

    EXPECT_EQ(WLAN_QueryCustomOID(0x0ABCDEF0, out, -1, &written), 0) << "negative length";
    EXPECT_EQ(WLAN_SetCustomOID(0x0ABCDEF0, nullptr, 4, nullptr), 0) << "no buffer";
    EXPECT_EQ(drv.requests().size(), 2u);
}

TEST_F(LibraryTest, SimpleExportsKeepTheirFixedResults)
{
    uint8_t four[4] = {1, 2, 3, 4};
    EXPECT_EQ(WLAN_DLL_Initialize(four), 1);
    EXPECT_EQ(four[0] | four[1] | four[2] | four[3], 0);
    EXPECT_EQ(WLAN_Enum_Device(nullptr), 1);
    EXPECT_EQ(WLAN_Stop_Site_Survey(), 1);
    EXPECT_EQ(WLAN_Get_Site_Survey_Status(nullptr), 0);
    EXPECT_EQ(WLAN_Open_Adapter(nullptr), 0);
    EXPECT_TRUE(drv.requests().empty());
}

} // namespace
} // namespace testdouble
