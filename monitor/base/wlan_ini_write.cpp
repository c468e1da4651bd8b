/*
 * Passes the file's text through FirstRunDoneText and saves it by QSaveFile, which leaves the old
 * file in place until the commit.
 */
#include "base/wlan_ini.h"

#include <QFile>
#include <QSaveFile>

namespace monitor {

bool WriteFirstRunDone(const std::string &configPath)
{
    QFile in(QString::fromStdString(configPath));
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const std::string result = FirstRunDoneText(in.readAll().toStdString());
    in.close();
    QSaveFile out(QString::fromStdString(configPath));
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(result.data(), static_cast<qint64>(result.size()));
    // Also fails after a failed write, so the write above needs no check.
    return out.commit();
}

} // namespace monitor
