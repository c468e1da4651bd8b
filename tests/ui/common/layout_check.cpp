#include "layout_check.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

#include <algorithm>

#include "person.h"

namespace ui_test {
namespace {

// Widgets that Qt makes inside controls (viewports, scroll bars, the combo's parts) are
// part of their control.
bool IsControl(const QWidget *w)
{
    // The walk starts at the parent, so a tree or a combo box itself still counts as a control,
    // while everything nested in it at any depth does not.
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea *>(p) || qobject_cast<const QComboBox *>(p))
            return false;
    return true;
}

bool ShowsText(const QWidget *w)
{
    if (auto *label = qobject_cast<const QLabel *>(w))
        return !label->text().trimmed().isEmpty();
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLineEdit *>(w) ||
           qobject_cast<const QComboBox *>(w) || qobject_cast<const QTreeView *>(w);
}

// Where a label's text lands inside it.
QRect TextRect(const QLabel *label)
{
    // The alignment decides where the text lies in the label: a short right-aligned text leaves
    // the left part free to be covered. The result is clipped to the label, as text beyond its
    // edge is not drawn.
    const int flags = static_cast<int>(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    return QFontMetrics(label->font()).boundingRect(label->contentsRect(), flags, label->text()) & label->rect();
}

// A control paints over what lies below it; a transparent label only where its picture
// or its text is.
QRect PaintedRect(const QWidget *w)
{
    if (auto *label = qobject_cast<const QLabel *>(w); label && !label->autoFillBackground()) {
        // The size is taken in layout pixels: a 200 x 100 picture with a device pixel ratio of 2
        // covers 100 x 50.
        if (!label->pixmap().isNull())
            return QRect(QPoint(0, 0), label->pixmap().deviceIndependentSize().toSize()) & label->rect();
        // An empty rectangle tells the callers that this label hides nothing.
        if (label->text().trimmed().isEmpty())
            return {};
        return TextRect(label);
    }
    return w->rect();
}

// The part of a control whose covering hides its text.
QRect TextArea(const QWidget *w)
{
    auto *label = qobject_cast<const QLabel *>(w);
    return label && label->pixmap().isNull() ? TextRect(label) : w->rect();
}

QRect InWindow(const QWidget *w, QWidget *window, const QRect &rect)
{
    return QRect(w->mapTo(window, rect.topLeft()), rect.size());
}

// True when a is drawn above b (neither contains the other).
bool Above(const QWidget *a, const QWidget *b)
{
    // Both chains run from the outermost parent down to the widget, so equal entries at the front
    // are common ancestors.
    std::vector<const QWidget *> chainA, chainB;
    for (const QWidget *w = a; w; w = w->parentWidget())
        chainA.insert(chainA.begin(), w);
    for (const QWidget *w = b; w; w = w->parentWidget())
        chainB.insert(chainB.begin(), w);
    size_t i = 0;
    while (i < chainA.size() && i < chainB.size() && chainA[i] == chainB[i])
        ++i;
    // At i == 0 the two share no ancestor. When a chain is used up, one widget contains the other
    // or they are the same, and neither lies above.
    if (i == 0 || i == chainA.size() || i == chainB.size())
        return false;
    const QObjectList &siblings = chainA[i - 1]->children();
    // Qt paints later siblings over earlier ones. Only the two branches below the last common
    // ancestor matter: if a logo follows a panel in the child list, it lies above everything in
    // that panel, however deep.
    return siblings.indexOf(chainA[i]) > siblings.indexOf(chainB[i]);
}

QString TextOf(const QWidget *w)
{
    if (auto *label = qobject_cast<const QLabel *>(w))
        return label->text();
    if (auto *button = qobject_cast<const QAbstractButton *>(w))
        return button->text();
    if (auto *combo = qobject_cast<const QComboBox *>(w))
        return combo->currentText();
    return {};
}

// Room the control's own frame and indicator take beside its text.
int TextRoom(const QWidget *w)
{
    // A negative indent means that Qt picks one itself, and it counts as 0 here. A contents width
    // of 100 with margin 2 and indent 5 leaves 100 - 4 - 5 = 91.
    if (auto *label = qobject_cast<const QLabel *>(w))
        return label->contentsRect().width() - 2 * label->margin() - label->indent() * (label->indent() > 0);
    if (qobject_cast<const QAbstractButton *>(w) && !qobject_cast<const QPushButton *>(w))
        return w->width() - 20; // the radio or check indicator
    if (qobject_cast<const QComboBox *>(w))
        return w->width() - 24; // the arrow
    return w->width() - 6;
}

// Skin pictures may lie a pixel or two over an edge (buttons at -2 in their panel, the logo
// at the window's right edge); more is a fault.
constexpr int kEdgeSlack = 2;

bool Inside(const QRect &outer, const QRect &inner)
{
    // With a slack of 2, a control at x = -2 in its panel passes and one at -3 does not.
    return outer.adjusted(-kEdgeSlack, -kEdgeSlack, kEdgeSlack, kEdgeSlack).contains(inner);
}

void CheckFits(const QWidget *w, const LayoutExceptions &exceptions, QStringList &problems)
{
    const QString name = Describe(w);
    const bool cutOnPurpose = std::find(exceptions.cutPictures.begin(), exceptions.cutPictures.end(),
                                        w->objectName()) != exceptions.cutPictures.end();
    // A label with scaled contents stretches its picture to its own size, so nothing can be cut
    // there.
    if (auto *label = qobject_cast<const QLabel *>(w);
        label && !cutOnPurpose && !label->pixmap().isNull() && !label->hasScaledContents()) {
        const QSize picture = label->pixmap().deviceIndependentSize().toSize();
        if (picture.width() > label->width() || picture.height() > label->height())
            problems << QString("%1: its %2 x %3 picture is cut to %4 x %5")
                            .arg(name)
                            .arg(picture.width())
                            .arg(picture.height())
                            .arg(label->width())
                            .arg(label->height());
    }
    const QString text = TextOf(w);
    // A text that begins with '<' is taken for markup, whose tags would be measured as if they
    // were shown.
    if (text.trimmed().isEmpty() || text.startsWith('<'))
        return;
    const QFontMetrics metrics(w->font());
    int widest = 0;
    // horizontalAdvance does not break at newlines, so each line is measured alone and the widest
    // one counts.
    for (const QString &line : text.split('\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const int lines = static_cast<int>(text.count('\n')) + 1;
    auto *label = qobject_cast<const QLabel *>(w);
    const bool wraps = label && label->wordWrap();
    // A wrapping label breaks its lines to its width, so neither this check nor the height check
    // applies to it.
    if (!wraps && widest > TextRoom(w))
        problems << QString("%1: \"%2\" needs %3 pixels, has %4").arg(name, text).arg(widest).arg(TextRoom(w));
    // Two pixels are forgiven: two lines of 15 need 30, so a height of 28 passes and 27 is
    // reported.
    if (!wraps && metrics.height() * lines > w->height() + 2)
        problems << QString("%1: \"%2\" needs %3 pixels of height, has %4")
                        .arg(name, text)
                        .arg(metrics.height() * lines)
                        .arg(w->height());
}

} // namespace

::testing::AssertionResult LayoutIsClean(QWidget *window, const LayoutExceptions &exceptions)
{
    QStringList problems;
    std::vector<const QWidget *> shown;
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        // isVisibleTo answers as if the window were shown, so the check also works before it is on
        // screen. Child widgets that are windows of their own, such as dialogs, are left out.
        if (!w->isVisibleTo(window) || !IsControl(w) || w->isWindow() || w->width() <= 0 || w->height() <= 0)
            continue;
        shown.push_back(w);
        const QRect inWindow = InWindow(w, window, w->rect());
        // A control outside the window gets only this message. Sticking out of a panel is tested
        // only for the rest, and a label that paints nothing may do so.
        if (!Inside(window->rect(), inWindow))
            problems << QString("%1 lies outside the window").arg(Describe(w));
        else if (w->parentWidget() != window && !Inside(w->parentWidget()->rect(), w->geometry()) &&
                 !PaintedRect(w).isEmpty())
            problems << QString("%1 sticks out of %2").arg(Describe(w), Describe(w->parentWidget()));
        CheckFits(w, exceptions, problems);
    }
    for (const QWidget *below : shown) {
        if (!ShowsText(below))
            continue;
        const QRect area = InWindow(below, window, TextArea(below));
        for (const QWidget *top : shown) {
            // A panel always overlaps its own children, so pairs in which one contains the other
            // are skipped. Above() lets each remaining pair be reported in one direction only.
            if (top == below || top->isAncestorOf(below) || below->isAncestorOf(top) || !Above(top, below))
                continue;
            const QRect painted = PaintedRect(top);
            if (painted.isEmpty() || !InWindow(top, window, painted).intersects(area))
                continue;
            // The control on top comes first, so an exception does not excuse the reverse order.
            const std::pair<QString, QString> pair{top->objectName(), below->objectName()};
            if (std::find(exceptions.overlaps.begin(), exceptions.overlaps.end(), pair) != exceptions.overlaps.end())
                continue;
            problems << QString("%1 covers %2").arg(Describe(top), Describe(below));
        }
    }
    if (problems.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << problems.join("\n").toStdString();
}

} // namespace ui_test
