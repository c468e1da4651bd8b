// A person at the screen: clicks land where the pointer is, on whatever widget lies on
// top there, and keys go to the widget with the focus. A click fails the test when the
// control is not what a person would hit at that point (hidden, covered, disabled,
// zero-sized, outside the window or its shape, or behind a modal window).
#pragma once

#include <gtest/gtest.h>

#include <QPoint>
#include <QString>
#include <QStringList>

#include <Qt>

class QComboBox;
class QWidget;
class QTreeView;

namespace ui_test {

// The top-most widget a person hits at `at` (in the control's coordinates, its centre
// when omitted), or why there is none.
::testing::AssertionResult Reachable(QWidget *control, QPoint at = QPoint(-1, -1));

// Press and release (or a double click) of the left button at the point, through the window.
::testing::AssertionResult Click(QWidget *control, QPoint at = QPoint(-1, -1));
::testing::AssertionResult DoubleClick(QWidget *control, QPoint at = QPoint(-1, -1));
// A click on a row of a list, at the middle of its first column's text.
::testing::AssertionResult ClickRow(QTreeView *list, int row);
::testing::AssertionResult DoubleClickRow(QTreeView *list, int row);
// What a person reads in a list's column, row by row.
QStringList ShownColumn(const QTreeView *list, int column = 0);
// Turns the wheel over the control (positive: down by that many notches).
::testing::AssertionResult Wheel(QWidget *control, int notches);
// Moves the pointer onto the control, as a hover.
::testing::AssertionResult Point(QWidget *control, QPoint at = QPoint(-1, -1));

// Presses the left button at `from` (in the control's coordinates), moves by `by` and
// releases: a drag.
::testing::AssertionResult Drag(QWidget *control, QPoint from, QPoint by);

// Typing into the focused widget; fails when nothing has the focus.
::testing::AssertionResult Type(const QString &text);
::testing::AssertionResult Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Replaces a field's text: a click on it, all of it selected with Ctrl+A, then the keys.
::testing::AssertionResult Retype(QWidget *field, const QString &text);
// Opens a drop-down list with a click and picks an entry with the arrow keys and Return.
::testing::AssertionResult Choose(QComboBox *list, int index);

// Answers the next message box that opens (a modal question) as a person does: a click
// on its button. The box's text goes to `shownText` when given.
void AnswerMessageBox(int standardButton, QString *shownText = nullptr);

// A readable name for a widget: its object name or its class and text.
QString Describe(const QWidget *widget);

} // namespace ui_test
