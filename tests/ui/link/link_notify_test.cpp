// Desktop notifications of the simulated card's changes, through a recording tray: one
// per change while the window is away, none while it is shown or when WLAN.INI turns
// them off.
#include <QStringList>

#include "link/link_notifier.h"
#include "link_fixture.h"
#include "recording_tray.h"
#include "rules/link_texts.h"

namespace link_test {
namespace {

using ui_test::RecordingTray;

const QString kLinkUp = "Wireless link up | Connected to Harbor-G.";
const QString kLinkLost = "Wireless link lost | Looking for a network to join.";
const QString kAdapterGone = "No wireless adapter | The wireless adapter was removed or turned off.";

class LinkNotifyTest : public LinkTest {
protected:
    // With Harbor-G as the only network, weakening it leaves the card nothing else to join, so the
    // link really drops.
    drvtest::Options driverOptions() const override { return {kOneNetworkScenario}; }

    // A linked form out of sight (minimised: the test desktop has no notification area).
    std::unique_ptr<monitor::TMainFrm> startHiddenLinkedForm()
    {
        // The recorder is attached only after the link is up, so the first entry a test expects is
        // its own first change, not the link-up of the start.
        auto form = startLinkedForm();
        form->notifier->showThrough(tray);
        EXPECT_TRUE(WaitFor([&] { return form->timers.followUp().isActive(); })) << "the start settles";
        form->HideToTray();
        // Either state counts as out of sight, since a desktop without a notification area
        // minimises the window instead of hiding it.
        EXPECT_TRUE(WaitFor([&] { return form->isMinimized() || !form->isVisible(); }));
        return form;
    }
    bool waitForTooltip(monitor::TMainFrm &form, const QString &tooltip)
    {
        return WaitFor([&] { return form.tray.tooltip() == tooltip; });
    }

    // Held by the fixture, so it outlives the form, which is a local of the test body.
    RecordingTray tray;
};

TEST_F(LinkNotifyTest, EachChangeIsToldOnceWhileTheWindowIsAway)
{
    auto form = startHiddenLinkedForm();
    // Each step waits for its tooltip before the next command, so that the monitor has taken in
    // one change before another comes. Otherwise two changes could merge and the messages would
    // not match.
    ASSERT_TRUE(driver->ctl({"network", "set", "Harbor-G", "rssi=-100"}));
    ASSERT_TRUE(waitForTooltip(*form, monitor::link::kScanningTooltip)) << form->tray.tooltip().toStdString();
    ASSERT_TRUE(driver->ctl({"network", "set", "Harbor-G", "rssi=-48"}));
    ASSERT_TRUE(waitForTooltip(*form, kLinkUpTooltip)) << form->tray.tooltip().toStdString();
    ASSERT_TRUE(driver->ctl({"remove"}));
    ASSERT_TRUE(waitForTooltip(*form, monitor::link::kDisabledTooltip)) << form->tray.tooltip().toStdString();
    ASSERT_TRUE(driver->ctl({"insert"}));
    ASSERT_TRUE(waitForTooltip(*form, kLinkUpTooltip)) << form->tray.tooltip().toStdString();

    // The card comes back with its link at once or scans first: both are one message each.
    QStringList expected{kLinkLost, kLinkUp, kAdapterGone, kLinkUp};
    // Five messages mean that the card scanned first: lost, up, gone, found, up, with the extra
    // one at index 3. Any other count is compared with the list of four and fails unless it
    // matches exactly.
    if (tray.shown.size() == 5)
        expected.insert(3, "Wireless adapter found | Looking for a network to join.");
    EXPECT_EQ(tray.shown, expected) << tray.shown.join("\n").toStdString();
    form->MainClose();
}

TEST_F(LinkNotifyTest, NothingIsToldWhileTheWindowIsShownOrWhenTurnedOff)
{
    struct Case {
        const char *name;
        bool windowShown;
        const char *monitorSection;
    };
    const Case cases[] = {
        {"window shown", true, ""},
        {"Notify=0", false, "[Monitor]\nNotify=0\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeIni(QString(kDefaultIni) + c.monitorSection);
        auto form = c.windowShown ? startLinkedForm() : startHiddenLinkedForm();
        form->notifier->showThrough(tray);
        if (c.windowShown) {
            ASSERT_TRUE(openFromTray(*form));
        }
        ASSERT_TRUE(driver->ctl({"remove"}));
        ASSERT_TRUE(waitForTooltip(*form, monitor::link::kDisabledTooltip));
        ASSERT_TRUE(driver->ctl({"insert"}));
        ASSERT_TRUE(waitForTooltip(*form, kLinkUpTooltip));
        EXPECT_TRUE(tray.shown.isEmpty()) << tray.shown.join("\n").toStdString();
        form->MainClose();
    }
}

} // namespace
} // namespace link_test
