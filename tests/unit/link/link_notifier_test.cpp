// Link changes as desktop notifications: which change each tray state change is, and
// what the notifier shows through a recording tray.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>
#include <vector>

#include "link/link_notifier.h"

namespace {

using monitor::link::ICON_DISABLED;
using monitor::link::ICON_SCANNING;
using monitor::link::ICON_TX_GOOD;
using monitor::link::LinkChange;
using monitor::link::LinkChangeOf;
using monitor::link::TrayIconState;

TEST(LinkChange, OfEveryPairOfStates)
{
    // The table holds the nine pairs of the three states, plus two rows without a previous state.
    // Those two give None because a first reading has nothing to differ from.
    struct Case {
        std::optional<TrayIconState> previous;
        TrayIconState current;
        LinkChange change;
    };
    const Case cases[] = {
        {std::nullopt, ICON_TX_GOOD, LinkChange::None},
        {std::nullopt, ICON_DISABLED, LinkChange::None},
        {ICON_TX_GOOD, ICON_TX_GOOD, LinkChange::None},
        {ICON_SCANNING, ICON_SCANNING, LinkChange::None},
        {ICON_DISABLED, ICON_DISABLED, LinkChange::None},
        {ICON_SCANNING, ICON_TX_GOOD, LinkChange::LinkUp},
        {ICON_DISABLED, ICON_TX_GOOD, LinkChange::LinkUp},
        {ICON_TX_GOOD, ICON_SCANNING, LinkChange::LinkLost},
        {ICON_TX_GOOD, ICON_DISABLED, LinkChange::AdapterGone},
        {ICON_SCANNING, ICON_DISABLED, LinkChange::AdapterGone},
        {ICON_DISABLED, ICON_SCANNING, LinkChange::AdapterBack},
    };
    for (const Case &c : cases) {
        // An empty previous state prints as -1, since the optional must not be dereferenced then.
        SCOPED_TRACE(testing::Message() << (c.previous ? int(*c.previous) : -1) << " -> " << int(c.current));
        EXPECT_EQ(LinkChangeOf(c.previous, c.current), c.change);
    }
}

// Flattens each message into one string, so that a single list comparison checks title, text,
// kind, count and order.
class RecordingTray : public monitor::TrayMessages {
public:
    void showMessage(const QString &title, const QString &text, Kind kind) override
    {
        shown << title + " | " + text + (kind == Kind::Warning ? " (warning)" : "");
    }
    QStringList shown;
};

struct Step {
    TrayIconState state;
    const char *network;
};

// The notifier is declared last because members are initialised in declaration order and its
// initialiser uses the tray. Its callback reads windowShown through this at the time of the call,
// so a test can flip the flag between steps.
class Notifier : public ::testing::Test {
protected:
    void show(std::initializer_list<Step> steps)
    {
        for (const Step &step : steps)
            notifier.IconStateShown(step.state, step.network);
    }

    RecordingTray tray;
    bool windowShown = false;
    monitor::LinkNotifier notifier{tray, [this] { return windowShown; }};
};

TEST_F(Notifier, OneMessagePerChangeAfterTheStart)
{
    show({{ICON_SCANNING, ""}, {ICON_TX_GOOD, "Harbor-G"}}); // the start: the link as found
    // The link found before this call stays unannounced; the changes after it are told.
    notifier.StartSettled();
    show({{ICON_TX_GOOD, "Harbor-G"},
          {ICON_TX_GOOD, "Harbor-G"},
          {ICON_SCANNING, ""},
          {ICON_SCANNING, ""},
          {ICON_TX_GOOD, "Lab-WEP64"},
          {ICON_DISABLED, ""},
          {ICON_DISABLED, ""},
          {ICON_SCANNING, ""},
          {ICON_TX_GOOD, "Harbor-G"}});
    // Nine steps give five messages: the first step repeats the state from the start, and the
    // other repeats add nothing.
    EXPECT_EQ(tray.shown,
              QStringList({"Wireless link lost | Looking for a network to join. (warning)",
                           "Wireless link up | Connected to Lab-WEP64.",
                           "No wireless adapter | The wireless adapter was removed or turned off. (warning)",
                           "Wireless adapter found | Looking for a network to join.",
                           "Wireless link up | Connected to Harbor-G."}));
}

TEST_F(Notifier, AStartWithoutAdapterAnnouncesTheFirstOne)
{
    // Gives the notifier a state to compare with although no icon was shown yet, so the next step
    // counts as disabled to link up.
    notifier.StartSettled(ICON_DISABLED);
    show({{ICON_TX_GOOD, "Harbor-G"}});
    EXPECT_EQ(tray.shown, QStringList({"Wireless link up | Connected to Harbor-G."}));
}

TEST_F(Notifier, AnAdapterLostDuringTheStartIsAnnounced)
{
    // StartSettled is left out on purpose: losing the adapter is told even before the start has
    // settled, and so is its return.
    show({{ICON_SCANNING, ""}, {ICON_DISABLED, ""}, {ICON_SCANNING, ""}});
    EXPECT_EQ(tray.shown,
              QStringList({"No wireless adapter | The wireless adapter was removed or turned off. (warning)",
                           "Wireless adapter found | Looking for a network to join."}));
}

TEST_F(Notifier, NothingWhileTheWindowIsShownOrWhenTurnedOff)
{
    notifier.StartSettled(ICON_TX_GOOD);
    windowShown = true;
    // The four steps up to the check are four real changes, two hidden by the window and two by
    // the switch.
    show({{ICON_SCANNING, ""}, {ICON_DISABLED, ""}});
    windowShown = false;
    notifier.setEnabled(false);
    show({{ICON_SCANNING, ""}, {ICON_TX_GOOD, "Harbor-G"}});
    EXPECT_TRUE(tray.shown.isEmpty()) << tray.shown.join("; ").toStdString();

    // What was missed is not told later: only the next change is.
    notifier.setEnabled(true);
    // The last state seen while turned off was ICON_TX_GOOD, so the first step is no change. A
    // notifier that stopped following states while silent would report a link up here.
    show({{ICON_TX_GOOD, "Harbor-G"}, {ICON_SCANNING, ""}});
    EXPECT_EQ(tray.shown, QStringList({"Wireless link lost | Looking for a network to join. (warning)"}));
}

TEST_F(Notifier, ANewJoinReasonIsToldOnceAndNotWhileTheWindowIsShown)
{
    notifier.StartSettled(ICON_SCANNING);
    for (uint32_t reason : {uint32_t{WLAN_JOIN_REASON_KEY_REFUSED}, uint32_t{WLAN_JOIN_REASON_KEY_REFUSED},
                            uint32_t{WLAN_JOIN_REASON_NONE}, uint32_t{WLAN_JOIN_REASON_NETWORK_NOT_FOUND}})
        notifier.JoinReasonShown(reason);
    windowShown = true;
    notifier.JoinReasonShown(WLAN_JOIN_REASON_TIMEOUT);
    windowShown = false;
    notifier.JoinReasonShown(WLAN_JOIN_REASON_TIMEOUT); // told on the window, not again
    notifier.JoinReasonShown(WLAN_JOIN_REASON_KEY_REFUSED);
    EXPECT_EQ(tray.shown, QStringList({"Wireless network not joined | The network refused the key. (warning)",
                                       "Wireless network not joined | The network is not in range. (warning)",
                                       "Wireless network not joined | The network refused the key. (warning)"}));
}

} // namespace
