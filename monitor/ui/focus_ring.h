// The ring around the control with the keyboard focus, drawn in the skin's colours over
// every window of the program: the skin's pictures show no focus of their own. It shows
// once the keyboard moves the focus and hides at the next press of a mouse button, so
// pointer work looks as before.
#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace monitor {

class FocusRing : public QObject {
    Q_OBJECT
public:
    // One per process; follows the focus from then on.
    static void Install();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FocusRing();
    void follow(QWidget *focused);
    void place();

    QPointer<QWidget> focused_;
    QPointer<QWidget> ring_;
    bool keyboardMode_ = false;
};

} // namespace monitor
