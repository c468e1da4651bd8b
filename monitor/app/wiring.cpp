#include "app/wiring.h"

#include "app/main_form.h"
#include "emulated_windows.h"

namespace monitor {
namespace {

// The first successful poll's follow-up: the page shown again, the profile list
// read, and the window left in the tray unless the user opened it.
void SplashTimerTimer(TMainFrm &form)
{
    form.SplashTimer.stop();
    const int tab = form.pages.selectedTab;
    if (tab == kSurveyPage)
        form.pages.ShowSurveyPage();
    else if (tab != kProfilesPage)
        form.pages.ShowLinkPage();
    else if (form.state.currentPage == kProfilesPage)
        form.pages.ShowProfilesPage();
    form.profileList->WLAN_Initialize();
    if (form.state.windowShown == 0) {
        form.HideToTray();
        form.state.windowShown = 1;
    }
    form.CheckTimer.start();
    form.notifier->StartSettled();
}

} // namespace

void WireLinkStatus(TMainFrm &form)
{
    form.poll = std::make_unique<PollTick>(form, [] { return win32::GetTickCount(); });
    form.linkPage = std::make_unique<LinkPage>(form);
    form.linkIcon = std::make_unique<LinkIcon>(form);
    form.surveyFollow = std::make_unique<SurveyFollow>(form);
    form.presence = std::make_unique<Presence>(form);
    form.linkAnimation = std::make_unique<LinkAnimation>(form);
    form.profileList = std::make_unique<ProfileListPage>(form);
    PollTick *poll = form.poll.get();
    LinkPage *page = form.linkPage.get();
    SurveyFollow *follow = form.surveyFollow.get();
    QObject::connect(&form.UpdateTimer, &QTimer::timeout, &form, [poll] { poll->UpdateTimerTimer(); });
    QObject::connect(&form.CheckTimer, &QTimer::timeout, &form, [follow] { follow->CheckTimerTimer(); });
    QObject::connect(form.c.Btn_MoreInfo, &QPushButton::clicked, &form, [page] { page->Btn_MoreInfoClick(); });
    QObject::connect(form.c.Btn_Back, &QPushButton::clicked, &form, [page] { page->Btn_BackClick(); });
    form.pages.setPageBuilder(kLinkPage, [page](bool show) { page->ShowLinkControls(show); });
    poll->followJoinedNetwork = [follow] { follow->CheckTimerTimer(); };
    poll->followListScroll = [follow] { follow->FollowListScroll(); };
    ProfileListPage *profiles = form.profileList.get();
    profiles->Install();
    poll->profileDefaultSet = [profiles] { profiles->Profile_DefaultSet(); };
    poll->defaultSetting = [profiles] { profiles->DefaultSetting(); };
    form.presence->profileListRead = [profiles](const std::string &text) { profiles->ProfileListView_Change(text); };
    QObject::connect(&form.SplashTimer, &QTimer::timeout, &form, [&form] { SplashTimerTimer(form); });
    page->linkUpProbe = [&form] {
        if (form.ShowGifThread && form.ShowGifThread->isSuspended() && form.SetTCPIPThread->isSuspended())
            form.linkAnimation->Restart();
    };
}

void StartLinkStatus(TMainFrm &form)
{
    form.linkAnimation->InstallThread(ReadProbeAddresses(form.state.configPath));
    form.presence->InstallPowerThread();
    form.presence->WatchDeviceEvents();
}

} // namespace monitor
