// A tray that records the notifications it is asked to show, for the tests to read.
#pragma once

#include <QStringList>

#include "ui/tray_messages.h"

namespace ui_test {

class RecordingTray : public monitor::TrayMessages {
public:
    void showMessage(const QString &title, const QString &text, Kind) override { shown << title + " | " + text; }
    QStringList shown; // "title | text"
};

} // namespace ui_test
