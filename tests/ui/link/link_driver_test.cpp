// The monitor follows the simulated card: link-up in the tray and on the Link page,
// removal and insertion, a disabled card.
#include <QLabel>
#include <QPushButton>

#include "link_fixture.h"
#include "person.h"
#include "rules/link_texts.h"

namespace link_test {
namespace {

using monitor::TMainFrm;

TEST_F(LinkTest, LinkUpShowsInTrayAndDetailView)
{
    auto form = startForm();
    ASSERT_FALSE(form->terminating()) << messageTexts();
    ASSERT_TRUE(WaitFor([&] { return form->tray.tooltip() == kLinkUpTooltip; })) << form->tray.tooltip().toStdString();

    ASSERT_TRUE(openFromTray(*form));
    ASSERT_TRUE(ui_test::Click(form->c.Btn_MoreInfo));
    ASSERT_TRUE(WaitFor([&] { return label(*form, "IPAddr") == "192.168.10.103"; }))
        << label(*form, "IPAddr").toStdString();
    const std::pair<const char *, QString> expected[] = {
        {"Status_Lbl_State", "Connected"},
        {"Status_Lbl_Connected", "Harbor-G"},
        {"Status_Lbl_MAC", "00-0C-41-A0-00-01"},
        {"Status_Lbl_NetworkType", "Infrastructure"},
        {"Status_Lbl_TransmitRate", "54.0 Mbps"},
        {"Status_Lbl_Channel", "6 (2.437 GHz)"},
        {"Status_Lbl_Encryption", "Disabled"},
        {"SubNet", "255.255.255.0"},
        {"Gateway", "192.168.10.1"},
        {"DHCPEnable", "Enable"},
        {"DNS", "192.168.10.1"},
    };
    for (const auto &[name, text] : expected)
        EXPECT_EQ(label(*form, name), text) << name;
    const WLAN_Info &status = form->adapter.status;
    EXPECT_EQ(form->c.Status_Img_SignalStreng->width(),
              monitor::link::BarWidth(std::min<unsigned>(status.SignalStrength, 100)));
    EXPECT_EQ(form->c.Status_Img_LinkQuality->width(),
              monitor::link::BarWidth(std::min<unsigned>(status.LinkQuality, 100)));
    EXPECT_GT(form->c.Status_Img_SignalStreng->width(), 0);
    form->MainClose();
}

TEST_F(LinkTest, RemovalDisablesAndInsertionBringsTheLinkBack)
{
    auto form = startForm();
    ASSERT_TRUE(WaitFor([&] { return form->tray.tooltip() == kLinkUpTooltip; }));

    ASSERT_TRUE(driver->ctl({"remove"}));
    ASSERT_TRUE(WaitFor([&] { return form->tray.tooltip() == monitor::link::kDisabledTooltip; }))
        << form->tray.tooltip().toStdString();
    EXPECT_FALSE(form->state.adapterOpen);
    EXPECT_FALSE(form->c.Connections_RefreshBtn->isEnabled());
    EXPECT_FALSE(form->c.Profile_ConnectBtn->isEnabled());
    for (const char *name : {"Status_Lbl_State", "Status_Lbl_Connected", "IPAddr", "DNS"})
        EXPECT_TRUE(label(*form, name).isEmpty()) << name;

    form->profileList->ClearRows(); // so the refill shows
    ASSERT_TRUE(driver->ctl({"insert"}));
    ASSERT_TRUE(WaitFor([&] { return form->tray.tooltip() == kLinkUpTooltip; })) << form->tray.tooltip().toStdString();
    EXPECT_TRUE(form->state.adapterOpen);
    EXPECT_TRUE(form->c.Connections_RefreshBtn->isEnabled());
    ASSERT_TRUE(WaitFor([&] { return !ui_test::ShownColumn(form->c.Profile_LstV_Profile1).isEmpty(); }));
    EXPECT_EQ(ui_test::ShownColumn(form->c.Profile_LstV_Profile1).first(), "Default");
    form->MainClose();
}

TEST_F(LinkTest, TheSummaryNamesTheNetworkAndAddressAndSaysWhenTheAdapterIsGone)
{
    auto form = startForm();
    ASSERT_TRUE(openFromTray(*form));
    ASSERT_TRUE(WaitFor([&] { return form->tray.tooltip() == kLinkUpTooltip; }));
    QLabel *line = form->c.Status_Lbl_Summary;
    ASSERT_TRUE(WaitFor([&] { return line->text() == QString::fromUtf8("Harbor-G \u00B7 192.168.10.103"); }))
        << line->text().toStdString();
    EXPECT_TRUE(ui_test::Reachable(line));
    ASSERT_TRUE(ui_test::Click(form->c.Btn_MoreInfo));
    EXPECT_FALSE(line->isVisible()) << "the detail view has its own labels";
    ASSERT_TRUE(ui_test::Click(form->c.Btn_Back));
    EXPECT_TRUE(line->isVisible());
    ASSERT_TRUE(ui_test::ClickAndSee(*form, form->c.Img_SiteSurvey));
    EXPECT_FALSE(line->isVisible()) << "the Link page's only";
    ASSERT_TRUE(ui_test::ClickAndSee(*form, form->c.Img_Link));
    EXPECT_TRUE(line->isVisible());

    ASSERT_TRUE(driver->ctl({"remove"}));
    ASSERT_TRUE(WaitFor([&] { return form->tray.tooltip() == monitor::link::kDisabledTooltip; }));
    EXPECT_EQ(form->tray.tooltip(), "\n    No adapter   \n");
    EXPECT_FALSE(line->isVisible());
    EXPECT_TRUE(WaitFor([&] { return form->c.Img_GifTitle->property("skinId").toInt() == 1019; }))
        << "\"No adapter found\", not \"No access point in range\": "
        << form->c.Img_GifTitle->property("skinId").toInt();
    EXPECT_TRUE(ui_test::Reachable(form->c.Img_GifTitle));

    ASSERT_TRUE(driver->ctl({"insert"}));
    ASSERT_TRUE(WaitFor([&] { return form->tray.tooltip() == kLinkUpTooltip; }));
    EXPECT_TRUE(WaitFor([&] { return line->isVisible(); }));
    form->MainClose();
}

TEST_F(LinkTest, ACardRemovedInTheDetailViewShowsTheMissingAdapterPictureAndTitle)
{
    auto form = startForm();
    ASSERT_TRUE(openFromTray(*form));
    ASSERT_TRUE(WaitFor([&] { return form->tray.tooltip() == kLinkUpTooltip; }));
    ASSERT_TRUE(ui_test::Click(form->c.Btn_MoreInfo));
    ASSERT_FALSE(form->state.summaryView);
    ASSERT_TRUE(driver->ctl({"remove"}));
    ASSERT_TRUE(WaitFor([&] { return form->tray.tooltip() == monitor::link::kDisabledTooltip; }));
    EXPECT_TRUE(form->state.summaryView) << "back in the summary";
    EXPECT_TRUE(WaitFor([&] { return form->c.Img_GifTitle->property("skinId").toInt() == 1019; }))
        << form->c.Img_GifTitle->property("skinId").toInt();
    EXPECT_TRUE(ui_test::Reachable(form->c.Img_GifTitle));
    EXPECT_TRUE(ui_test::Reachable(form->c.Img_Gif)) << "the missing-adapter animation beside it";
    form->MainClose();
}

// Re-subscribing costs wakeups: it runs only while the daemon is gone.
TEST_F(LinkTest, TheEventStreamIsResubscribedOnlyOnceItIsLost)
{
    auto form = startForm();
    ASSERT_TRUE(WaitFor([&] { return form->tray.tooltip() == kLinkUpTooltip; }));
    // Checked while the daemon still runs, so the wait after stop() sees a real change from false
    // to true.
    EXPECT_FALSE(form->presence->reconnecting());
    driver->stop();
    EXPECT_TRUE(WaitFor([&] { return form->presence->reconnecting(); }));
    form->MainClose();
}

TEST_F(LinkTest, DisabledCardInNicListTearsDownAtOnce)
{
    auto form = startForm();
    ASSERT_TRUE(WaitFor([&] { return form->tray.tooltip() == kLinkUpTooltip; }));
    ASSERT_TRUE(driver->ctl({"disable"}));
    // The tree-change event finds the card missing from the NIC list: no 2 s check.
    ASSERT_TRUE(WaitFor([&] { return form->tray.tooltip() == monitor::link::kDisabledTooltip; }));
    EXPECT_FALSE(form->timers.deviceCheck().isActive());
    form->MainClose();
}

} // namespace
} // namespace link_test
