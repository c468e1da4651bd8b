// What a subsystem gets of the main window: its controls and the process-wide values,
// the adapter and the NIC library, the timers and the worker threads, the page switching,
// the sounds and the tray. Subsystems meet each other only through what the wiring hands them.
#pragma once

#include <QWidget>

#include "adapter/adapter.h"
#include "adapter/adapter_link_state.h"
#include "base/status_timers.h"
#include "base/worker_threads.h"
#include "rules/monitor_state.h"
#include "tcpip/nic_library.h"
#include "ui/form_controls.h"
#include "ui/pages.h"
#include "ui/sounds.h"
#include "ui/tray.h"

namespace monitor {

// Shown and not minimised: a person can see it.
inline bool WindowVisible(const QWidget &window) { return window.isVisible() && !window.isMinimized(); }

struct MonitorContext {
    QWidget &window; // shown or not; the labels are found in it; UI work is posted to it
    FormControls &c;
    MonitorState &state;
    AdapterLinkState &linkState; // the only writer of the adapter's and the link's state
    Adapter &adapter;
    NicLibrary &nic;
    StatusTimers &timers;
    WorkerThreads &workers;
    Pages &pages;
    Sounds &sounds;
    Tray &tray;

    bool windowVisible() const { return WindowVisible(window); }
};

} // namespace monitor
