// Both NIC libraries as a caller binds them: every name, and the argument checks
// that answer before any daemon is asked (none runs here: the socket is missing).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <functional>
#include <iterator>
#include <string>

#include "kelvanic.h"

namespace {

const char *const kAllNames[] = {
    "NIC_OpenDeviceMgr",       "NIC_CloseDeviceMgr",      "NIC_GetActiveNICs",     "NIC_GetNicIPAddressDetail",
    "NIC_GetDHCPStatusfor9x",  "NIC_SetIpInfo",           "NIC_EnableDHCP9x",      "NIC_GetNicErrorCode",
    "NIC_EnableStaticIP9x",    "NIC_EnableDnsServer9x",   "NIC_PropertyChange",    "NIC_AdapterIsDisable",
    "NIC_ChangeNicStatus",     "NIC_GetMACAddress",       "NIC_OpenConfigMgr",     "NIC_CloseConfigMgr",
    "NIC_SpecifyNicAdapter",   "NIC_EnableDHCP",          "NIC_EnableStaticIP",    "NIC_SetGateways",
    "NIC_EnableDNS",           "NIC_SetAutoConfigDNS",    "NIC_GetConfigDNS",      "NIC_GetNicIPAddress",
    "NIC_GetNicIPAddressInfo", "NIC_NicIpReleaseAddress", "NIC_NicIpRenewAddress", "NIC_GetErrorMessage",
    "NIC_GetWindowsVersion",
};
// Ties the list to the number in the test's name: adding or dropping a name without changing it
// stops the build.
static_assert(std::size(kAllNames) == 29);

// The parameter is the library's file name. Each test loads that library afresh and looks its
// functions up by name, so nothing here is linked against either library.
class NicLibrary : public ::testing::TestWithParam<const char *> {
protected:
    void SetUp() override
    {
        // A driver socket nobody listens on.
        setenv("WLAN_DRIVER", (std::string(std::getenv("XDG_RUNTIME_DIR")) + "/no-driver.sock").c_str(), 1);
        // Both environment variables read here must be set by the test run, since a std::string
        // cannot be built from a null pointer.
        std::string path = std::string(std::getenv("WLAN_PROGRAM_DIR")) + "/" + GetParam();
        // RTLD_NOW resolves all functions at load time, so an unresolved one fails here and not in
        // the middle of a test. RTLD_LOCAL keeps the library's names out of the global scope,
        // which matters because both libraries export the same ones.
        handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle_, nullptr) << dlerror();
    }
    void TearDown() override
    {
        // TearDown also runs after a failed SetUp, when there may be no handle to close.
        if (handle_)
            dlclose(handle_);
    }
    // F is a function type, usually taken with decltype from the header's declaration, so the call
    // uses the declared signature. dlsym cannot check this; a wrong F would compile and misbehave
    // at the call.
    template <class F>
    F *bind(const char *name)
    {
        void *symbol = dlsym(handle_, name);
        // An EXPECT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_NE(symbol, nullptr) << name;
        return reinterpret_cast<F *>(symbol);
    }
    // Reads the code left by the call before it, so it has to come directly after the call under
    // test.
    int32_t errorCode() { return bind<int32_t()>("NIC_GetNicErrorCode")(); }

    void *handle_ = nullptr;
};

TEST_P(NicLibrary, ExportsAllTwentyNineNames)
{
    for (const char *name : kAllNames)
        EXPECT_NE(dlsym(handle_, name), nullptr) << name;
    EXPECT_EQ(dlsym(handle_, "_ZN7wlandrv5proto16driverSocketPathB5cxx11Ev"), nullptr)
        << "the protocol helpers stay inside the library";
}

TEST_P(NicLibrary, UncalledEntryPointsAnswerNotSupported)
{
// The header's list macro applies this to each unsupported name, and #name supplies the text for
// the lookup. The functions are called without arguments, and each must return 0 and leave its own
// error code.
#define NIC_CHECK_UNSUPPORTED(name)                                                                                    \
    EXPECT_EQ(bind<uint8_t()>(#name)(), 0) << #name;                                                                   \
    EXPECT_EQ(errorCode(), NIC_ERROR_NOT_SUPPORTED) << #name;
    NIC_UNSUPPORTED_ENTRY_POINTS(NIC_CHECK_UNSUPPORTED)
#undef NIC_CHECK_UNSUPPORTED
}

TEST_P(NicLibrary, BadArgumentsAreRefusedBeforeTheDaemonIsAsked)
{
    auto getActive = bind<decltype(NIC_GetActiveNICs)>("NIC_GetActiveNICs");
    auto ipDetail = bind<decltype(NIC_GetNicIPAddressDetail)>("NIC_GetNicIPAddressDetail");
    auto dhcpStatus = bind<decltype(NIC_GetDHCPStatusfor9x)>("NIC_GetDHCPStatusfor9x");
    auto setIp = bind<decltype(NIC_SetIpInfo)>("NIC_SetIpInfo");
    auto enableStatic = bind<decltype(NIC_EnableStaticIP9x)>("NIC_EnableStaticIP9x");
    auto enableDns = bind<decltype(NIC_EnableDnsServer9x)>("NIC_EnableDnsServer9x");
    auto restart = bind<decltype(NIC_PropertyChange)>("NIC_PropertyChange");
    auto enableDhcp = bind<decltype(NIC_EnableDHCP9x)>("NIC_EnableDHCP9x");

    NicEntry entries[2]{};
    // With the prefix, the text gives a device name in both families: the whole text for NT,
    // "0000" for 9x. Cases using this entry therefore fail because of the argument they test and
    // not for want of a card.
    std::strcpy(entries[0].cName, "Net\\0000"); // names a card in either family
    NicEntry zeroEntry{};
    int32_t count = 2, flag = 0;
    uint8_t mac[6]{};
    WLAN_Ip_Address_Info record{};
    WLAN_Ip_Address_Info unterminated{};
    std::memset(unterminated.cGateway, '1', sizeof unterminated.cGateway);
    // Sixteen characters and a zero. An address field of 16 bytes has room for 15, so this is the
    // shortest text that is too long.
    char sixteenChars[17] = "1111111111111111";
    std::string longDns(300, '1');
    // The DNS call takes its length through a pointer, so each length needs a variable of its own.
    int32_t longDnsLength = static_cast<int32_t>(longDns.size());
    int32_t negativeLength = -1;

    struct Case {
        const char *what;
        // Wrapping each call in a function of one type lets entry points with different signatures
        // share the table. The lambdas refer to the locals above and run only in the loop below.
        std::function<uint8_t()> call;
        int32_t error;
    } cases[] = {
        {"card list without array", [&] { return getActive(nullptr, 2, &count); }, NIC_ERROR_INVALID_PARAMETER},
        {"card list without count", [&] { return getActive(entries, 2, nullptr); }, NIC_ERROR_INVALID_PARAMETER},
        {"card list, negative capacity", [&] { return getActive(entries, -1, &count); }, NIC_ERROR_INVALID_PARAMETER},
        {"IP detail without MAC", [&] { return ipDetail(nullptr, &record); }, NIC_ERROR_INVALID_PARAMETER},
        {"IP detail without record", [&] { return ipDetail(mac, nullptr); }, NIC_ERROR_INVALID_PARAMETER},
        {"DHCP state without name", [&] { return dhcpStatus(nullptr, &flag); }, NIC_ERROR_INVALID_PARAMETER},
        {"DHCP state without flag", [&] { return dhcpStatus("x", nullptr); }, NIC_ERROR_INVALID_PARAMETER},
        {"DHCP state of an empty name", [&] { return dhcpStatus("", &flag); }, NIC_ERROR_NO_SUCH_CARD},
        {"set IP without entry", [&] { return setIp(nullptr, &record); }, NIC_ERROR_INVALID_PARAMETER},
        {"set IP without record", [&] { return setIp(entries, nullptr); }, NIC_ERROR_INVALID_PARAMETER},
        {"set IP on a zero entry", [&] { return setIp(&zeroEntry, &record); }, NIC_ERROR_NO_SUCH_CARD},
        {"set IP, unterminated gateway", [&] { return setIp(entries, &unterminated); }, NIC_ERROR_INVALID_PARAMETER},
        {"DHCP on a zero entry", [&] { return enableDhcp(&zeroEntry); }, NIC_ERROR_NO_SUCH_CARD},
        {"restart a zero entry", [&] { return restart(&zeroEntry); }, NIC_ERROR_NO_SUCH_CARD},
        {"restart without entry", [&] { return restart(nullptr); }, NIC_ERROR_INVALID_PARAMETER},
        {"static without address", [&] { return enableStatic(entries, nullptr, "255.0.0.0", "10.0.0.1"); },
         NIC_ERROR_INVALID_PARAMETER},
        {"static, 16-character address", [&] { return enableStatic(entries, sixteenChars, "255.0.0.0", "10.0.0.1"); },
         NIC_ERROR_INVALID_PARAMETER},
        {"DNS without list", [&] { return enableDns(nullptr, &longDnsLength, 1); }, NIC_ERROR_INVALID_PARAMETER},
        {"DNS without length", [&] { return enableDns("1.2.3.4", nullptr, 1); }, NIC_ERROR_INVALID_PARAMETER},
        {"DNS, negative length", [&] { return enableDns("1.2.3.4", &negativeLength, 1); }, NIC_ERROR_INVALID_PARAMETER},
        {"DNS list longer than a record holds", [&] { return enableDns(longDns.c_str(), &longDnsLength, 1); },
         NIC_ERROR_INVALID_PARAMETER},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.call(), 0) << c.what;
        // The code is what proves the order of the checks. Had the library gone to the daemon
        // first, the result would be NIC_ERROR_DRIVER_NOT_READY, as in the next test.
        EXPECT_EQ(errorCode(), c.error) << c.what;
    }
}

TEST_P(NicLibrary, WithoutADaemonCallsFailAsNotReady)
{
    NicEntry entries[2]{};
    // Starts at 7 so that the 0 expected below must have been written by the failing call. A
    // caller that ignores the result then loops over no entries.
    int32_t count = 7;
    EXPECT_EQ(bind<decltype(NIC_OpenDeviceMgr)>("NIC_OpenDeviceMgr")(), 0);
    EXPECT_EQ(errorCode(), NIC_ERROR_DRIVER_NOT_READY);
    EXPECT_EQ(bind<decltype(NIC_GetActiveNICs)>("NIC_GetActiveNICs")(entries, 2, &count), 0);
    EXPECT_EQ(errorCode(), NIC_ERROR_DRIVER_NOT_READY);
    EXPECT_EQ(count, 0);
    // Closing succeeds even though opening failed, so a caller may close without tracking whether
    // the open worked.
    EXPECT_EQ(bind<decltype(NIC_CloseDeviceMgr)>("NIC_CloseDeviceMgr")(), 1);
}

// Runs every test of the fixture once per library, holding both to the same names, checks and
// error codes.
INSTANTIATE_TEST_SUITE_P(BothFamilies, NicLibrary, ::testing::Values("libkelvanic.so", "libkelvanic9x.so"));

} // namespace
