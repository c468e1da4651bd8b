#include "ui/pages.h"

#include "app/main_form.h"
#include "base/pump_delay.h"
#include "base/timer_intervals.h"
#include "ui/skin.h"

namespace monitor {
namespace {

constexpr int kNoLinkPicture = 1007;

struct PagePicture {
    int page;
    int id;
};

constexpr PagePicture kPagePictures[] = {
    {1, 1003}, {2, 1004}, {3, 1011}, {4, 1012}, {5, 1013}, {6, 1014}, {8, 1015}, {12, 1020}, {13, 1021},
    {18, 1018},
};

bool LinkReady(const WLAN_Info &status) { return status.StationState == WLAN_STATION_STATE_READY; }

int ModeTitle(const WLAN_Info &status) { return status.OperatingModeID ? 1006 : 1005; }

} // namespace

Pages::Pages(TMainFrm &form) : form_(form) {}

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

int Pages::cardPictureId() const { return form_.state.adapterOpen ? 1029 : 1027; }

void Pages::SetTabImages(int linkId, int surveyId, int profilesId)
{
    FormControls &c = form_.c;
    SetSkinPicture(c.Img_Link, linkId);
    SetSkinPicture(c.Img_SiteSurvey, surveyId);
    SetSkinPicture(c.Img_Profiles, profilesId);
    c.Pal_Link->resize(c.Img_Link->size());
    c.Pal_SiteSurvey->resize(c.Img_SiteSurvey->size());
    c.Pal_Profiles->resize(c.Img_Profiles->size());
}

void Pages::ShowLogoImage(int id)
{
    QLabel *logo = form_.c.Img_Logo;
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

void Pages::ShowViewImage(int id)
{
    if (form_.adapter.surveyRunning())
        return;
    QLabel *view = form_.c.Img_View;
    if (form_.state.currentPage >= 3) {
        view->hide();
        return;
    }
    if (viewImageId != id) {
        SetSkinPicture(view, id);
        viewImageId = id;
    }
    form_.c.Pal_Menu->setGeometry(455, 260, 0, 0);
    view->move(455, 260);
    if (view->isHidden()) {
        view->show();
        view->raise();
    }
}

bool Pages::ShowPagePicture(int page)
{
    MonitorState &state = form_.state;
    ShowViewImage(cardPictureId());
    int id = 0;
    if (page == kLinkPage) {
        const WLAN_Info &status = form_.adapter.status;
        if (LinkReady(status)) {
            ShowMoreInfo();
            if (!state.summaryView || state.adapterOpen) {
                id = ModeTitle(status);
            } else if (!form_.adapter.surveyRunning()) {
                HideMoreInfo();
                id = kNoLinkPicture;
            }
        } else if (state.adapterOpen && form_.adapter.bound()) {
            WLAN_Info fresh{};
            form_.adapter.readStatus(fresh);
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
        form_.linkAnimation->Load_Img_Status(id);
        state.previousStatusImageId = state.statusImageId.load();
    }
    ProcessPendingMessages();
    return true;
}

void Pages::HideLastPage()
{
    if (lastPage >= 0 && lastPage <= kLastPage && builders_[lastPage])
        builders_[lastPage](false);
}

void Pages::HideMenuButtons()
{
    FormControls &c = form_.c;
    if (!menuButtonsHidden) {
        ShowViewImage(cardPictureId());
        c.Img_View->raise();
        c.Img_View->show();
        menuButtonsHidden = true;
        c.Img_SaveTip->hide();
    }
    for (QLabel *b : {c.Img_Next, c.Img_Yes, c.Img_No, c.Img_Cancel, c.Img_Back, c.Img_ActnewNow,
                      c.Img_ActnewLater})
        b->hide();
}

void Pages::ShowMoreInfo()
{
    form_.c.Pal_MoreInfo->show();
    form_.c.Pal_MoreInfo->raise();
}

void Pages::HideMoreInfo()
{
    if (form_.state.summaryView)
        form_.c.Pal_MoreInfo->hide();
}

void Pages::showQualityBars(bool show)
{
    FormControls &c = form_.c;
    for (QWidget *w : std::initializer_list<QWidget *>{c.Status_Img_SignalStreng, c.Status_Img_LinkQuality,
                                                       c.Status_Lbl_SignalStrength, c.Status_Lbl_LinkQuality}) {
        w->setVisible(show);
        if (show)
            w->raise();
    }
}

void Pages::hideAnimation()
{
    form_.c.Img_Gif->hide();
    form_.c.Pal_Gif->hide();
}

void Pages::ShowLinkPage()
{
    MonitorState &state = form_.state;
    FormControls &c = form_.c;
    HideLastPage();
    state.currentPage = kLinkPage;
    c.Pal_Search->hide();
    ShowLogoImage(1024);
    ShowPagePicture(kLinkPage);
    if (state.adapterOpen && builders_[kLinkPage])
        builders_[kLinkPage](!state.summaryView);
    HideMenuButtons();
    lastPage = kLinkPage;
    if (state.adapterOpen) {
        ShowViewImage(1029);
        showQualityBars(true);
    } else {
        HideMoreInfo();
        state.statusImageId = kNoLinkPicture;
        form_.linkAnimation->Load_Img_Status(kNoLinkPicture);
        state.previousStatusImageId = kNoLinkPicture;
        if (c.Img_Gif->isHidden() || c.Pal_Gif->isHidden()) {
            c.Img_Gif->show();
            c.Pal_Gif->show();
            c.Pal_Gif->raise();
        }
        showQualityBars(false);
    }
}

void Pages::ShowSurveyPage()
{
    FormControls &c = form_.c;
    c.Pal_MoreInfo->hide();
    showQualityBars(false);
    HideLastPage();
    form_.state.currentPage = kSurveyPage;
    ShowLogoImage(1024);
    ShowPagePicture(kSurveyPage);
    if (builders_[kSurveyPage])
        builders_[kSurveyPage](true);
    HideMenuButtons();
    lastPage = kSurveyPage;
    hideAnimation();
    ProcessPendingMessages();
}

void Pages::ShowProfilesPage()
{
    MonitorState &state = form_.state;
    HideLastPage();
    state.currentPage = kProfilesPage;
    ShowLogoImage(1024);
    state.returnPage = kProfilesPage;
    state.editMode = 0;
    ShowPagePicture(kProfilesPage);
    if (builders_[kProfilesPage])
        builders_[kProfilesPage](true);
    HideMenuButtons();
    lastPage = kProfilesPage;
    hideAnimation();
    form_.c.Pal_MoreInfo->hide();
    ProcessPendingMessages();
}

void Pages::finishTabClick(int tab)
{
    form_.sounds.Play("click.wav");
    selectedTab = tab;
}

void Pages::Img_LinkClick()
{
    hoverTab = kLinkPage;
    HideMenuButtons();
    if (selectedTab != kLinkPage) {
        ShowLogoImage(1024);
        SetTabImages(1081, 1084, 1086);
        ShowLinkPage();
    }
    finishTabClick(kLinkPage);
}

void Pages::Img_SiteSurveyClick()
{
    FormControls &c = form_.c;
    hoverTab = kSurveyPage;
    hideAnimation();
    c.Pal_MoreInfo->hide();
    showQualityBars(false);
    PumpDelay(150);
    form_.ConnectCheckTimer.start(kConnectCheckMs);
    HideMenuButtons();
    if (selectedTab != kSurveyPage) {
        ShowLogoImage(1024);
        SetTabImages(1082, 1083, 1086);
        ShowSurveyPage();
        if (surveyPageOpened_)
            surveyPageOpened_();
    }
    finishTabClick(kSurveyPage);
}

void Pages::Img_ProfilesClick()
{
    if (form_.wzcRunning)
        return;
    hideAnimation();
    form_.c.Pal_MoreInfo->hide();
    showQualityBars(false);
    PumpDelay(150);
    hoverTab = kProfilesPage;
    if (selectedTab != kProfilesPage) {
        SetTabImages(1082, 1084, 1085);
        const MonitorState &state = form_.state;
        if (state.editMode && state.returnPage >= 3 && openEditingPage_)
            openEditingPage_(state.returnPage);
        else
            ShowProfilesPage();
    }
    finishTabClick(kProfilesPage);
}

void Pages::ReturnToProfiles()
{
    hoverTab = 3;
    SetTabImages(1082, 1084, 1085);
    ShowProfilesPage();
    form_.sounds.Play("click.wav");
    selectedTab = kProfilesPage;
    menuButtonsHidden = true;
    form_.hover.SetMenuButtonImage(0);
}

} // namespace monitor
