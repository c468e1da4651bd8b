// How the monitor reacts while the link is up: the hidden window's back-off, the probe's
// animation, the encryption word, the Windows 98 tooltip, a card restart while TCP/IP
// settings are applied, a resume, and the library called from its one thread only.
#include <functional>

#include <QLabel>
#include <QPushButton>
#include <QTreeView>

#include <atomic>
#include <thread>

#include "emulated_windows.h"
#include "link_fixture.h"
#include "loopback_http_server.h"
#include "person.h"
#include "rules/link_state.h"
#include "rules/profile_list_text.h"
#include "rules/record_text.h"

namespace link_test {
namespace {

std::atomic<uint32_t> fakeTicks{1000};
// Moves on by a millisecond per reading, so waits on the tick count still end.
uint32_t FakeTickCount() { return fakeTicks.fetch_add(1); }

TEST_F(LinkTest, HiddenWindowBacksOffByTheTickCount)
{
    win32::SetTickSource(FakeTickCount);
    auto form = startLinkedForm();
    form->hide(); // in the tray (the test's desktop has no notification area)
    const monitor::PollBackoff &backoff = form->poll->backoff();
    // The test runs the polls itself: only the clock they read matters, not a second each.
    const auto pollUntil = [&](const std::function<bool()> &done) {
        for (int poll = 0; poll < 10 && !done(); ++poll)
            form->poll->UpdateTimerTimer();
        return done();
    };
    ASSERT_TRUE(pollUntil([&] { return backoff.backoffLevel() == 1 && backoff.skipCount() == 2; }));
    // Polls go on (each reads the clock), but two minutes have not passed on it: the level holds.
    const uint32_t before = fakeTicks;
    ASSERT_TRUE(pollUntil([&] { return fakeTicks - before > 6; }));
    EXPECT_EQ(backoff.skipCount(), 2);
    EXPECT_EQ(backoff.backoffLevel(), 1);
    fakeTicks += 2 * 60000 + 1;
    EXPECT_TRUE(pollUntil([&] { return backoff.backoffLevel() == 2; }));
    fakeTicks += 5 * 60000 + 1;
    EXPECT_TRUE(pollUntil([&] { return backoff.backoffLevel() == 3; }));
    form->MainClose();
    win32::SetTickSource(nullptr);
}

struct ProbeCase {
    bool serverAnswers;
    monitor::link::GifState animation;
};

class ProbeTest : public LinkTest, public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(ProbeTest, ProbeAnswerPicksTheInternetAnimation)
{
    LoopbackHttpServer server("HTTP/1.0 200 OK\r\nContent-Length: 0\r\n\r\n");
    const QString address = GetParam().serverAnswers ? QString::fromStdString(server.url())
                                                     : QString("http://127.0.0.1:%1/").arg(ClosedLoopbackPort());
    QString ini = kDefaultIni;
    for (int i = 1; i <= 5; ++i)
        ini.replace(QString("URL%1=\n").arg(i), QString("URL%1=%2\n").arg(i).arg(address));
    writeIni(ini);
    auto form = startLinkedForm();
    ASSERT_TRUE(openFromTray(*form));
    const auto expected = GetParam().animation;
    EXPECT_TRUE(WaitFor([&] { return form->state.gifState == expected; })) << form->state.gifState;
    EXPECT_EQ(form->gifAnimation->strip(), monitor::link::AnimationFor(expected).sourceImage);
    EXPECT_EQ(form->c.Img_Gif->isVisible(), true);
    form->MainClose();
}

INSTANTIATE_TEST_SUITE_P(Answers, ProbeTest,
                         ::testing::Values(ProbeCase{true, monitor::link::kGifInfrastructure},
                                           ProbeCase{false, monitor::link::kGifMissInternet}),
                         [](const auto &info) { return info.param.serverAnswers ? "ServerAnswers" : "PortClosed"; });

TEST_F(LinkTest, EncryptionWordFollowsTheDriversKeyLength)
{
    auto form = startLinkedForm();
    ASSERT_TRUE(openFromTray(*form));
    ASSERT_TRUE(ui_test::Click(form->c.Btn_MoreInfo));
    setDriverText(*form, "privacyInvoked", "1");
    const std::pair<const char *, const char *> cases[] = {
        {"13", "128 bits"}, {"5", "64 bits"}, {"16", "152 bits"}, {"10", "Unknow"}};
    for (const auto &[length, word] : cases) {
        setDriverText(*form, "keyLength0", length);
        EXPECT_TRUE(WaitFor([&, word = word] { return label(*form, "Status_Lbl_Encryption") == word; }))
            << length << " shows " << label(*form, "Status_Lbl_Encryption").toStdString();
    }
    setDriverText(*form, "privacyInvoked", "0");
    EXPECT_TRUE(WaitFor([&] { return label(*form, "Status_Lbl_Encryption") == "Disabled"; }));
    form->MainClose();
}

// A profile of the card's present settings with TCP/IP settings (DHCP), stored by
// another program (wlanctl).
void StoreTcpipProfile(monitor::TMainFrm &form, const char *profileName)
{
    WLAN_Profile_Ex profile{};
    ASSERT_TRUE(form.adapter.readDriverSettings(profile.Profile));
    monitor::CopyToField(profile.Profile.cProfileName, profileName);
    profile.SetIP = 1;
    profile.Ip.blDhcpEnabled = 1;
    ASSERT_TRUE(form.adapter.writeProfile(profile));
    ASSERT_TRUE(form.adapter.writeProfileList(monitor::ProfileListTextToStore({profileName})));
}

TEST_F(LinkTest, RestartWhileTcpipIsAppliedReopensWithoutReadingTheList)
{
    auto form = startLinkedForm();
    ASSERT_TRUE(openFromTray(*form));
    StoreTcpipProfile(*form, "Office");
    ASSERT_TRUE(ui_test::ClickAndSee(*form, form->c.Img_Profiles));
    QTreeView *list = form->c.Profile_LstV_Profile1;
    ASSERT_EQ(ui_test::ShownColumn(list), QStringList{"Office"});
    int listReads = 0;
    QObject::connect(form->presence.get(), &monitor::Presence::profileListRead, [&] { ++listReads; });
    bool pendingSeen = false;
    QObject::connect(&form->linkState, &monitor::AdapterLinkState::valueChanged,
                     [&](monitor::AdapterLinkState::Value value, bool now) {
                         pendingSeen |= value == monitor::AdapterLinkState::Value::TcpipPending && now;
                     });
    // Connecting with it applies the settings: the card restarts while they are pending.
    ASSERT_TRUE(ui_test::ClickRow(list, 0));
    ASSERT_TRUE(ui_test::Click(form->c.Profile_ConnectBtn));
    ASSERT_TRUE(
        WaitFor([&] { return pendingSeen && form->workers.tcpip->isSuspended() && !form->state.tcpipPending; }));
    EXPECT_TRUE(WaitFor([&] { return form->tray.tooltip() == kLinkUpTooltip; })) << form->tray.tooltip().toStdString();
    EXPECT_TRUE(form->state.adapterOpen);
    EXPECT_EQ(listReads, 0) << "the card came back from its restart, not as a new card";
    form->MainClose();
}

TEST_F(LinkTest, ResumeAddsTheTrayIconAgain)
{
    auto form = startLinkedForm();
    form->TrayDelete();
    ASSERT_TRUE(driver->ctl({"suspend"}));
    ASSERT_TRUE(driver->ctl({"resume"}));
    EXPECT_TRUE(WaitFor([&] { return form->tray.added(); }));
    EXPECT_TRUE(WaitFor([&] { return form->tray.tooltip() == kLinkUpTooltip; })) << form->tray.tooltip().toStdString();
    form->MainClose();
}

#ifndef QT_NO_DEBUG
TEST_F(LinkTest, OnlyTheUserInterfaceThreadCallsTheLibrary)
{
    auto form = startLinkedForm();
    // Worker threads get the status handed in; one that asked the library itself would
    // share its single request block with the poll.
    const auto readFromAnotherThread = [&] {
        std::thread reader([&] {
            WLAN_Info status{};
            form->adapter.readStatus(status);
        });
        reader.join();
    };
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_DEATH(readFromAnotherThread(), "off the user-interface thread");
    WLAN_Info status{};
    EXPECT_TRUE(form->adapter.readStatus(status));
    form->MainClose();
}
#endif

class Windows98LinkTest : public LinkTest {
protected:
    drvtest::Options driverOptions() const override
    {
        drvtest::Options options;
        options.windows = "98";
        return options;
    }
};

TEST_F(Windows98LinkTest, LinkUpTooltipIsOneLine)
{
    auto form = startForm();
    ASSERT_FALSE(form->terminating()) << messageTexts();
    EXPECT_TRUE(WaitFor([&] { return form->tray.tooltip() == "  Connect to:Harbor-G"; }))
        << form->tray.tooltip().toStdString();
    form->MainClose();
}

} // namespace
} // namespace link_test
