/*
 * Compares the calling thread with the one the application object belongs to.
 */
#include "base/ui_thread.h"

#include <QCoreApplication>
#include <QThread>

namespace monitor {

bool OnUiThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

} // namespace monitor
