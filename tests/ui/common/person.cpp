#include "person.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QWheelEvent>
#include <QWindow>

namespace ui_test {
namespace {

// The point (-1, -1) stands for "no point given" and means the centre of the control.
QPoint PointIn(const QWidget *control, QPoint at) { return at == QPoint(-1, -1) ? control->rect().center() : at; }

// The widget at the point and the point in window coordinates, or why no person hits the control.
struct Hit {
    QWidget *window = nullptr;
    QWidget *widget = nullptr;
    QPoint inWindow;
};

::testing::AssertionResult FindHit(QWidget *control, QPoint at, Hit &hit)
{
    if (!control)
        return ::testing::AssertionFailure() << "no control";
    const QString name = Describe(control);
    if (!control->isVisible())
        return ::testing::AssertionFailure() << name.toStdString() << " is not visible";
    if (control->width() <= 0 || control->height() <= 0)
        return ::testing::AssertionFailure() << name.toStdString() << " has no size";
    const QPoint local = PointIn(control, at);
    if (!control->rect().contains(local))
        return ::testing::AssertionFailure() << "the point lies outside " << name.toStdString();
    QWidget *window = control->window();
    // While a modal window is open, only controls inside it can be hit; the same holds below for
    // an open popup.
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != window)
        return ::testing::AssertionFailure()
               << name.toStdString() << " lies behind the modal window " << Describe(modal).toStdString();
    if (QWidget *popup = QApplication::activePopupWidget(); popup && popup != window)
        return ::testing::AssertionFailure() << "the open popup " << Describe(popup).toStdString()
                                             << " takes the click meant for " << name.toStdString();
    const QPoint inWindow = control->mapTo(window, local);
    // An empty mask means the window has no special shape, so only a set mask can exclude a point.
    if (!window->rect().contains(inWindow) || (!window->mask().isEmpty() && !window->mask().contains(inWindow)))
        return ::testing::AssertionFailure()
               << name.toStdString() << " lies outside its window at (" << inWindow.x() << ", " << inWindow.y() << ")";
    // childAt gives the innermost visible child, or null where only the window's own surface lies.
    QWidget *top = window->childAt(inWindow);
    if (!top)
        top = window;
    // A part inside the control, such as a list's viewport, counts as hitting the control.
    // Anything else at this point covers it.
    if (top != control && !control->isAncestorOf(top))
        return ::testing::AssertionFailure() << name.toStdString() << " is covered by " << Describe(top).toStdString()
                                             << " at (" << inWindow.x() << ", " << inWindow.y() << ")";
    // This comes after the geometry checks, so a control that is both covered and disabled is
    // reported as covered.
    if (!control->isEnabled())
        return ::testing::AssertionFailure() << name.toStdString() << " is disabled";
    // The result is filled in only on success; after a failure the caller's Hit is unchanged.
    hit = {window, top, inWindow};
    QCursor::setPos(window->mapToGlobal(inWindow)); // the pointer is where the person points
    return ::testing::AssertionSuccess();
}

QWindow *HandleOf(QWidget *window)
{
    window->winId(); // makes sure the native window exists
    return window->windowHandle();
}

QModelIndex RowIndex(QTreeView *list, int row) { return list->model() ? list->model()->index(row, 0) : QModelIndex(); }

QPoint RowPoint(QTreeView *list, int row)
{
    const QModelIndex item = RowIndex(list, row);
    if (!item.isValid())
        return QPoint(-1, -1);
    const QRect rect = list->visualRect(item);
    const QPoint inViewport(rect.left() + std::min(rect.width(), list->columnWidth(0)) / 2, rect.center().y());
    return list->viewport()->mapTo(list, inViewport);
}

::testing::AssertionResult RowVisible(QTreeView *list, int row)
{
    const QModelIndex item = RowIndex(list, row);
    if (!item.isValid())
        return ::testing::AssertionFailure() << Describe(list).toStdString() << " has no row " << row;
    if (!list->viewport()->rect().contains(list->visualRect(item).center()))
        return ::testing::AssertionFailure()
               << "row " << row << " of " << Describe(list).toStdString() << " is scrolled out of view";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult SendKey(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    // An open drop-down list takes the keys; then a modal window, the only one that
    // takes input; otherwise the widget with the focus.
    QWidget *target = QApplication::activePopupWidget();
    // If the modal window has no focus widget, the target stays null and the key is refused,
    // because the next step is skipped while a modal window is open.
    if (QWidget *modal = QApplication::activeModalWidget(); !target && modal)
        target = modal->focusWidget();
    if (!target && !QApplication::activeModalWidget())
        target = QApplication::focusWidget();
    if (!target)
        return ::testing::AssertionFailure() << "no widget has the focus";
    // The target only selects the window. The key enters there, and Qt passes it on, so shortcuts
    // and key handling work as for real input.
    QWindow *window = HandleOf(target->window());
    qt_handleKeyEvent(window, QEvent::KeyPress, key, modifiers, text);
    qt_handleKeyEvent(window, QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::processEvents();
    return ::testing::AssertionSuccess();
}

} // namespace

::testing::AssertionResult Retype(QWidget *field, const QString &text)
{
    // The click gives the field the focus, and Ctrl+A selects the old text, so the first typed
    // character replaces it.
    if (auto clicked = Click(field); !clicked)
        return clicked;
    if (auto selected = Press(Qt::Key_A, Qt::ControlModifier); !selected)
        return selected;
    return Type(text);
}

::testing::AssertionResult Choose(QComboBox *list, int index)
{
    if (auto clicked = Click(list); !clicked)
        return clicked;
    if (!QApplication::activePopupWidget())
        return ::testing::AssertionFailure() << "a click on " << Describe(list).toStdString() << " opened no list";
    // Home makes the first entry the starting point whatever was current before. Index 2 is then
    // reached by Home, Down, Down, Return.
    for (Qt::Key key : {Qt::Key_Home})
        if (auto pressed = Press(key); !pressed)
            return pressed;
    for (int i = 0; i < index; ++i)
        if (auto pressed = Press(Qt::Key_Down); !pressed)
            return pressed;
    if (auto pressed = Press(Qt::Key_Return); !pressed)
        return pressed;
    // The keys may land elsewhere, for instance when the list skips a disabled entry or the index
    // is past the end, so the outcome is checked.
    if (list->currentIndex() != index)
        return ::testing::AssertionFailure()
               << Describe(list).toStdString() << " shows entry " << list->currentIndex() << ", not " << index;
    return ::testing::AssertionSuccess();
}

void AnswerMessageBox(int standardButton, QString *shownText)
{
    QTimer::singleShot(20, [standardButton, shownText] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            AnswerMessageBox(standardButton, shownText); // not up yet: look again
            return;
        }
        if (shownText)
            *shownText = box->text();
        EXPECT_TRUE(Click(box->button(static_cast<QMessageBox::StandardButton>(standardButton))));
    });
}

QString Describe(const QWidget *widget)
{
    if (!widget)
        return "nothing";
    // The object name wins. Without one the result is built from class, text and parent, for
    // example: QLabel "Channel" in StatusPage.
    if (!widget->objectName().isEmpty())
        return widget->objectName();
    QString text;
    if (auto *label = qobject_cast<const QLabel *>(widget))
        text = label->text();
    else if (auto *button = qobject_cast<const QAbstractButton *>(widget))
        text = button->text();
    QString name = widget->metaObject()->className();
    if (!text.isEmpty())
        name += " \"" + text + "\"";
    if (widget->parentWidget() && !widget->parentWidget()->objectName().isEmpty())
        name += " in " + widget->parentWidget()->objectName();
    return name;
}

::testing::AssertionResult Reachable(QWidget *control, QPoint at)
{
    // The hit is thrown away and no button is pressed, but a successful check still moves the
    // pointer to the control.
    Hit hit;
    return FindHit(control, at, hit);
}

// A press and release (or a double click) of the left button where a person hits the control.
static ::testing::AssertionResult LeftButtonAt(QWidget *control, QPoint at, QTest::MouseAction action)
{
    Hit hit;
    if (auto reachable = FindHit(control, at, hit); !reachable)
        return reachable;
    // The event goes to the native window, not straight to the widget, so Qt's own routing decides
    // who receives it.
    QTest::mouseEvent(action, HandleOf(hit.window), Qt::LeftButton, Qt::NoModifier, hit.inWindow);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult Click(QWidget *control, QPoint at) { return LeftButtonAt(control, at, QTest::MouseClick); }

::testing::AssertionResult DoubleClick(QWidget *control, QPoint at)
{
    return LeftButtonAt(control, at, QTest::MouseDClick);
}

::testing::AssertionResult ClickRow(QTreeView *list, int row)
{
    if (auto visible = RowVisible(list, row); !visible)
        return visible;
    return Click(list, RowPoint(list, row));
}

::testing::AssertionResult DoubleClickRow(QTreeView *list, int row)
{
    if (auto visible = RowVisible(list, row); !visible)
        return visible;
    return DoubleClick(list, RowPoint(list, row));
}

QStringList ShownColumn(const QTreeView *list, int column)
{
    QStringList texts;
    const QAbstractItemModel *model = list->model();
    for (int row = 0; model && row < model->rowCount(); ++row)
        texts << model->index(row, column).data().toString();
    return texts;
}

::testing::AssertionResult Wheel(QWidget *control, int notches)
{
    Hit hit;
    if (auto reachable = FindHit(control, QPoint(-1, -1), hit); !reachable)
        return reachable;
    // The wheel event is sent to the innermost widget under the point, so the position is
    // converted from window to widget coordinates.
    const QPoint local = hit.widget->mapFrom(hit.window, hit.inWindow);
    // One notch is 120 units, and a negative angle turns the wheel towards the person:
    // Wheel(control, 2) sends -240 and scrolls down, while negative notches scroll up.
    QWheelEvent event(local, hit.widget->mapToGlobal(local), QPoint(), QPoint(0, -120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(hit.widget, &event);
    QCoreApplication::processEvents();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult Point(QWidget *control, QPoint at)
{
    Hit hit;
    if (auto reachable = FindHit(control, at, hit); !reachable)
        return reachable;
    QTest::mouseMove(HandleOf(hit.window), hit.inWindow);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult Drag(QWidget *control, QPoint from, QPoint by)
{
    Hit hit;
    if (auto reachable = FindHit(control, from, hit); !reachable)
        return reachable;
    QWindow *window = HandleOf(hit.window);
    // The start is kept in screen coordinates because they stay valid when the drag moves the
    // window. From (100, 100) by (30, 0) the pointer ends at (130, 100), wherever the window is by
    // then.
    const QPoint startGlobal = window->mapToGlobal(hit.inWindow);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, hit.inWindow);
    QTest::mouseMove(window, window->mapFromGlobal(startGlobal + by));
    // The window may have moved under the pointer: release where the pointer is now.
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, window->mapFromGlobal(startGlobal + by));
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult Type(const QString &text)
{
    for (const QChar ch : text) {
        // For ASCII letters Qt's key codes equal the upper-case character, so 'a' becomes Key_A.
        // Other characters have no such code and travel only as the event's text, which is what a
        // field inserts.
        const ushort code = ch.toUpper().unicode();
        const Qt::Key key = code < 0x80 ? static_cast<Qt::Key>(code) : Qt::Key_unknown;
        if (auto sent = SendKey(key, Qt::NoModifier, QString(ch)); !sent)
            return sent;
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult Press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // Only the keys listed here carry text. Press(Key_A) sends a bare key, so Type is the way to
    // enter letters.
    QString text;
    if (key == Qt::Key_Tab)
        text = "\t";
    else if (key == Qt::Key_Escape)
        text = QString(QChar(0x1b));
    else if (key == Qt::Key_Return || key == Qt::Key_Enter)
        text = "\r";
    else if (key == Qt::Key_Backspace)
        text = "\b";
    else if (key == Qt::Key_Period)
        text = ".";
    // With Control held, the key is a command and must not also insert a character.
    if (modifiers & Qt::ControlModifier)
        text.clear();
    return SendKey(key, modifiers, text);
}

} // namespace ui_test
