#include "base/ui_thread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

namespace monitor {

bool OnUiThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

void RunOnUiThread(QObject *context, std::function<void()> work)
{
    QMetaObject::invokeMethod(context, std::move(work), Qt::QueuedConnection);
}

} // namespace monitor
