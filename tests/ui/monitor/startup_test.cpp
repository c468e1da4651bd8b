// Start-up, the single-instance rule, private messages and the orderly shutdown.
#include <QApplication>
#include <QLabel>
#include <QWindow>

#include <string>

#include "monitor_fixture.h"
#include "person.h"
#include "ui/skin.h"

namespace {

using monitor::MSG_QUIT_MONITOR;
using monitor::MSG_SHOW_MONITOR;
using monitor_test::Fake;
using monitor_test::MonitorTest;
using monitor_test::SendFromOutside;

using Startup = MonitorTest;

bool Called(const char *name) { return std::string(Fake().log()).find(name) != std::string::npos; }

TEST_F(Startup, MissingIniShowsItsMessageAndEnds)
{
    removeFile("WLAN.INI");
    installAdapterLibrary();
    auto form = startForm();
    EXPECT_TRUE(form->terminating());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, programDir.filePath("WLAN.INI") + " can't found.");
    EXPECT_EQ(messages[0].caption, "Loading WLAN.INI Error!");
    EXPECT_EQ(messages[0].icon, monitor::MessageIcon::Error);
    EXPECT_FALSE(form->tray.added());
    EXPECT_STREQ(Fake().log(), ""); // no adapter was touched
    EXPECT_FALSE(form->state.adapterOpen);
}

TEST_F(Startup, EmptyIniGivesTheDefaultsAndAcceptsAnyAdapter)
{
    installAdapterLibrary();
    auto form = startForm();
    ASSERT_FALSE(form->terminating());
    EXPECT_TRUE(messages.empty());
    const monitor::MonitorState &s = form->state;
    EXPECT_EQ(s.DefaultMode, 0);
    EXPECT_EQ(s.DefaultChannel, 6);
    EXPECT_EQ(s.NetBand, 15);
    EXPECT_EQ(s.First, 0);
    EXPECT_EQ(s.DefaultSSID, "");
    EXPECT_TRUE(s.adapterOpen);
    EXPECT_EQ(s.deviceType, 3);
    EXPECT_TRUE(form->timers.poll().isActive());
    EXPECT_EQ(form->timers.poll().interval(), 1000);
    EXPECT_TRUE(form->tray.added());
    // The adapter appeared without a link: the tray shows the scanning state.
    EXPECT_EQ(form->tray.tooltip(), "\n    Scanning.....\n");
    EXPECT_EQ(form->windowTitle(), "Wireless LAN Monitor - Fake dual-band adapter");
    EXPECT_EQ(form->size(), QSize(580, 435));
    EXPECT_EQ(std::string(Fake().log()).rfind("WLAN_Close_Adapter;WLAN_Open_Adapter;WLAN_Get_Info;", 0), 0u)
        << Fake().log();
    EXPECT_EQ(form->findChild<QLabel *>("IPAddr")->text(), "0.0.0.0");
    EXPECT_EQ(form->findChild<QLabel *>("Status_Lbl_State")->text(), "Scanning.....");
    // The Link page starts with the animation for a missing cell: the stand-in library's
    // driver settings (all zero) name ad hoc mode.
    EXPECT_EQ(form->c.Img_Gif->property("skinStrip").toString(), "Img_AdHocMiss");
    EXPECT_EQ(form->c.Pal_Gif->pos(), QPoint(55, 220));
    EXPECT_FALSE(form->c.Pal_Gif->isHidden());
    EXPECT_EQ(form->state.gifState, 20);
}

TEST_F(Startup, AdapterNotListedInIniIsClosedAgain)
{
    writeIni("[DeviceID]\nID1=USB\\\n");
    installAdapterLibrary();
    auto form = startForm();
    EXPECT_FALSE(form->state.adapterOpen);
    EXPECT_FALSE(form->timers.poll().isActive());
    EXPECT_EQ(std::string(Fake().log()), "WLAN_Close_Adapter;WLAN_Open_Adapter;WLAN_Close_Adapter;");
}

TEST_F(Startup, MissingAdapterLibraryLeavesTheTrayIconAndNoError)
{
    auto form = startForm();
    EXPECT_FALSE(form->terminating());
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(form->tray.added());
    EXPECT_FALSE(form->state.adapterOpen);
    EXPECT_FALSE(form->adapter.bound());
    EXPECT_STREQ(Fake().log(), "");
}

TEST_F(Startup, WithoutTheAdaptersDaemonTheLinkPageSaysHowToStartIt)
{
    auto form = startForm(); // no wlandrv answers in this test's runtime folder, no card is found
    monitor_test::OpenByStartingAgain(*form);
    ASSERT_FALSE(form->state.adapterOpen);
    QLabel *line = form->c.Status_Lbl_Summary;
    EXPECT_EQ(line->text(),
              "The adapter service wlandrv is not running. Start it with: systemctl --user start wlandrv");
    EXPECT_TRUE(ui_test::Reachable(line));
    ASSERT_TRUE(ui_test::ClickAndSee(*form, form->c.Img_SiteSurvey));
    EXPECT_FALSE(line->isVisible());
    ASSERT_TRUE(ui_test::ClickAndSee(*form, form->c.Img_Link));
    EXPECT_TRUE(line->isVisible());
}

TEST_F(Startup, SecondInstanceEndsWithoutAWindowAndShowsTheFirst)
{
    installAdapterLibrary();
    auto first = startForm();
    ASSERT_FALSE(first->terminating());
    monitor_test::OpenByStartingAgain(*first);
    ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == first.get(); }));
    ASSERT_TRUE(ui_test::Click(first->c.Image7)); // without a notification area: minimised
    ASSERT_TRUE(WaitFor([&] { return !first->context.windowVisible(); }));
    auto second = startForm();
    EXPECT_TRUE(second->terminating());
    EXPECT_TRUE(second->state.closing);
    EXPECT_FALSE(second->isVisible());
    EXPECT_FALSE(second->tray.added());
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(first->terminating());
    EXPECT_TRUE(WaitFor([&] { return first->context.windowVisible(); })) << "the running monitor's window comes up";
}

TEST_F(Startup, TheWindowManagersCloseHidesTheWindowAndExitStillQuits)
{
    installAdapterLibrary();
    auto form = startForm();
    form->tray.Restore->trigger(); // the tray menu is the desktop's, out of the window's reach
    ASSERT_TRUE(WaitFor([&] { return form->context.windowVisible(); }));
    // What the window manager does for Alt+F4 or a title bar's close button.
    form->windowHandle()->close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(form->terminating());
    EXPECT_FALSE(form->state.closing);
    EXPECT_TRUE(form->state.adapterOpen);
    EXPECT_TRUE(WaitFor([&] { return !form->context.windowVisible(); }));
    EXPECT_FALSE(Called("WLAN_Close_Adapter;WLAN_Open_Adapter;WLAN_Get_Info;WLAN_Close_Adapter;"));

    form->tray.Restore->trigger();
    ASSERT_TRUE(WaitFor([&] { return form->context.windowVisible(); }));
    form->tray.Exit->trigger();
    EXPECT_TRUE(form->terminating());
    EXPECT_FALSE(form->tray.added());
}

TEST_F(Startup, QuitWithoutARunningMonitorJustEnds)
{
    auto form = startForm({"-Q"});
    EXPECT_TRUE(form->terminating());
    EXPECT_FALSE(form->tray.added());
    EXPECT_TRUE(messages.empty());
}

TEST_F(Startup, QuitMessageRunsMainClose)
{
    installAdapterLibrary();
    auto form = startForm({"-o"});
    ASSERT_FALSE(form->terminating());
    ASSERT_TRUE(form->state.adapterOpen);
    SendFromOutside(monitor::EncodeMessage({MSG_QUIT_MONITOR, 0, 1}), [&] { return form->terminating(); });
    EXPECT_TRUE(form->terminating());
    EXPECT_TRUE(Called("WLAN_Close_Adapter;WLAN_Open_Adapter;WLAN_Get_Info;"));
    EXPECT_TRUE(std::string(Fake().log()).ends_with("WLAN_Close_Adapter;")) << Fake().log();
    EXPECT_FALSE(form->tray.added());
    EXPECT_FALSE(form->isVisible());
}

TEST_F(Startup, OnlyWellFormedMessagesAreObeyed)
{
    installAdapterLibrary();
    auto form = startForm();
    form->hide();
    const QByteArray ignored[] = {
        monitor::EncodeMessage({MSG_QUIT_MONITOR, 1, 1}),
        monitor::EncodeMessage({MSG_QUIT_MONITOR, 0, 0}),
        QByteArray("QRXM") + QByteArray(40, '\x01'),
        QByteArray("quit"),
    };
    for (const QByteArray &bytes : ignored)
        SendFromOutside(bytes, [] { return true; });
    EXPECT_FALSE(form->terminating());
    EXPECT_FALSE(form->isVisible());
    SendFromOutside(monitor::EncodeMessage({MSG_SHOW_MONITOR, 0, 1}), [&] { return form->isVisible(); });
    EXPECT_EQ(form->state.windowShown, 1);
    EXPECT_FALSE(form->terminating());
}

struct CloseObservation {
    monitor::TMainFrm *form = nullptr;
    int calls = 0;
    bool timersStopped = false;
    bool workersFreed = false;
};

void ObserveClose(void *context)
{
    auto *seen = static_cast<CloseObservation *>(context);
    monitor::TMainFrm &f = *seen->form;
    ++seen->calls;
    seen->timersStopped = !f.timers.poll().isActive() && !f.timers.followUp().isActive() &&
                          !f.timers.splash().isActive() && !f.timers.deviceCheck().isActive() &&
                          !f.timers.connectCheck().isActive();
    seen->workersFreed = !f.workers.message && !f.workers.tcpip && !f.workers.animation && !f.workers.power;
}

TEST_F(Startup, MainCloseStopsTimersAndWorkersBeforeClosingTheAdapter)
{
    installAdapterLibrary();
    auto form = startForm();
    ASSERT_TRUE(form->state.adapterOpen);
    // The person opens the window (the hover thread runs) and the status poll and survey
    // follow-up run; then "qrx72db -q" asks the monitor to quit.
    monitor_test::OpenByStartingAgain(*form);
    ASSERT_TRUE(WaitFor([&] { return form->timers.poll().isActive() && form->timers.followUp().isActive(); }));
    ASSERT_FALSE(form->workers.message->isSuspended());
    CloseObservation seen;
    seen.form = form.get();
    Fake().onClose(ObserveClose, &seen);
    wave->events.clear();

    SendFromOutside(monitor::EncodeMessage({MSG_QUIT_MONITOR, 0, 1}), [&] { return form->terminating(); });

    EXPECT_EQ(seen.calls, 1);
    EXPECT_TRUE(seen.timersStopped);
    EXPECT_TRUE(seen.workersFreed);
    EXPECT_TRUE(form->terminating());
    EXPECT_TRUE(form->state.closing);
    EXPECT_FALSE(form->tray.added());
    EXPECT_EQ(monitor::SkinPictureOf(form->c.Image7), 1091);
    EXPECT_TRUE(form->c.Img_Gif->isHidden());
    EXPECT_EQ(wave->events.front(), "detached:exit.wav");
}

TEST_F(Startup, WindowsXpWithItsWirelessServiceDisablesTheProfilesTab)
{
    qputenv("WLAN_WZCSVC", "running");
    auto form = startForm();
    EXPECT_TRUE(form->state.wzcRunning);
    EXPECT_FALSE(ui_test::ClickAndSee(*form, form->c.Img_Profiles)); // disabled: a click does nothing
    EXPECT_EQ(form->state.currentPage, 0);
    EXPECT_EQ(form->pages.selectedTab, 0);
}

} // namespace
