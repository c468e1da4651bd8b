// An ad hoc link at UI level: the card, restarted with ad hoc settings, joins the
// scenario's ad hoc cell; the tray and the Link page show it the ad hoc way.
#include <QPushButton>

#include "link_fixture.h"
#include "person.h"

namespace link_test {
namespace {

const QString kAdHocTooltip = "  Connect to:Peer-Cell  \n  02-0C-41-B0-00-06  \n  Ad-Hoc  \n"
                              "  Channel: 1  \n  Speed: 11.0 Mbps";

TEST_F(LinkTest, AdHocLinkInTrayAndOnTheLinkPage)
{
    auto form = startLinkedForm();
    setDriverText(*form, "bssType", "2");
    setDriverText(*form, "ssid", "Peer-Cell");
    ASSERT_TRUE(driver->ctl({"restart"}));
    ASSERT_TRUE(WaitFor([&] { return form->tray.tooltip() == kAdHocTooltip; })) << form->tray.tooltip().toStdString();

    ASSERT_TRUE(openFromTray(*form));
    ASSERT_TRUE(ui_test::Click(form->c.Btn_MoreInfo));
    ASSERT_TRUE(WaitFor([&] { return label(*form, "Status_Lbl_NetworkType") == "Adhoc"; }))
        << label(*form, "Status_Lbl_NetworkType").toStdString();
    // The library reports no signal in ad hoc; a full refresh still shows the link, so
    // the labels stay through every refresh instead of dropping to "Scanning.....".
    const monitor::PollBackoff &backoff = form->poll->backoff();
    int refreshes = 0;
    int previousSkips = backoff.skipCount();
    QStringList states;
    bool barsEmpty = true;
    const bool refreshed = WaitFor([&] {
        const int skips = backoff.skipCount();
        refreshes += skips == 0 && previousSkips != 0;
        previousSkips = skips;
        if (states.isEmpty() || states.last() != label(*form, "Status_Lbl_State"))
            states << label(*form, "Status_Lbl_State");
        barsEmpty =
            barsEmpty && form->c.Status_Img_SignalStreng->width() == 0 && form->c.Status_Img_LinkQuality->width() == 0;
        return refreshes >= 2;
    });
    EXPECT_TRUE(refreshed);
    EXPECT_EQ(states, QStringList{"Connected"});
    EXPECT_TRUE(barsEmpty);
    const std::pair<const char *, QString> expected[] = {
        {"Status_Lbl_State", "Connected"},        {"Status_Lbl_Connected", "Peer-Cell"},
        {"Status_Lbl_MAC", "02-0C-41-B0-00-06"},  {"Status_Lbl_NetworkType", "Adhoc"},
        {"Status_Lbl_TransmitRate", "11.0 Mbps"}, {"Status_Lbl_Channel", "1 (2.412 GHz)"},
        {"Status_Lbl_Encryption", "Disabled"},
    };
    for (const auto &[name, text] : expected)
        EXPECT_EQ(label(*form, name), text) << name;
    EXPECT_TRUE(form->c.Status_Img_SignalStreng->isVisible());
    form->MainClose();
}

} // namespace
} // namespace link_test
