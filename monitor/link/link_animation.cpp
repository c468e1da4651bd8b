#include "link/link_animation.h"

#include "ui/monitor_context.h"
#include "ui/skin.h"
#include "ui/strip_animation.h"
#include "skin_ids.h"

namespace monitor {
namespace {

namespace id = wlan::skin::id;

constexpr int kGifPassPauseMs = 200;
constexpr int kTitleTop = 161;
constexpr int kInfrastructureTitleLeft = 150;
constexpr int kAdhocTitleLeft = 170;

} // namespace

LinkAnimation::LinkAnimation(MonitorContext &ctx, StripAnimation &gif)
    : ctx_(ctx),
      gif_(gif)
{
}

// A pass suspends its own thread after one ShowGifStatus, so the next pass needs another Restart.
void LinkAnimation::InstallThread(ProbeAddresses addresses)
{
    addresses_ = std::move(addresses);
    ctx_.workers.animation->setPass([this](WorkerThread &self) {
        ShowGifStatus();
        self.suspend();
        self.sleepFor(kGifPassPauseMs);
    });
}

bool LinkAnimation::linkPageInSummary() const { return ctx_.state.currentPage == kLinkPage && ctx_.state.summaryView; }

void LinkAnimation::hideAnimation()
{
    ctx_.c.Img_Gif->hide();
    ctx_.c.Pal_Gif->hide();
}

void LinkAnimation::ShowIfHidden()
{
    FormControls &c = ctx_.c;
    if (!c.Img_Gif->isHidden() || !linkPageInSummary())
        return;
    c.Img_Gif->show();
    c.Pal_Gif->show();
    c.Pal_Gif->raise();
}

void LinkAnimation::SelectAnimation(link::GifState state)
{
    FormControls &c = ctx_.c;
    const link::AnimationLayout &layout = link::AnimationFor(state);
    if (ctx_.state.gifState != state)
        gif_.setStrip(layout.sourceImage);
    ctx_.state.gifState = state;
    SetSkinPicture(c.Img_GifTitle, link::AnimationTitle(state, ctx_.state.adapterOpen));
    c.Img_GifTitle->move(layout.titleAt.x, layout.titleAt.y);
    c.Pal_Gif->setGeometry(QRect(QPoint(layout.panelAt.x, layout.panelAt.y), c.Img_Gif->size()));
    c.Img_GifTitle->show();
    c.Img_GifTitle->raise();
    ShowIfHidden();
    if (titleShown)
        titleShown();
}

void LinkAnimation::ShowStatusPicture(int id)
{
    MonitorState &state = ctx_.state;
    state.statusImageId = id;
    Load_Img_Status(id);
    state.previousStatusImageId = id;
}

// Title ids share the LinkPage background: such an id selects the title and animation on top of it
// and is ignored while another page is current. Any other id is loaded as the background itself.
void LinkAnimation::Load_Img_Status(int vResID)
{
    MonitorState &state = ctx_.state;
    FormControls &c = ctx_.c;
    const bool linkPage = state.currentPage == kLinkPage;
    const bool linkPicture = vResID == id::LinkPage || vResID == link::kAdhocLinkTitle ||
                             vResID == link::kInfrastructureLinkTitle || vResID == link::kNoLinkTitle;
    if (linkPicture && !linkPage)
        return;
    SetSkinPicture(c.Img_Status, linkPicture ? id::LinkPage : vResID);
    if (!linkPage) {
        SetSkinPicture(c.Img_Title, 0);
        SetSkinPicture(c.Img_GifTitle, 0);
    } else if (!state.summaryView) {
        SetSkinPicture(c.Img_Title, link::LinkStatusImageId(true, ctx_.adapter.status.OperatingModeID));
        c.Img_Title->move(vResID == link::kInfrastructureLinkTitle ? kInfrastructureTitleLeft : kAdhocTitleLeft,
                          kTitleTop);
        SetSkinPicture(c.Img_GifTitle, 0);
        c.Img_GifTitle->move(70, 188);
    }
    const bool summary = linkPage && state.summaryView;
    // A closed adapter in the summary view is treated like a missing link, whatever picture was
    // asked for.
    if (vResID == link::kNoLinkTitle || (!state.adapterOpen && summary)) {
        SetSkinPicture(c.Img_Title, 0);
        // The detail view says "Scanning....." in its labels; the title would cover them.
        if (summary)
            SelectAnimation(link::MissingLinkAnimation(state.adapterOpen, configuredMode()));
    } else if (vResID == link::kInfrastructureLinkTitle && summary) {
        showModeTitle(vResID, kInfrastructureTitleLeft);
        SelectAnimation(link::InfrastructureGuess(state.gifState));
    } else if (vResID == link::kAdhocLinkTitle && summary) {
        showModeTitle(vResID, kAdhocTitleLeft);
        SelectAnimation(link::kGifAdhoc);
    }
    c.Pal_Gif->resize(c.Img_Gif->size());
    for (QLabel *title : {c.Img_Title, c.Img_GifTitle}) {
        title->raise();
        title->show();
    }
}

void LinkAnimation::showModeTitle(int id, int left)
{
    SetSkinPicture(ctx_.c.Img_Title, id);
    ctx_.c.Img_Title->move(left, kTitleTop);
}

// Falls back to infrastructure when the adapter is closed or unbound or its settings cannot be
// read.
uint8_t LinkAnimation::configuredMode() const
{
    WLAN_Profile profile{};
    if (ctx_.state.adapterOpen && ctx_.adapter.bound() && ctx_.adapter.readDriverSettings(profile))
        return profile.Config.OperatingModeID;
    return WLAN_MODE_INFRASTRUCTURE;
}

void LinkAnimation::ShowLinkStatusImage()
{
    if (ctx_.pages.lastPage != kLinkPage)
        return;
    FormControls &c = ctx_.c;
    int id = link::kNoLinkTitle;
    if (ctx_.state.adapterOpen) {
        ctx_.pages.ShowMoreInfo();
        id = link::LinkStatusImageId(true, ctx_.adapter.status.OperatingModeID);
    } else {
        ctx_.pages.HideMoreInfo();
        c.Img_LinkInfo->hide();
    }
    ShowStatusPicture(id);
}

void LinkAnimation::ShowLinkInfoImage()
{
    hideAnimation();
    SetSkinPicture(ctx_.c.Img_LinkInfo, id::LinkDetailPanel);
    ctx_.c.Img_LinkInfo->move(32, 190);
}

// The status is copied before the worker is resumed, so the pass finds the new record. The lock is
// needed because the worker reads handed_ on its own thread.
void LinkAnimation::Restart()
{
    {
        std::lock_guard lock(handedMutex_);
        handed_ = ctx_.adapter.status;
    }
    ctx_.workers.animation->resume();
}

void LinkAnimation::ShowGifStatus()
{
    // Runs on the animation thread: reads happen here, control changes on the UI thread.
    const bool idle = ctx_.workers.tcpip->isSuspended();
    if (!linkPageInSummary() || !idle) {
        RunOnUiThread(&ctx_.window, [this] { hideAnimation(); });
        return;
    }
    WLAN_Info status{};
    {
        // Held for the copy alone, so a slow probe further down cannot block Restart on the
        // user-interface thread.
        std::lock_guard lock(handedMutex_);
        status = handed_;
    }
    const link::GifRun run = link::GifRunFor(status);
    RunOnUiThread(&ctx_.window, [this, run] {
        if (run == link::GifRun::NoLink) {
            ShowStatusPicture(link::kNoLinkTitle);
            return;
        }
        ctx_.pages.ShowViewImage(ctx_.state.adapterOpen ? id::CardActive : id::CardInactive);
        ctx_.pages.ShowMoreInfo();
        if (run == link::GifRun::AdhocCell) {
            if (ctx_.state.previousStatusImageId != link::kAdhocLinkTitle)
                ShowStatusPicture(link::kAdhocLinkTitle);
            SelectAnimation(link::kGifAdhoc);
            return;
        }
        // Shows a provisional animation if none is visible yet; the probe below replaces it with
        // its result.
        if (ctx_.c.Pal_Gif->isHidden() && ctx_.state.summaryView)
            SelectAnimation(link::InfrastructureGuess(ctx_.state.gifState));
    });
    if (run != link::GifRun::ProbeInfrastructure)
        return;
    // Runs on the worker, outside RunOnUiThread, so that waiting for an answer does not freeze the
    // window.
    const bool reachable = ProbeInternet(addresses_);
    RunOnUiThread(&ctx_.window, [this, reachable] {
        // The user may have left the summary page during the probe, so the page is checked again
        // before the result is shown.
        if (!linkPageInSummary()) {
            hideAnimation();
            return;
        }
        SelectAnimation(link::ProbeResultAnimation(reachable));
    });
}

} // namespace monitor
