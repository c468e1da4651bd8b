#include "adapter/adapter_link_state.h"

namespace monitor {

AdapterLinkState::AdapterLinkState(MonitorState &state)
    : state_(state)
{
}

AdapterLinkState::Phase AdapterLinkState::phase() const
{
    if (!state_.adapterOpen)
        return Phase::NoAdapter;
    return state_.linkUpHandled ? Phase::Joined : Phase::AdapterOpen;
}

OwnedValue<bool> &AdapterLinkState::field(Value value)
{
    switch (value) {
    case Value::AdapterOpen:
        return state_.adapterOpen;
    case Value::Closing:
        return state_.closing;
    case Value::TcpipPending:
        return state_.tcpipPending;
    case Value::ConnectCheckArmed:
        return state_.connectCheckArmed;
    case Value::LinkUpHandled:
        return state_.linkUpHandled;
    case Value::NicManagerOpen:
        return state_.nicManagerOpen;
    case Value::FirstPollDone:
        return state_.firstPollDone;
    case Value::LastInfoOk:
        break;
    }
    return state_.lastInfoOk;
}

bool AdapterLinkState::set(Value value, bool now)
{
    const Phase before = phase();
    if (field(value).exchange(now) == now)
        return false;
    emit valueChanged(value, now);
    if (const Phase after = phase(); after != before)
        emit phaseChanged(after);
    return true;
}

void AdapterLinkState::adapterOpened() { set(Value::AdapterOpen, true); }

void AdapterLinkState::adapterAppeared()
{
    set(Value::AdapterOpen, true);
    set(Value::LastInfoOk, true);
    set(Value::FirstPollDone, false);
    set(Value::NicManagerOpen, false);
    set(Value::LinkUpHandled, false);
}

void AdapterLinkState::adapterNicChecked(bool enabled) { set(Value::AdapterOpen, enabled); }

void AdapterLinkState::adapterRemoved() { set(Value::AdapterOpen, false); }

void AdapterLinkState::adapterLost()
{
    set(Value::AdapterOpen, false);
    set(Value::LinkUpHandled, false);
}

bool AdapterLinkState::adapterDisabled() { return set(Value::AdapterOpen, false); }

bool AdapterLinkState::linkUp() { return set(Value::LinkUpHandled, true); }

void AdapterLinkState::linkDown() { set(Value::LinkUpHandled, false); }

void AdapterLinkState::statusRead(bool ok) { set(Value::LastInfoOk, ok); }

void AdapterLinkState::firstPollRan() { set(Value::FirstPollDone, true); }

void AdapterLinkState::firstPollDue() { set(Value::FirstPollDone, false); }

void AdapterLinkState::armConnectCheck() { set(Value::ConnectCheckArmed, true); }

void AdapterLinkState::disarmConnectCheck() { set(Value::ConnectCheckArmed, false); }

void AdapterLinkState::tcpipStarted() { set(Value::TcpipPending, true); }

void AdapterLinkState::tcpipSettled() { set(Value::TcpipPending, false); }

void AdapterLinkState::nicManagerOpened() { set(Value::NicManagerOpen, true); }

void AdapterLinkState::nicManagerClosed() { set(Value::NicManagerOpen, false); }

void AdapterLinkState::beginClosing() { set(Value::Closing, true); }

} // namespace monitor
