// Code that only the user-interface thread may run says so; debug builds stop on a call
// from any other thread.
#pragma once

#include <QObject>
#include <QtGlobal>

#include <functional>

namespace monitor {

// True on the application's thread, and wherever there is no application object yet.
bool OnUiThread();

// Hands work to the thread of `context` (the user-interface thread for the form);
// calls posted from one thread run in the order they were posted.
void RunOnUiThread(QObject *context, std::function<void()> work);

} // namespace monitor

#define MONITOR_ASSERT_UI_THREAD(what) Q_ASSERT_X(::monitor::OnUiThread(), what, "called off the user-interface thread")
