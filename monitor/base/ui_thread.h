// Code that only the user-interface thread may run says so; debug builds stop on a call
// from any other thread.
#pragma once

#include <QtGlobal>

namespace monitor {

// True on the application's thread, and wherever there is no application object yet.
bool OnUiThread();

} // namespace monitor

#define MONITOR_ASSERT_UI_THREAD(what) Q_ASSERT_X(::monitor::OnUiThread(), what, "called off the user-interface thread")
