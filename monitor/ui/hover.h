// Hover feedback of the image buttons: the menu buttons and the system button show a
// second picture while the pointer is over them, and get their normal one back when
// the pointer moves elsewhere or leaves the window.
#pragma once

#include <QWidget>

#include <atomic>

#include "ui/form_controls.h"
#include "ui/sounds.h"

namespace monitor {

class WorkerThread;

enum HoverItem : int {
    kHoverNone = -1,
    kHoverBack = 0,
    kHoverNext = 1,
    kHoverCancel = 2,
    kHoverYes = 3,
    kHoverNo = 4,
    kHoverActnewNow = 6,
    kHoverActnewLater = 7,
    kHoverSystemButton = 8,
};

class Hover {
public:
    Hover(QWidget &form, FormControls &controls, Sounds &sounds);

    // Picture `id` into the control of its menu-button row; 0, a negative id or an id
    // of no row clears the menu-button pictures.
    void SetMenuButtonImage(int id);
    // Gives the item last hovered its normal picture when the pointer is elsewhere.
    void ResetHover();

    // Pointer over menu or system button `item`.
    void ItemPointerMoved(int item);
    // Pointer over tab `tab`.
    void TabPointerMoved(int tab);
    // Pointer over a bare point, the logo or the card picture.
    void PointerLeftItems();
    // Pointer over the survey list, which counts as the Site Survey tab.
    void SurveyListPointerMoved();

    // One run of the hover-reset thread: while an item shows its hover picture, asks the
    // user-interface thread to reset it when the pointer is outside the window, then
    // waits 200 ms; while none does, sleeps until one does.
    void MessageThreadPass(WorkerThread &thread);
    // The thread that runs MessageThreadPass, woken when a hover starts.
    void setResetThread(WorkerThread *thread) { resetThread_ = thread; }

    // Read by the hover-reset thread too.
    std::atomic<int> hoverItem{kHoverNone};
    int pointerItem = kHoverNone;

private:
    void checkPointerOutside();
    void setHoverItem(int item);

    WorkerThread *resetThread_ = nullptr;

    QWidget &window_;
    FormControls &c_;
    Sounds &sounds_;
    std::atomic<bool> checkQueued_{false};
};

} // namespace monitor
