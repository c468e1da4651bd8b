// The first run end to end: WLAN.INI's DefaultSetting names a network other than the
// one the card joins on its own; the monitor stores it as the "Default" profile, hands
// it to the driver, restarts the card through the NIC library and follows it there.
#include <QPushButton>

#include <cstring>

#include "link_fixture.h"
#include "person.h"
#include "rules/link_texts.h"

namespace link_test {
namespace {

QString FirstRunIni(int first)
{
    return QString("; test configuration\n"
                   "[DeviceID]\n"
                   "ID1=pci\\ven_1d5a&dev_0013\n"
                   "\n"
                   "[DefaultSetting]\n"
                   "DefaultMode=1\n"
                   "DefaultChannel=149\n"
                   "NetBand=3\n"
                   "First=%1\n"
                   "DefaultSSID=Annex-A\n"
                   "\n"
                   "[Probe]\n"
                   "URL1=\nURL2=\nURL3=\nURL4=\nURL5=\n")
        .arg(first);
}

const QString kDefaultNetworkTooltip = "  Connect to:Annex-A  \n  00-0C-41-A0-00-04  \n  Infrastructure  \n"
                                       "  Channel: 149  \n  Speed: 54.0 Mbps";

std::string NetworkName(const WLAN_Info &info)
{
    return std::string(reinterpret_cast<const char *>(info.SSID), std::min<size_t>(info.SSID_length, WLAN_SSID_MAX));
}

TEST_F(LinkTest, FirstRunAppliesTheConfiguredDefaultNetwork)
{
    writeIni(FirstRunIni(1));
    drvtest::Subscriber events; // the card's device events from now on
    ASSERT_TRUE(events.ok());
    auto form = startForm();
    ASSERT_FALSE(form->terminating()) << messageTexts();

    QStringList whileApplying; // the tray's tooltips while the profile is being applied
    const bool joined = WaitFor([&] {
        if (form->state.tcpipPending && !whileApplying.contains(form->tray.tooltip()))
            whileApplying << form->tray.tooltip();
        return form->tray.tooltip() == kDefaultNetworkTooltip;
    });
    ASSERT_TRUE(joined) << form->tray.tooltip().toStdString();
    for (const QString &tooltip : whileApplying)
        EXPECT_EQ(tooltip, QString(monitor::link::kScanningTooltip));

    // NIC_PropertyChange restarted the card once: removal, tree change, arrival, tree change.
    EXPECT_EQ(events.next(4), (std::vector<std::string>{"device 0x8004", "device 0x7", "device 0x8000", "device 0x7"}));
    std::string driverStatus;
    ASSERT_TRUE(driver->ctl({"status"}, &driverStatus));
    EXPECT_NE(driverStatus.find("connected to \"Annex-A\""), std::string::npos) << driverStatus;

    WLAN_Profile_Ex stored{};
    std::strcpy(stored.Profile.cProfileName, "Default");
    ASSERT_TRUE(form->adapter.readProfile(stored));
    const WLAN_Info &config = stored.Profile.Config;
    EXPECT_EQ(config.OperatingModeID, WLAN_MODE_INFRASTRUCTURE);
    EXPECT_EQ(config.Channel, 149);
    EXPECT_EQ(NetworkName(config), "Annex-A");
    EXPECT_EQ(+config.NetBand, 3);
    EXPECT_EQ(config.RateIndex, 4);
    EXPECT_EQ(stored.Profile.Wep.EncryptionLevel, 0);
    EXPECT_EQ(stored.SetIP, 0);
    EXPECT_STREQ(stored.Ip.cIpAddress, "0.0.0.0");
    EXPECT_STREQ(stored.Ip.cNetMask, "255.255.255.0");
    EXPECT_STREQ(stored.Ip.cGateway, "0.0.0.0");
    EXPECT_STREQ(stored.Ip.cDnsServer, "0.0.0.0");
    EXPECT_EQ(+stored.Ip.blDhcpEnabled, 1);

    WLAN_Profile driverSettings{};
    ASSERT_TRUE(form->adapter.readDriverSettings(driverSettings));
    EXPECT_STREQ(driverSettings.cProfileSelectedName, "Default");
    EXPECT_EQ(NetworkName(driverSettings.Config), "Annex-A");
    EXPECT_EQ(driverSettings.Config.OperatingModeID, WLAN_MODE_INFRASTRUCTURE);
    EXPECT_EQ(+driverSettings.Config.NetBand, 3);

    ASSERT_TRUE(openFromTray(*form));
    ASSERT_TRUE(ui_test::Click(form->c.Btn_MoreInfo));
    EXPECT_TRUE(WaitFor([&] { return label(*form, "Status_Lbl_Connected") == "Annex-A"; }))
        << label(*form, "Status_Lbl_Connected").toStdString();
    EXPECT_EQ(label(*form, "Status_Lbl_Channel"), "149 (5.745 GHz)");
    EXPECT_TRUE(WaitFor([&] { return label(*form, "IPAddr").startsWith("192.168.40."); }))
        << label(*form, "IPAddr").toStdString();

    EXPECT_EQ(readIni(), FirstRunIni(0));
    EXPECT_EQ(form->state.First, 0);
    form->MainClose();
}

} // namespace
} // namespace link_test
