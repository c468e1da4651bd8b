// WLAN.INI rules and the private message frames.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "app/private_messages.h"
#include "base/wlan_ini.h"

namespace {

using monitor::MatchDeviceId;
using monitor::MonitorState;

class IniFile {
public:
    explicit IniFile(const char *content)
    {
        QFile file(dir_.filePath("WLAN.INI"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    std::string path() const { return dir_.filePath("WLAN.INI").toStdString(); }

private:
    QTemporaryDir dir_;
};

TEST(WlanIni, EmptyFileKeepsTheStartValues)
{
    IniFile ini("");
    MonitorState state;
    EXPECT_FALSE(monitor::ReadDefaultSetting(ini.path(), state));
    EXPECT_EQ(state.DefaultMode, 0);
    EXPECT_EQ(state.DefaultChannel, 6);
    EXPECT_EQ(state.NetBand, 15);
    EXPECT_EQ(state.First, 0);
    EXPECT_EQ(state.DefaultSSID, "");
    EXPECT_EQ(state.defaultIp.mask, "");
    EXPECT_TRUE(MatchDeviceId(ini.path(), "PCI\\VEN_1A2B&DEV_0013"));
}

TEST(WlanIni, DefaultSettingIsReadWithoutCaseAndTrimmed)
{
    IniFile ini("[defaultsetting]\n defaultmode = 257\nDEFAULTCHANNEL=40\nNetBand=65539\nFirst=1\n"
                "DefaultSSID =  office net  \n");
    MonitorState state;
    ASSERT_TRUE(monitor::ReadDefaultSetting(ini.path(), state));
    EXPECT_EQ(state.DefaultMode, 1); // low byte only
    EXPECT_EQ(state.DefaultChannel, 40);
    EXPECT_EQ(state.NetBand, 3); // 16 bits
    EXPECT_EQ(state.First, 1);
    EXPECT_EQ(state.DefaultSSID, "office net");
    EXPECT_EQ(state.defaultIp.address, "0.0.0.0");
    EXPECT_EQ(state.defaultIp.mask, "255.255.255.0");
    EXPECT_EQ(state.defaultIp.dhcp, 1);
}

TEST(WlanIni, SectionWithoutKeysSetsOnlyTheIpDefaults)
{
    IniFile ini("[DefaultSetting]\n");
    MonitorState state;
    ASSERT_TRUE(monitor::ReadDefaultSetting(ini.path(), state));
    EXPECT_EQ(state.DefaultChannel, 6);
    EXPECT_EQ(state.NetBand, 15);
    EXPECT_EQ(state.defaultIp.gateway, "0.0.0.0");
}

struct MatchCase {
    const char *name;
    const char *ini;
    const char *identifier;
    bool accepted;
};

const MatchCase kMatchCases[] = {
    {"prefix in other letter case", "[DeviceID]\nID1=pci\\ven_1a2b\n", "PCI\\VEN_1A2B&DEV_0013", true},
    {"whole identifier", "[DeviceID]\nID1=PCI\\VEN_1A2B&DEV_0013\n", "PCI\\VEN_1A2B&DEV_0013", true},
    {"one character differs", "[DeviceID]\nID1=PCI\\VEN_1A2C\n", "PCI\\VEN_1A2B&DEV_0013", false},
    {"longer than the identifier", "[DeviceID]\nID1=PCI\\VEN_1A2B&DEV_00130\n", "PCI\\VEN_1A2B&DEV_0013", false},
    {"a later key accepts", "[DeviceID]\nID1=USB\\\nID2=PCI\\VEN_1A2B\n", "PCI\\VEN_1A2B&DEV_0013", true},
    {"a gap ends the scan", "[DeviceID]\nID1=USB\\\nID3=PCI\\VEN_1A2B\n", "PCI\\VEN_1A2B&DEV_0013", false},
    {"empty ID1 accepts all", "[DeviceID]\nID1=\n", "PCI\\VEN_1A2B&DEV_0013", true},
    {"section without keys", "[DeviceID]\n", "PCI\\VEN_1A2B&DEV_0013", false},
    {"no DeviceID section", "[DefaultSetting]\nFirst=0\n", "PCI\\VEN_1A2B&DEV_0013", true},
    {"empty identifier", "[DeviceID]\nID1=USB\\\n", "", true},
    {"key names without case", "[deviceid]\nid1=PCI\n", "PCI\\VEN_1A2B&DEV_0013", true},
};

TEST(WlanIni, MatchDeviceIdRules)
{
    for (const MatchCase &c : kMatchCases) {
        IniFile ini(c.ini);
        EXPECT_EQ(MatchDeviceId(ini.path(), c.identifier), c.accepted) << c.name;
    }
}

TEST(WlanIni, EmptyIdentifierIsAcceptedWithoutAFile) { EXPECT_TRUE(MatchDeviceId("/nonexistent/WLAN.INI", "")); }

TEST(PrivateMessages, FramesRoundTripAndAnythingElseIsIgnored)
{
    using monitor::DecodeMessage;
    using monitor::EncodeMessage;
    const QByteArray quit = EncodeMessage({monitor::MSG_QUIT_MONITOR, 0, 1});
    ASSERT_EQ(quit.size(), monitor::kMessageFrameSize);
    const auto decoded = DecodeMessage(quit);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->message, monitor::MSG_QUIT_MONITOR);
    EXPECT_EQ(decoded->wParam, 0u);
    EXPECT_EQ(decoded->lParam, 1u);

    QByteArray wrongMagic = quit;
    wrongMagic[0] = 'X';
    const QByteArray rejected[] = {
        quit.left(15),
        quit + "x",
        wrongMagic,
        EncodeMessage({monitor::MSG_TRAY_NOTIFY, 0, 1}),
        EncodeMessage({0x12345678, 0, 1}),
        QByteArray(16, '\0'),
    };
    for (const QByteArray &frame : rejected)
        EXPECT_FALSE(DecodeMessage(frame).has_value()) << frame.toHex().constData();
}

} // namespace
