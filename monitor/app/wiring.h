// Where the subsystems meet: app/wiring.cpp builds them from the window's context in
// the order they depend on each other and connects what one tells another.
#pragma once

namespace monitor {

class TMainFrm;

// Builds the link status, the survey and connecting, and the profiles, and connects
// them, the timers and the buttons they answer.
void WireSubsystems(TMainFrm &form);
// Start-up steps that need WLAN.INI read: the worker passes and the event stream.
void StartLinkStatus(TMainFrm &form);

} // namespace monitor
