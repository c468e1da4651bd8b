#include "core/pump_delay.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <thread>

#include "core/time_scale.h"

namespace monitor {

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

} // namespace monitor
