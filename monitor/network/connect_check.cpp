/*
 * Ranks the states in which a connection check must not run: a closed adapter stops the timers
 * only once the survey page is shown and no survey runs.
 */
#include "network/connect_check.h"

namespace monitor {

ConnectCheckGate GateConnectCheck(int currentPage, bool surveyBusy, bool adapterOpen, bool animationRunning,
                                  bool tcpipRunning)
{
    if (currentPage != SITE_SURVEY_PAGE || surveyBusy)
        return ConnectCheckGate::Wait;
    if (!adapterOpen)
        return ConnectCheckGate::StopTimers;
    if (animationRunning || tcpipRunning)
        return ConnectCheckGate::Wait;
    return ConnectCheckGate::Check;
}

} // namespace monitor
