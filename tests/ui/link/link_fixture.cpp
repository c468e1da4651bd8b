#include "link_fixture.h"

#include <QLabel>

#include "registry_store.h"
#include "rules/record_text.h"

namespace link_test {

const char *const kDefaultIni = "; test configuration\n"
                                "[DeviceID]\n"
                                "ID1=pci\\ven_1d5a&dev_0013\n"
                                "\n"
                                "[DefaultSetting]\n"
                                "DefaultMode=1\n"
                                "DefaultChannel=6\n"
                                "NetBand=15\n"
                                "First=0\n"
                                "DefaultSSID=\n"
                                "\n"
                                "[Probe]\n"
                                "URL1=\nURL2=\nURL3=\nURL4=\nURL5=\n";

const char *const kOneNetworkScenario = "card variant=4 mac=00:0C:41:5A:10:01\n"
                                        "tcpip dhcp\n"
                                        "network \"Harbor-G\" bssid=00:0C:41:A0:00:01 channel=6 rssi=-48 "
                                        "rates=1,2,5.5,11,6,12,24,54 subnet=192.168.10.0/24\n";

// Compared as a whole, spaces and line breaks included. The values agree with the Harbor-G line
// above: channel=6, and the top rate 54 shown as "54.0 Mbps".
const QString kLinkUpTooltip = "  Connect to:Harbor-G  \n  00-0C-41-A0-00-01  \n  Infrastructure  \n"
                               "  Channel: 6  \n  Speed: 54.0 Mbps";

void LinkTest::SetUp()
{
    FormTest::SetUp();
    // A fatal failure in a called function returns from that function only; the wrapper ends SetUp
    // too.
    ASSERT_NO_FATAL_FAILURE(startDriver(driverOptions()));
    ASSERT_NO_FATAL_FAILURE(linkBuildLibraries());
    writeIni(kDefaultIni);
}

std::unique_ptr<monitor::TMainFrm> LinkTest::startLinkedForm()
{
    // EXPECT, because ASSERT cannot be used in a function that returns a value. The form is
    // returned even when the link never came up.
    auto form = startForm();
    EXPECT_FALSE(form->terminating()) << messageTexts();
    EXPECT_TRUE(WaitFor([&] { return form->tray.tooltip() == kLinkUpTooltip; })) << form->tray.tooltip().toStdString();
    return form;
}

void LinkTest::setDriverText(monitor::TMainFrm &form, const char *name, const std::string &text)
{
    const WLAN_Device &device = form.adapter.device;
    const std::string key = monitor::TextOfField(device.cRegistryPath);
    // The size counts the closing null: "13" is stored as three bytes.
    ASSERT_EQ(wlanreg::Store::process().setValue(wlanreg::Root::LocalMachine, key, name, wlanreg::REG_SZ, text.c_str(),
                                                 text.size() + 1),
              wlanreg::ERROR_SUCCESS)
        << name;
}

::testing::AssertionResult LinkTest::openFromTray(monitor::TMainFrm &form)
{
    if (!form.tray.Restore->isEnabled())
        return ::testing::AssertionFailure() << "the tray menu's Open is disabled";
    form.tray.Restore->trigger();
    if (!WaitFor([&] { return form.context.windowVisible(); }))
        return ::testing::AssertionFailure() << "the window did not come up";
    return ::testing::AssertionSuccess();
}

QString LinkTest::label(monitor::TMainFrm &form, const char *name) const
{
    auto *found = form.findChild<QLabel *>(name);
    return found ? found->text() : QString("<no label %1>").arg(name);
}

} // namespace link_test
