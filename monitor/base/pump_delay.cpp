#include "base/pump_delay.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <thread>

#include "emulated_windows.h"
#include "base/time_scale.h"

namespace monitor {
namespace {

void ProcessPendingMessages()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void PumpDelay(uint32_t milliseconds)
{
    milliseconds = static_cast<uint32_t>(ScaledMs(static_cast<int>(milliseconds)));
    if (!QCoreApplication::instance()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        return;
    }
    // Events are handled as they come; the thread sleeps in between and wakes once at the end.
    QEventLoop loop;
    QTimer::singleShot(std::chrono::milliseconds(milliseconds), &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

LibraryMessagePump::LibraryMessagePump()
{
    win32::SetMessagePump(ProcessPendingMessages);
    win32::SetMessageWait(PumpDelay); // a wait sleeps until events come or it ends
}

LibraryMessagePump::~LibraryMessagePump()
{
    win32::SetMessageWait(nullptr);
    win32::SetMessagePump(nullptr);
}

} // namespace monitor
