#include "profiles/profile_list_page.h"

#include <QKeyEvent>

#include "app/main_form.h"
#include "base/pump_delay.h"
#include "base/timer_intervals.h"
#include "base/record_text_qt.h"
#include "rules/default_profile.h"
#include "rules/profile_list_text.h"
#include "rules/record_text.h"

namespace monitor {
namespace {

QString NetworkNameOf(const WLAN_Profile &profile)
{
    const size_t length = std::min<size_t>(profile.Config.SSID_length, sizeof profile.Config.SSID);
    return ShownText(std::string_view(reinterpret_cast<const char *>(profile.Config.SSID), length));
}

QString WirelessTypeWord(uint16_t netBand)
{
    switch (netBand & 0xFF) {
    case 1:
    case 3:
        return "802.11a";
    case 4:
    case 8:
    case 12:
        return "54g";
    default:
        return "802.11a + 54g";
    }
}

QString WepWord(uint8_t level)
{
    static const char *const words[] = {"Disabled", "64 Bits", "128 Bits", "152 Bits"};
    return level < std::size(words) ? words[level] : QString();
}

} // namespace

ProfileListPage::ProfileListPage(TMainFrm &form) : form_(form) {}

void ProfileListPage::Install()
{
    FormControls &c = form_.c;
    form_.pages.setPageBuilder(kProfilesPage, [this](bool show) { ShowProfileControls(show); });
    connect(c.Profile_DelBtn, &QPushButton::clicked, this, &ProfileListPage::Profile_DelBtnClick);
    connect(c.Profile_LstV_Profile1, &QTreeWidget::currentItemChanged, this,
            [this] { Profile_LstV_Profile1Change(); });
    connect(c.Profile_LstV_Profile1, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (clearSurveyMarks)
            clearSurveyMarks();
        if (connectWithProfile)
            connectWithProfile();
    });
    c.Profile_LstV_Profile1->installEventFilter(this);
}

std::vector<QWidget *> ProfileListPage::pageControls() const
{
    const FormControls &c = form_.c;
    std::vector<QWidget *> controls;
    for (const char *name : {"Profile_Lbl_WirelessType", "Profile_Lbl_NetworkType", "Profile_Lbl_TxRate",
                             "Profile_Lbl_Channel", "Profile_Lbl_WEP"})
        controls.push_back(FormLabel(form_, name));
    for (QWidget *w : std::initializer_list<QWidget *>{c.Profile_LstV_Profile1, c.Profile_NewBtn, c.Profile_EditBtn,
                                                       c.Profile_DelBtn, c.Profile_ConnectBtn, c.ProfileSet_ImportBtn,
                                                       c.ProfileSet_ExportBtn})
        controls.push_back(w);
    return controls;
}

void ProfileListPage::ShowProfileControls(bool show)
{
    const std::vector<QWidget *> controls = pageControls();
    if (show)
        for (QWidget *w : controls)
            w->raise();
    if (show != controls[1]->isVisible())
        for (QWidget *w : controls)
            w->setVisible(show);
    ProcessPendingMessages();
}

std::string ProfileListPage::readListText() const
{
    return form_.adapter.readProfileList();
}

void ProfileListPage::ProfileListView_Change(const std::string &listText)
{
    QTreeWidget *list = form_.c.Profile_LstV_Profile1;
    list->clear();
    const bool bound = form_.adapter.bound();
    WLAN_Profile work{};
    QList<QTreeWidgetItem *> rows;
    for (const std::string &name : ProfileListViewNames(listText)) {
        ProcessPendingMessages();
        CopyToField(work.cProfileName, name);
        if (bound)
            form_.adapter.readProfile(work);
        auto *row = new QTreeWidgetItem;
        SetRowName(row, name);
        row->setText(1, NetworkNameOf(work));
        rows << row;
    }
    // A refill that ran while events were processed above is replaced, never doubled.
    list->clear();
    list->addTopLevelItems(rows);
    list->setCurrentItem(nullptr);
    list->clearSelection();
}

void ProfileListPage::WLAN_Initialize()
{
    WLAN_Info &status = form_.adapter.status;
    status = WLAN_Info{};
    status.OperatingModeID = 1;
    status.Channel = 1;
    status.RateIndex = 4;
    status.FragThreshold = 2346;
    status.RTSThreshold = 2347;
    status.StationState = WLAN_STATION_STATE_RECONFIGURING;
    if (form_.state.closing)
        return;
    ProfileListView_Change(readListText());
    FormControls &c = form_.c;
    const bool rows = c.Profile_LstV_Profile1->topLevelItemCount() > 0;
    for (QWidget *w : std::initializer_list<QWidget *>{c.Profile_DelBtn, c.Profile_EditBtn, c.Profile_ConnectBtn,
                                                       c.ProfileSet_ExportBtn})
        w->setEnabled(rows);
    c.ProfileSet_ImportBtn->setEnabled(true);
    c.Profile_NewBtn->setEnabled(true);
}

bool ProfileListPage::Profile_DefaultSet()
{
    MonitorState &state = form_.state;
    if (state.closing)
        return false;
    const std::vector<std::string> names = SplitProfileListText(readListText());
    CopyToField(state.workProfile.Profile.cProfileName, kDefaultProfileName);
    const bool hasDefault = std::any_of(names.begin(), names.end(), [](const std::string &name) {
        return SameProfileName(name, kDefaultProfileName);
    });
    if (!hasDefault || state.First == 1) {
        if (showProfileName)
            showProfileName(kDefaultProfileName);
        FillDefaultProfile(state.workProfile, state, state.First == 1);
        Profile_DefaultWrite();
    }
    return true;
}

void ProfileListPage::Profile_DefaultWrite()
{
    MonitorState &state = form_.state;
    if (state.closing || !state.adapterOpen || !form_.adapter.bound())
        return;
    const WLAN_Profile_Ex &work = state.workProfile;
    const std::string name = TextOfField(work.Profile.cProfileName);
    // Only the default name itself is replaced; longer names that begin with it stay.
    const std::string text = DefaultWriteListText(readListText(), name);
    if (!FitsProfileListReadLimit(text))
        return; // a longer list would read back empty and lose every name
    form_.adapter.writeProfile(work);
    form_.adapter.writeProfileList(text);
    ProfileListView_Change(text);
}

void ProfileListPage::Profile_DelBtnClick()
{
    FormControls &c = form_.c;
    form_.UpdateTimer.stop();
    form_.CheckTimer.stop();
    form_.sounds.Play("click.wav");
    PumpDelay(100);
    QTreeWidget *list = c.Profile_LstV_Profile1;
    const QList<QTreeWidgetItem *> selected = list->selectedItems();
    if (selected.isEmpty() || selected.first()->text(0) == kDefaultProfileName) {
        form_.UpdateTimer.start(kStatusPollMs);
        form_.CheckTimer.start(kSurveyFollowUpMs);
        return;
    }
    delete selected.first();
    std::vector<std::string> names;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        names.push_back(RowNameBytes(list->topLevelItem(row)));
    if (form_.adapter.bound())
        form_.adapter.writeProfileList(ProfileListTextToStore(names));
    if (list->topLevelItemCount() > 0)
        list->setCurrentItem(list->topLevelItem(0));
    c.Connections_LstV_APs->clear();
    ProcessPendingMessages();
    if (rebuildSurveyList)
        rebuildSurveyList();
    form_.UpdateTimer.start(kStatusPollMs);
    form_.CheckTimer.start(kSurveyFollowUpMs);
}

void ProfileListPage::Profile_LstV_Profile1Change()
{
    QTreeWidgetItem *item = form_.c.Profile_LstV_Profile1->currentItem();
    if (!item || form_.state.closing || !form_.adapter.bound())
        return;
    WLAN_Profile work{};
    CopyToField(work.cProfileName, RowNameBytes(item));
    form_.adapter.readProfile(work);
    auto label = [this](const char *name) { return FormLabel(form_, name); };
    const bool adhoc = work.Config.OperatingModeID == 0;
    label("Profile_Lbl_WirelessType")->setText(WirelessTypeWord(work.Config.NetBand));
    label("Profile_Lbl_NetworkType")->setText(adhoc ? "AdHoc" : "Infrastructure");
    label("Profile_Lbl_TxRate")->setText("Auto");
    label("Profile_Lbl_Channel")->setText(adhoc && work.Config.Channel != 0 ? QString::number(work.Config.Channel)
                                                                              : QString("Auto"));
    label("Profile_Lbl_WEP")->setText(WepWord(work.Wep.EncryptionLevel));
}

bool ProfileListPage::DefaultSetting()
{
    MonitorState &state = form_.state;
    form_.UpdateTimer.stop();
    if (!form_.adapter.bound())
        return true;
    WLAN_Profile_Ex profile{};
    CopyToField(profile.Profile.cProfileName, kDefaultProfileName);
    form_.adapter.readProfile(profile);
    CopyToField(profile.Profile.cProfileSelectedName, kDefaultProfileName);
    WLAN_Profile settings = profile.Profile;
    form_.linkPage->GetCurrentIPAddress();
    form_.adapter.writeDriverSettings(settings);
    state.tcpipPending = true;
    if (form_.nic.entry().NIC_PropertyChange)
        form_.nic.entry().NIC_PropertyChange(form_.presence->currentNic.data());
    form_.poll->RefreshOnNextTick();
    state.connectCheckArmed = true;
    form_.poll->UpdateTimerTimer();
    form_.CheckTimer.start(kSurveyFollowUpMs);
    return true;
}

bool ProfileListPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != form_.c.Profile_LstV_Profile1 || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const QString typed = static_cast<QKeyEvent *>(event)->text();
    if (typed == "\r") {
        if (editProfile)
            editProfile();
    } else if (typed == ".") {
        Profile_DelBtnClick();
    } else if (typed == "-") {
        if (newProfile)
            newProfile();
    } else {
        return QObject::eventFilter(watched, event);
    }
    return true;
}

} // namespace monitor
