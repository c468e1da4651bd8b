// Whether the window system says a window is wholly covered by others. The toolkit does not
// ask the X server for it, so this asks for the visibility notices of the window and follows
// them; on other window systems a window never counts as covered.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QWidget>

#include <functional>

namespace monitor {

class WindowCover : public QAbstractNativeEventFilter {
public:
    // `changed` gets true when the window becomes wholly covered, false when a part of it can
    // be seen again.
    WindowCover(QWidget *window, std::function<void(bool)> changed);
    ~WindowCover() override;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    QWidget *window_;
    unsigned watched_ = 0; // the X window whose notices are asked for
    std::function<void(bool)> changed_;
};

} // namespace monitor
