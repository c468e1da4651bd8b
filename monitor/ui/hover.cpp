#include "ui/hover.h"

#include <QCursor>

#include "base/ui_thread.h"
#include "base/worker_thread.h"
#include "ui/skin.h"
#include "skin_ids.h"

namespace monitor {
namespace {

namespace id = wlan::skin::id;

// Rows are found by item and also by either picture id, and the first match wins, so an item or id
// must not appear in two rows.
struct MenuButtonRow {
    int item;
    ImageButton *FormControls::*control;
    int normalId;
    int hoverId;
};

// Requested pictures; the No pictures show as the Cancel pictures on Img_No.
constexpr MenuButtonRow kMenuButtons[] = {
    {kHoverBack, &FormControls::Img_Back, id::MenuBack, id::MenuBackHover},
    {kHoverNext, &FormControls::Img_Next, id::MenuNext, id::MenuNextHover},
    {kHoverCancel, &FormControls::Img_Cancel, id::MenuCancel, id::MenuCancelHover},
    {kHoverYes, &FormControls::Img_Yes, id::MenuYes, id::MenuYesHover},
    {kHoverNo, &FormControls::Img_No, id::MenuNo, id::MenuNoHover},
    {kHoverActnewNow, &FormControls::Img_ActnewNow, id::MenuActivateNow, id::MenuActivateNowHover},
    {kHoverActnewLater, &FormControls::Img_ActnewLater, id::MenuActivateLater, id::MenuActivateLaterHover},
    {kHoverSystemButton, &FormControls::Image7, id::SystemButton, id::SystemButtonHover},
};

const MenuButtonRow *RowOfItem(int item)
{
    for (const MenuButtonRow &row : kMenuButtons)
        if (row.item == item)
            return &row;
    return nullptr;
}

const MenuButtonRow *RowOfId(int id)
{
    for (const MenuButtonRow &row : kMenuButtons)
        if (row.normalId == id || row.hoverId == id)
            return &row;
    return nullptr;
}

int ShownPicture(int requestedId)
{
    switch (requestedId) {
    case id::MenuNo:
        return id::MenuCancel;
    case id::MenuNoHover:
        return id::MenuCancelHover;
    default:
        return requestedId;
    }
}

} // namespace

Hover::Hover(QWidget &form, FormControls &controls, Sounds &sounds)
    : window_(form),
      c_(controls),
      sounds_(sounds)
{
}

void Hover::SetMenuButtonImage(int id)
{
    const MenuButtonRow *row = id > 0 ? RowOfId(id) : nullptr;
    if (!row) {
        for (ImageButton *b : {c_.Img_Back, c_.Img_Next, c_.Img_No, c_.Img_Yes, c_.Img_ActnewNow, c_.Img_ActnewLater})
            SetSkinPicture(b, 0);
        return;
    }
    SetSkinPicture(c_.*(row->control), ShownPicture(id));
    if (row->item == kHoverYes)
        SetSkinPicture(c_.Img_Cancel, id);
}

void Hover::ResetHover()
{
    // Equal values mean the pointer is still on the same item, whose hover picture must stay.
    if (hoverItem == pointerItem)
        return;
    if (const MenuButtonRow *row = RowOfItem(hoverItem))
        SetMenuButtonImage(row->normalId);
}

// Moving from kHoverBack to kHoverNext sets pointerItem to 1 while hoverItem is still 0, so Back
// gets its normal picture, the sound plays and Next gets its hover picture. Further moves over
// Next find both values at 1 and change nothing.
void Hover::ItemPointerMoved(int item)
{
    pointerItem = item;
    ResetHover();
    if (item != hoverItem) {
        sounds_.Play("change.wav");
        if (const MenuButtonRow *row = RowOfItem(item))
            SetMenuButtonImage(row->hoverId);
    }
    setHoverItem(item);
}

void Hover::TabPointerMoved(int tab)
{
    pointerItem = tab;
    if (hoverItem != tab)
        sounds_.Play("change.wav");
    ResetHover();
    setHoverItem(tab);
}

void Hover::PointerLeftItems()
{
    pointerItem = kHoverNone;
    ResetHover();
    setHoverItem(kHoverNone);
}

void Hover::SurveyListPointerMoved()
{
    pointerItem = 1;
    ResetHover();
    setHoverItem(1);
}

void Hover::checkPointerOutside()
{
    // Cleared so that a later pass can post the next check.
    checkQueued_ = false;
    if (!window_.frameGeometry().contains(QCursor::pos()))
        PointerLeftItems();
}

void Hover::setHoverItem(int item)
{
    const int before = hoverItem.exchange(item);
    // Only the change from none to some item needs a wake; between items the thread is already
    // making its 200 ms passes.
    if (before == kHoverNone && item != kHoverNone && resetThread_)
        resetThread_->wake();
}

void Hover::MessageThreadPass(WorkerThread &thread)
{
    // Nothing to check while nothing shows a hover picture: sleep until something does.
    if (!thread.sleepUntil([this] { return hoverItem != kHoverNone; }))
        return;
    // Pictures belong to the user-interface thread; one check waits there at a time.
    if (!checkQueued_.exchange(true))
        RunOnUiThread(&window_, [this] { checkPointerOutside(); });
    thread.sleepFor(200);
}

} // namespace monitor
