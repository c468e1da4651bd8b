// A skin picture that takes the pointer: reports moves over it and clicks, and keeps
// presses from dragging the window. With the keyboard focus, Space and Return click it.
#pragma once

#include <QLabel>

namespace monitor {

class ImageButton : public QLabel {
    Q_OBJECT
public:
    explicit ImageButton(const QString &name, QWidget *parent);

    // Another control lies over its middle: a person can neither see nor press it, so
    // the keyboard passes it by and assistive technology is not told of it.
    bool covered() const;

signals:
    void clicked();
    void pointerMoved();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
};

} // namespace monitor
