// ConnectCheckTimerTimer's first decision: whether this tick checks the link.
#pragma once

namespace monitor {

enum class ConnectCheckGate {
    Wait,       // nothing this tick; the timer keeps its interval
    StopTimers, // adapter closed: disable UpdateTimer, CheckTimer and ConnectCheckTimer
    Check       // stop UpdateTimer and this timer, read the status and mark the rows
};

// The check runs only on the Site Survey page, outside a survey, and never while the
// animation or the TCP/IP worker makes adapter or NIC calls.
ConnectCheckGate GateConnectCheck(bool onSurveyPage, bool surveyRunning, bool adapterOpen, bool animationRunning,
                                  bool tcpipRunning);

} // namespace monitor
