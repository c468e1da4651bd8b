// A skin picture that takes the pointer: reports moves over it and clicks, and keeps
// presses from dragging the window.
#pragma once

#include <QLabel>

namespace monitor {

class ImageButton : public QLabel {
    Q_OBJECT
public:
    explicit ImageButton(const QString &name, QWidget *parent);

signals:
    void clicked();
    void pointerMoved();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};

} // namespace monitor
