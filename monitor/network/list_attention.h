// Whether the person is using the survey list: the pointer over it, a click, a key, the
// wheel or its scroll bar in the last seconds, and the row they chose. Following the
// joined network moves the list only while they leave it alone, and never replaces the
// row they chose (until the rows are rebuilt or they connect).
#pragma once

#include <QElapsedTimer>
#include <QObject>

class QAbstractItemView;

namespace monitor {

class ListAttention : public QObject {
public:
    explicit ListAttention(QAbstractItemView *list);

    // The pointer is not over the list and the person has not used it for a while.
    bool mayMove() const;
    // The person selected a row themselves.
    bool choseRow() const { return chose_; }
    // The rows were rebuilt, or the person connected: their choice is done with.
    void forgetChoice() { chose_ = false; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool pointerOver() const;
    void used() { lastUse_.start(); }

    QAbstractItemView *list_;
    QElapsedTimer lastUse_; // invalid: never used
    bool chose_ = false;
};

} // namespace monitor
