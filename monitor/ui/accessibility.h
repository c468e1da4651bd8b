// What assistive technology is told of the skinned window. The window is drawn from
// pictures, so the controls that are pictures get their role here and their name from
// the words their current picture shows; value labels read with the caption the skin
// draws beside them ("Network: Harbor-G"); the level bars report their value; the
// application reads as the product. Changes of a name or value are announced.
#pragma once

#include <QAccessible>
#include <QString>

class QAbstractButton;
class QWidget;
class QLabel;

namespace monitor {
class ImageButton;
}

namespace monitor::access {

inline constexpr char kProductName[] = "Wireless LAN Monitor";

// Installs the interfaces of the picture controls, the captioned labels and the
// application; once per process, before the first window is shown.
void Install();

// A picture that acts as a control or shows a state: its role (the name comes from
// the picture shown, or from the status text). Buttons and tabs take the keyboard focus.
void SetRole(QWidget *control, QAccessible::Role role);
// A radio and the picture beside it that shows its words: the radio reads with them, the
// picture is only a graphic. The page that makes both pairs them.
void PairRadioWithPicture(QAbstractButton *radio, ImageButton *picture);
// Names every control of the window that the skin captions (kControlCaptions), each by
// its own object name; run once its controls exist (after the radios are paired).
void NameControls(QWidget *window);
// The level bar's value, 0..100; announced when it changes.
void SetLevel(QWidget *bar, int value);
// The status text a status picture stands for ("Connected to Harbor-G"); announced when
// the name changes.
void SetStatusText(QWidget *status, const QString &text);
// Tells assistive technology that the control's name may have changed (a new picture).
void NameMayHaveChanged(QWidget *control);

} // namespace monitor::access
