#include "ui/pages.h"

#include "adapter/adapter.h"
#include "base/status_timers.h"
#include "ui/hover.h"
#include "ui/skin.h"
#include "ui/sounds.h"
#include "ui/stacking.h"
#include "skin_ids.h"

namespace monitor {
namespace {

namespace id = wlan::skin::id;

constexpr int kNoLinkPicture = id::NoAccessPointTitle;
// The pause of the Site Survey and Profiles tabs before their page is switched.
constexpr int kTabPauseMs = 150;

struct PagePicture {
    int page;
    int id;
};

// Pictures that depend on the page alone. ShowPagePicture picks the link page's picture from the
// link state instead, and a page without a row leaves the current picture in place.
constexpr PagePicture kPagePictures[] = {
    {1, id::SurveyPage},          {2, id::ProfilesPage},        {3, id::WizardNamePage}, {4, id::WizardModePage},
    {5, id::WizardChannel24Page}, {6, id::WizardTcpIpPage},     {8, id::WizardWepPage},  {12, id::WizardSummaryPage},
    {13, id::WizardActivatePage}, {18, id::WizardChannel5Page},
};

bool LinkReady(const WLAN_Info &status) { return status.StationState == WLAN_STATION_STATE_READY; }

int ModeTitle(const WLAN_Info &status) { return status.OperatingModeID ? id::InfrastructureTitle : id::AdhocTitle; }

} // namespace

Pages::Pages(FormControls &c, MonitorState &state, Adapter &adapter, StatusTimers &timers, Sounds &sounds, Hover &hover)
    : c_(c),
      state_(state),
      adapter_(adapter),
      timers_(timers),
      sounds_(sounds),
      hover_(hover)
{
}

void Pages::loadStatusPicture(int id)
{
    if (statusPictureLoader_)
        statusPictureLoader_(id);
}

int Pages::PagePictureId(int page)
{
    for (const PagePicture &entry : kPagePictures)
        if (entry.page == page)
            return entry.id;
    return 0;
}

void Pages::setPageBuilder(int page, PageBuilder builder)
{
    if (page >= 0 && page <= kLastPage)
        builders_[page] = std::move(builder);
}

int Pages::cardPictureId() const { return state_.adapterOpen ? id::CardActive : id::CardInactive; }

void Pages::SetTabImages(int linkId, int surveyId, int profilesId)
{
    FormControls &c = c_;
    SetSkinPicture(c.Img_Link, linkId);
    SetSkinPicture(c.Img_SiteSurvey, surveyId);
    SetSkinPicture(c.Img_Profiles, profilesId);
    c.Pal_Link->resize(c.Img_Link->size());
    c.Pal_SiteSurvey->resize(c.Img_SiteSurvey->size());
    c.Pal_Profiles->resize(c.Img_Profiles->size());
}

// Reloads the picture only when the id changes. It is raised just on the way from hidden to shown,
// so repeated calls leave the stacking order alone.
void Pages::ShowLogoImage(int id)
{
    QLabel *logo = c_.Img_Logo;
    if (logoImageId != id) {
        SetSkinPicture(logo, id);
        logoImageId = id;
    }
    logo->move(446, 168);
    if (logo->isHidden()) {
        logo->show();
        logo->raise();
    }
}

// Does nothing while a survey runs. Pages from 3 up hide the picture; below that, Pal_Menu is
// shrunk to zero size at the same spot, which also clips away the buttons inside it.
void Pages::ShowViewImage(int id)
{
    if (adapter_.surveyRunning())
        return;
    QLabel *view = c_.Img_View;
    if (state_.currentPage >= 3) {
        view->hide();
        return;
    }
    if (viewImageId != id) {
        SetSkinPicture(view, id);
        viewImageId = id;
    }
    c_.Pal_Menu->setGeometry(455, 260, 0, 0);
    view->move(455, 260);
    if (view->isHidden()) {
        view->show();
        view->raise();
    }
}

bool Pages::ShowPagePicture(int page)
{
    MonitorState &state = state_;
    ShowViewImage(cardPictureId());
    int id = 0;
    if (page == kLinkPage) {
        const WLAN_Info &status = adapter_.status;
        if (LinkReady(status)) {
            ShowMoreInfo();
            if (!state.summaryView || state.adapterOpen) {
                id = ModeTitle(status);
            } else if (!adapter_.surveyRunning()) {
                HideMoreInfo();
                id = kNoLinkPicture;
            }
        } else if (state.adapterOpen && adapter_.bound()) {
            WLAN_Info fresh{};
            adapter_.readStatus(fresh);
            if (!LinkReady(fresh)) {
                HideMoreInfo();
                id = kNoLinkPicture;
            }
        }
    } else {
        id = PagePictureId(page);
    }
    if (id) {
        state.statusImageId = id;
        loadStatusPicture(id);
        state.previousStatusImageId = state.statusImageId.load();
    }
    return true;
}

// Calls the builder of lastPage with false, so it must run before lastPage changes. A negative
// lastPage or a page without a builder is skipped.
void Pages::HideLastPage()
{
    if (lastPage >= 0 && lastPage <= kLastPage && builders_[lastPage])
        builders_[lastPage](false);
}

void Pages::HideMenuButtons()
{
    FormControls &c = c_;
    // The card picture is brought back only on the first call after the flag was cleared; the
    // buttons are hidden on every call.
    if (!menuButtonsHidden) {
        ShowViewImage(cardPictureId());
        c.Img_View->raise();
        c.Img_View->show();
        menuButtonsHidden = true;
        c.Img_SaveTip->hide();
    }
    for (QLabel *b : {c.Img_Next, c.Img_Yes, c.Img_No, c.Img_Cancel, c.Img_Back, c.Img_ActnewNow, c.Img_ActnewLater})
        b->hide();
}

void Pages::ShowMoreInfo()
{
    c_.Pal_MoreInfo->show();
    c_.Pal_MoreInfo->raise();
}

// Acts only in the summary view, so otherwise the panel with its Back button stays. The survey and
// profiles pages must remove it in either view and hide Pal_MoreInfo directly.
void Pages::HideMoreInfo()
{
    if (state_.summaryView)
        c_.Pal_MoreInfo->hide();
}

void Pages::showQualityBars(bool show)
{
    FormControls &c = c_;
    for (QWidget *w : std::initializer_list<QWidget *>{c.Status_Img_SignalStreng, c.Status_Img_LinkQuality,
                                                       c.Status_Lbl_SignalStrength, c.Status_Lbl_LinkQuality}) {
        w->setVisible(show);
        if (show)
            w->raise();
    }
    ShowSummaryLine(show);
}

void Pages::ShowSummaryLine(bool onLinkPage)
{
    QLabel *line = c_.Status_Lbl_Summary;
    const bool linkShown = state_.adapterOpen && LinkReady(adapter_.status);
    const bool shown =
        onLinkPage && state_.summaryView && (linkShown || !state_.adapterOpen) && !line->text().isEmpty();
    line->setVisible(shown);
    if (shown)
        RaiseOverSiblings(line);
}

void Pages::hideAnimation()
{
    c_.Img_Gif->hide();
    c_.Pal_Gif->hide();
}

void Pages::ShowLinkPage()
{
    MonitorState &state = state_;
    FormControls &c = c_;
    HideLastPage();
    state.currentPage = kLinkPage;
    c.Pal_Search->hide();
    ShowLogoImage(id::LogoBothBands);
    ShowPagePicture(kLinkPage);
    if (state.adapterOpen && builders_[kLinkPage])
        builders_[kLinkPage](!state.summaryView);
    HideMenuButtons();
    lastPage = kLinkPage;
    if (state.adapterOpen) {
        ShowViewImage(id::CardActive);
        showQualityBars(true);
    } else {
        HideMoreInfo();
        state.statusImageId = kNoLinkPicture;
        loadStatusPicture(kNoLinkPicture);
        state.previousStatusImageId = kNoLinkPicture;
        if (c.Img_Gif->isHidden() || c.Pal_Gif->isHidden()) {
            c.Img_Gif->show();
            c.Pal_Gif->show();
            c.Pal_Gif->raise();
        }
        showQualityBars(false);
        ShowSummaryLine(true); // what is missing, when something is
    }
}

void Pages::ShowSurveyPage()
{
    FormControls &c = c_;
    c.Pal_MoreInfo->hide();
    showQualityBars(false);
    HideLastPage();
    state_.currentPage = kSurveyPage;
    ShowLogoImage(id::LogoBothBands);
    ShowPagePicture(kSurveyPage);
    if (builders_[kSurveyPage])
        builders_[kSurveyPage](true);
    HideMenuButtons();
    lastPage = kSurveyPage;
    hideAnimation();
}

void Pages::ShowProfilesPage()
{
    MonitorState &state = state_;
    HideLastPage();
    state.currentPage = kProfilesPage;
    ShowLogoImage(id::LogoBothBands);
    state.returnPage = kProfilesPage;
    state.editMode = 0;
    ShowPagePicture(kProfilesPage);
    if (builders_[kProfilesPage])
        builders_[kProfilesPage](true);
    HideMenuButtons();
    lastPage = kProfilesPage;
    hideAnimation();
    c_.Pal_MoreInfo->hide();
}

void Pages::finishTabClick(int tab)
{
    sounds_.Play("click.wav");
    selectedTab = tab;
}

void Pages::Img_LinkClick()
{
    tabClicks_.run([this](const TabClicks::Done &done) {
        hoverTab = kLinkPage;
        HideMenuButtons();
        if (selectedTab != kLinkPage) {
            ShowLogoImage(id::LogoBothBands);
            SetTabImages(id::TabLinkSelected, id::TabSurvey, id::TabProfiles);
            ShowLinkPage();
        }
        finishTabClick(kLinkPage);
        done();
    });
}

void Pages::Img_SiteSurveyClick()
{
    tabClicks_.run([this](TabClicks::Done done) {
        hoverTab = kSurveyPage;
        hideAnimation();
        c_.Pal_MoreInfo->hide();
        showQualityBars(false);
        tabClicks_.after(kTabPauseMs, [this, done = std::move(done)] {
            timers_.startConnectCheck();
            HideMenuButtons();
            if (selectedTab != kSurveyPage) {
                ShowLogoImage(id::LogoBothBands);
                SetTabImages(id::TabLink, id::TabSurveySelected, id::TabProfiles);
                ShowSurveyPage();
                if (surveyPageOpened_)
                    surveyPageOpened_();
            }
            finishTabClick(kSurveyPage);
            done();
        });
    });
}

void Pages::Img_ProfilesClick()
{
    tabClicks_.run([this](TabClicks::Done done) {
        if (state_.wzcRunning) {
            done();
            return;
        }
        hideAnimation();
        c_.Pal_MoreInfo->hide();
        showQualityBars(false);
        tabClicks_.after(kTabPauseMs, [this, done = std::move(done)] {
            hoverTab = kProfilesPage;
            if (selectedTab != kProfilesPage) {
                SetTabImages(id::TabLink, id::TabSurvey, id::TabProfilesSelected);
                const MonitorState &state = state_;
                if (state.editMode && state.returnPage >= 3 && openEditingPage_)
                    openEditingPage_(state.returnPage);
                else
                    ShowProfilesPage();
            }
            finishTabClick(kProfilesPage);
            done();
        });
    });
}

void Pages::StepTab(int step)
{
    ImageButton *tabs[] = {c_.Img_Link, c_.Img_SiteSurvey, c_.Img_Profiles};
    int tab = selectedTab < kLinkPage || selectedTab > kProfilesPage ? kLinkPage : selectedTab;
    do
        tab = (tab + step + 3) % 3;
    while (!tabs[tab]->isEnabled());
    // First, so the page may move the focus on (the survey list takes it when it follows the link).
    tabs[tab]->setFocus(Qt::TabFocusReason);
    if (tab == kLinkPage)
        Img_LinkClick();
    else if (tab == kSurveyPage)
        Img_SiteSurveyClick();
    else
        Img_ProfilesClick();
}

// Unlike a click on the Profiles tab, this opens the list even when that tab is already selected,
// and it never resumes an edit.
void Pages::ReturnToProfiles()
{
    hoverTab = 3;
    SetTabImages(id::TabLink, id::TabSurvey, id::TabProfilesSelected);
    ShowProfilesPage();
    sounds_.Play("click.wav");
    selectedTab = kProfilesPage;
    menuButtonsHidden = true;
    hover_.SetMenuButtonImage(0);
}

} // namespace monitor
