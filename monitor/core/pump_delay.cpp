#include "core/pump_delay.h"

#include <QCoreApplication>

#include <chrono>
#include <thread>

#include "emulated_windows.h"

namespace monitor {

void ProcessPendingMessages()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void PumpDelay(uint32_t milliseconds)
{
    const uint32_t start = win32::GetTickCount();
    while (win32::GetTickCount() - start < milliseconds) {
        ProcessPendingMessages();
        // A short nap per turn keeps the wait from spinning a core.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

} // namespace monitor
