// What shows desktop notifications; the tray icon does, tests put a recording one in
// its place.
#pragma once

#include <QString>

namespace monitor {

class TrayMessages {
public:
    enum class Kind { Information, Warning };
    virtual ~TrayMessages() = default;
    virtual void showMessage(const QString &title, const QString &text, Kind kind) = 0;
};

} // namespace monitor
