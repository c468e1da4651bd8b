// The one owner of the adapter's and the link's state values (MonitorState's
// OwnedValue fields): they change only through the named operations below, each change
// announced once by valueChanged and, when it moves the adapter's phase, phaseChanged.
// Any thread may read the values; the operations may run on a worker thread too (the
// signals then reach the user-interface thread's receivers queued).
#pragma once

#include <QObject>

#include "rules/monitor_state.h"

namespace monitor {

class AdapterLinkState : public QObject {
    Q_OBJECT
public:
    // Where the adapter is: none open, open without a link (the card searches or joins),
    // joined (the link-up was handled).
    enum class Phase { NoAdapter, AdapterOpen, Joined };
    Q_ENUM(Phase)
    enum class Value {
        AdapterOpen,
        Closing,
        TcpipPending,
        ConnectCheckArmed,
        LinkUpHandled,
        NicManagerOpen,
        FirstPollDone,
        LastInfoOk,
    };
    Q_ENUM(Value)

    explicit AdapterLinkState(MonitorState &state);

    const MonitorState &state() const { return state_; }
    Phase phase() const;

    // The adapter: opened (or found open again), found anew by the presence check, its
    // NIC found enabled or not after a TCP/IP change, removed by the system (the link's
    // flag stays until the card is checked again), lost with its link, disabled (true
    // when it was open).
    void adapterOpened();
    void adapterAppeared();
    void adapterNicChecked(bool enabled);
    void adapterRemoved();
    void adapterLost();
    bool adapterDisabled();
    // The link: up (true the first time, when the link-up is to be handled), down.
    bool linkUp();
    void linkDown();
    // The status read's outcome; forgotten when the tray icon comes or goes.
    void statusRead(bool ok);
    void firstPollRan();
    void firstPollDue();
    // The connect check acts on the next link-up shown on the Site Survey page.
    void armConnectCheck();
    void disarmConnectCheck();
    // TCP/IP settings are being applied (the card restarts) / the restart settled.
    void tcpipStarted();
    void tcpipSettled();
    void nicManagerOpened();
    void nicManagerClosed();
    // The monitor ends: no sound, survey or check starts any more.
    void beginClosing();

signals:
    void valueChanged(AdapterLinkState::Value value, bool now);
    void phaseChanged(AdapterLinkState::Phase phase);

private:
    OwnedValue<bool> &field(Value value);
    // Sets the value; true when it changed (both signals then went out).
    bool set(Value value, bool now);

    MonitorState &state_;
};

} // namespace monitor
