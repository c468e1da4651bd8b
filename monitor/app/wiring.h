// Connects the link-status pieces (presence, status poll, animation) to the form's
// timers, buttons and page builder.
#pragma once

namespace monitor {

class TMainFrm;

void WireLinkStatus(TMainFrm &form);
// Start-up steps that need WLAN.INI read: the worker passes and the event stream.
void StartLinkStatus(TMainFrm &form);

} // namespace monitor
