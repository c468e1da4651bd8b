/*
 * Tests run in order, so a closed adapter stops the timers only when the survey page is showing
 * and no survey is running.
 */
#include "rules/connect_check.h"

namespace monitor {

ConnectCheckGate GateConnectCheck(bool onSurveyPage, bool surveyRunning, bool adapterOpen, bool animationRunning,
                                  bool tcpipRunning)
{
    if (!onSurveyPage || surveyRunning)
        return ConnectCheckGate::Wait;
    if (!adapterOpen)
        return ConnectCheckGate::StopTimers;
    if (animationRunning || tcpipRunning)
        return ConnectCheckGate::Wait;
    return ConnectCheckGate::Check;
}

} // namespace monitor
