#include "app/wiring.h"

#include "app/main_form.h"
#include "emulated_windows.h"
#include "profiles/wizard.h"

namespace monitor {
namespace {

// The first successful poll's follow-up: the page shown again, the profile list
// read, and the window left in the tray unless the user opened it.
void SplashTimerTimer(TMainFrm &form)
{
    form.timers.stopSplash();
    const int tab = form.pages.selectedTab;
    if (tab == kSurveyPage)
        form.pages.ShowSurveyPage();
    else if (tab != kProfilesPage)
        form.pages.ShowLinkPage();
    // Not while the wizard is being entered from the list: its page is on its way.
    else if (form.state.currentPage == kProfilesPage && form.state.editMode == 0)
        form.pages.ShowProfilesPage();
    form.profileList->WLAN_Initialize();
    if (form.state.windowShown == 0) {
        form.HideToTray();
        form.state.windowShown = 1;
    }
    form.timers.resumeFollowUp();
    form.notifier->StartSettled();
}

void BuildLinkStatus(TMainFrm &form)
{
    MonitorContext &ctx = form.context;
    form.linkAnimation = std::make_unique<LinkAnimation>(ctx, *form.gifAnimation);
    form.linkPage = std::make_unique<LinkPage>(ctx, *form.linkAnimation);
    form.linkIcon = std::make_unique<LinkIcon>(
        LinkIcon::Parts{form, form.state, form.linkState, form.adapter, form.pages, form.tray, form.c.Img_GifTitle},
        *form.linkPage, *form.linkAnimation, *form.notifier);
    form.poll = std::make_unique<PollTick>(
        PollTick::Parts{form, form.state, form.linkState, form.adapter, form.timers, form.workers, form.tray},
        *form.linkAnimation, *form.linkPage, *form.linkIcon, [] { return win32::GetTickCount(); });
    form.presence = std::make_unique<Presence>(ctx, *form.linkAnimation, *form.linkIcon, *form.poll);
    LinkAnimation *animation = form.linkAnimation.get();
    form.pages.setStatusPictureLoader([animation](int id) { animation->Load_Img_Status(id); });
    LinkPage *page = form.linkPage.get();
    QObject::connect(form.c.Btn_MoreInfo, &QPushButton::clicked, &form, [page] { page->Btn_MoreInfoClick(); });
    QObject::connect(form.c.Btn_Back, &QPushButton::clicked, &form, [page] { page->Btn_BackClick(); });
    form.pages.setPageBuilder(kLinkPage, [page](bool show) { page->ShowLinkControls(show); });
    WorkerThreads &workers = form.workers;
    QObject::connect(page, &LinkPage::probeDue, &form, [&workers, animation] {
        if (workers.animationMayStart())
            animation->Restart();
    });
    QObject::connect(&form.linkState, &AdapterLinkState::valueChanged, page,
                     [page](AdapterLinkState::Value value, bool now) {
                         if (value == AdapterLinkState::Value::LinkUpHandled && now)
                             page->OnLinkUp();
                     });
    Presence *presence = form.presence.get();
    QObject::connect(presence, &Presence::resumeFailed, &form, &TMainFrm::HideToTray);
    QObject::connect(presence, &Presence::adapterGoing, page, &LinkPage::AdapterGoing);
    QObject::connect(presence, &Presence::adapterGone, page, &LinkPage::AdapterGone);
    QObject::connect(presence, &Presence::adapterMissing, page, &LinkPage::AdapterMissing);
}

void BuildNetworks(TMainFrm &form)
{
    MonitorContext &ctx = form.context;
    form.survey = std::make_unique<SurveyPage>(ctx);
    form.surveyFollow = std::make_unique<SurveyFollow>(ctx, *form.survey);
    form.connector = std::make_unique<Connector>(ctx, *form.survey, *form.profileList, *form.surveyFollow, *form.poll,
                                                 *form.linkPage, *form.linkIcon);
    SurveyPage *survey = form.survey.get();
    SurveyFollow *follow = form.surveyFollow.get();
    survey->followJoinedNetwork = [follow] { follow->CheckTimerTimer(); };
    PollTick *poll = form.poll.get();
    QObject::connect(poll, &PollTick::adapterPolled, &form, [survey] { survey->keepAvailable(); });
    QObject::connect(poll, &PollTick::firstStatusRead, &form, [follow] { follow->CheckTimerTimer(); });
    QObject::connect(poll, &PollTick::tickDone, &form, [follow] { follow->FollowListScroll(); });
    Presence *presence = form.presence.get();
    QObject::connect(presence, &Presence::adapterFound, &form, [survey] { survey->setAvailable(true); });
    // The marks go before the controls: the list is still enabled while they change.
    QObject::connect(presence, &Presence::adapterGone, &form, [survey] {
        survey->ClearConnectMarks();
        survey->setAvailable(false);
    });
    ProfileListPage *profiles = form.profileList.get();
    Connector *connector = form.connector.get();
    QObject::connect(profiles, &ProfileListPage::profileActivated, &form, [survey, connector] {
        survey->ClearConnectMarks();
        connector->ConnectToAP(true);
    });
    QObject::connect(profiles, &ProfileListPage::profileRemoved, &form, [survey] { survey->Update_APInfo(); });
}

void BuildProfiles(TMainFrm &form)
{
    MonitorContext &ctx = form.context;
    form.profileList = std::make_unique<ProfileListPage>(ctx, *form.poll, *form.linkPage);
    ProfileListPage *profiles = form.profileList.get();
    PollTick *poll = form.poll.get();
    QObject::connect(poll, &PollTick::firstPollStarted, &form, [profiles] { profiles->Profile_DefaultSet(); });
    QObject::connect(poll, &PollTick::firstRun, &form, [profiles] { profiles->DefaultSetting(); });
    Presence *presence = form.presence.get();
    // The rows go when the adapter comes back, until its stored list is read.
    QObject::connect(presence, &Presence::adapterFound, profiles, &ProfileListPage::ClearRows);
    QObject::connect(presence, &Presence::profileListRead, &form,
                     [profiles](const std::string &text) { profiles->ProfileListView_Change(text); });
}

// These handlers look the subsystem up through the form each time they fire, so the members must
// be set before a timer runs out. With the form as context object, the connections end when it is
// destroyed.
void ConnectTimers(TMainFrm &form)
{
    StatusTimers &timers = form.timers;
    QObject::connect(&timers, &StatusTimers::pollDue, &form, [&form] { form.poll->UpdateTimerTimer(); });
    QObject::connect(&timers, &StatusTimers::followUpDue, &form, [&form] { form.surveyFollow->CheckTimerTimer(); });
    QObject::connect(&timers, &StatusTimers::splashDue, &form, [&form] { SplashTimerTimer(form); });
    QObject::connect(&timers, &StatusTimers::connectCheckDue, &form,
                     [&form] { form.connector->ConnectCheckTimerTimer(); });
    QObject::connect(&timers, &StatusTimers::deviceCheckDue, &form, [&form] { form.DeviceCheckTimerTimer(); });
}

} // namespace

void WireSubsystems(TMainFrm &form)
{
    BuildLinkStatus(form);
    BuildProfiles(form);
    BuildNetworks(form);
    ConnectTimers(form);
    form.profileList->Install();
    form.survey->Install();
    form.connector->Install();
    form.wizard = std::make_unique<Wizard>(form.context, form.hover, *form.profileList, *form.linkPage);
    Connector *connector = form.connector.get();
    Wizard *wizard = form.wizard.get();
    QObject::connect(wizard, &Wizard::activateNowChosen, &form, [connector] { connector->ConnectToAP(true); });
    ProfileListPage *profiles = form.profileList.get();
    QObject::connect(profiles, &ProfileListPage::newProfileAsked, wizard, &Wizard::Profile_NewBtnClick);
    QObject::connect(profiles, &ProfileListPage::editProfileAsked, wizard, &Wizard::Profile_EditBtnClick);
    QObject::connect(profiles, &ProfileListPage::defaultProfileNamed, wizard->ProfileSet_ProfileName,
                     &QLineEdit::setText);
}

// Needs state.configPath filled in, and WireSubsystems run before it, because linkAnimation and
// presence are dereferenced at once.
void StartLinkStatus(TMainFrm &form)
{
    form.linkAnimation->InstallThread(ReadProbeAddresses(form.state.configPath));
    form.presence->InstallPowerThread();
    form.presence->WatchDeviceEvents();
}

} // namespace monitor
