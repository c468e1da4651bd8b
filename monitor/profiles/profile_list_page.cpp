#include "profiles/profile_list_page.h"

#include <QKeyEvent>
#include <QTimer>
#include <QTreeView>

#include "base/record_text_qt.h"
#include "link/link_page.h"
#include "link/poll_tick.h"
#include "profiles/wizard_dialogs.h"
#include "rules/default_profile.h"
#include "rules/profile_list_text.h"
#include "rules/profile_tcpip.h"
#include "rules/record_text.h"
#include "ui/fitted_text.h"
#include "ui/list_rows.h"
#include "ui/monitor_context.h"

namespace monitor {
namespace {

std::string NetworkNameOf(const WLAN_Profile &profile)
{
    const size_t length = std::min<size_t>(profile.Config.SSID_length, sizeof profile.Config.SSID);
    return std::string(reinterpret_cast<const char *>(profile.Config.SSID), length);
}

// Only the low byte counts: 0x0104 gives 4 and so "54g", while 0x0105 gives 5, which no case
// lists, and falls to the combined wording.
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

// The pause after the click sound before the delete goes on.
constexpr int kClickPauseMs = 100;

constexpr const char *kSettingLabelNames[] = {"Profile_Lbl_WirelessType", "Profile_Lbl_NetworkType",
                                              "Profile_Lbl_TxRate",       "Profile_Lbl_Channel",
                                              "Profile_Lbl_WEP",          "Profile_Lbl_TcpIp"};

// Level 2 gives "128 Bits"; levels of 4 and above give an empty text.
QString WepWord(uint8_t level)
{
    static const char *const words[] = {"Disabled", "64 Bits", "128 Bits", "152 Bits"};
    return level < std::size(words) ? words[level] : QString();
}

} // namespace

ProfileListPage::ProfileListPage(MonitorContext &ctx, PollTick &poll, LinkPage &linkPage)
    : ctx_(ctx),
      poll_(poll),
      linkPage_(linkPage),
      list_(ctx.c.Profile_LstV_Profile1)
{
    list_->setModel(&model_);
    for (size_t i = 0; i < settingLabels_.size(); ++i)
        settingLabels_[i] = FormLabel(ctx.window, kSettingLabelNames[i]);
}

void ProfileListPage::Install()
{
    FormControls &c = ctx_.c;
    ctx_.pages.setPageBuilder(kProfilesPage, [this](bool show) { ShowProfileControls(show); });
    connect(c.Profile_DelBtn, &QPushButton::clicked, this, &ProfileListPage::Profile_DelBtnClick);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { Profile_LstV_Profile1Change(); });
    connect(list_, &QAbstractItemView::doubleClicked, this, &ProfileListPage::activateSelected);
    list_->installEventFilter(this);
}

std::vector<QWidget *> ProfileListPage::pageControls() const
{
    const FormControls &c = ctx_.c;
    std::vector<QWidget *> controls(settingLabels_.begin(), settingLabels_.end());
    for (QWidget *w :
         std::initializer_list<QWidget *>{list_, c.Profile_NewBtn, c.Profile_EditBtn, c.Profile_DelBtn,
                                          c.Profile_ConnectBtn, c.ProfileSet_ImportBtn, c.ProfileSet_ExportBtn})
        controls.push_back(w);
    return controls;
}

void ProfileListPage::ShowProfileControls(bool show)
{
    // Another program (wlanctl) may have changed the stored list meanwhile. During the
    // survey's scan the library refuses the read, which is no empty list.
    if (show && !ctx_.state.closing && ctx_.adapter.bound() && !ctx_.adapter.surveyRunning())
        if (const std::string stored = readListText(); stored != viewText_)
            ProfileListView_Change(stored);
    const std::vector<QWidget *> controls = pageControls();
    if (show)
        for (QWidget *w : controls)
            w->raise();
    if (show != controls[1]->isVisible())
        for (QWidget *w : controls)
            w->setVisible(show);
}

std::string ProfileListPage::readListText() const { return ctx_.adapter.readProfileList(); }

void ProfileListPage::ProfileListView_Change(const std::string &listText)
{
    viewText_ = listText;
    // A rebuild (the first poll's "Default", another program's change) keeps the row the
    // person chose, so Edit, Export and Delete still act on it.
    const std::optional<std::string> chosen = SelectedName();
    const bool bound = ctx_.adapter.bound();
    WLAN_Profile work{};
    std::vector<ProfileRow> rows;
    for (const std::string &name : ProfileListViewNames(listText)) {
        CopyToField(work.cProfileName, name);
        if (bound)
            ctx_.adapter.readProfile(work);
        rows.push_back({name, NetworkNameOf(work)});
    }
    model_.setRows(std::move(rows));
    list_->setCurrentIndex({});
    list_->clearSelection();
    if (chosen)
        SelectRow(*chosen);
}

void ProfileListPage::WLAN_Initialize()
{
    WLAN_Info &status = ctx_.adapter.status;
    status = WLAN_Info{};
    status.OperatingModeID = 1;
    status.Channel = 1;
    status.RateIndex = 4;
    status.FragThreshold = 2346;
    status.RTSThreshold = 2347;
    status.StationState = WLAN_STATION_STATE_RECONFIGURING;
    if (ctx_.state.closing)
        return;
    ProfileListView_Change(readListText());
    FormControls &c = ctx_.c;
    const bool rows = RowCount() > 0;
    for (QWidget *w : std::initializer_list<QWidget *>{c.Profile_DelBtn, c.Profile_EditBtn, c.Profile_ConnectBtn,
                                                       c.ProfileSet_ExportBtn})
        w->setEnabled(rows);
    c.ProfileSet_ImportBtn->setEnabled(true);
    c.Profile_NewBtn->setEnabled(true);
}

bool ProfileListPage::Profile_DefaultSet()
{
    MonitorState &state = ctx_.state;
    if (state.closing)
        return false;
    // The first poll after the adapter appeared may come while the wizard is open.
    const bool editing = state.editMode != 0;
    WLAN_Profile_Ex profile = state.workProfile;
    const std::vector<std::string> names = SplitProfileListText(readListText());
    CopyToField(profile.Profile.cProfileName, kDefaultProfileName);
    const bool hasDefault = std::any_of(
        names.begin(), names.end(), [](const std::string &name) { return SameProfileName(name, kDefaultProfileName); });
    if (!hasDefault || state.First == 1) {
        if (!editing)
            emit defaultProfileNamed(kDefaultProfileName);
        FillDefaultProfile(profile, state, state.First == 1);
        writeDefaultProfile(profile);
    }
    if (!editing)
        state.workProfile = profile;
    return true;
}

void ProfileListPage::Profile_DefaultWrite() { writeDefaultProfile(ctx_.state.workProfile); }

void ProfileListPage::writeDefaultProfile(const WLAN_Profile_Ex &work)
{
    MonitorState &state = ctx_.state;
    if (state.closing || !state.adapterOpen || !ctx_.adapter.bound())
        return;
    const std::string name = TextOfField(work.Profile.cProfileName);
    // Only the default name itself is replaced; longer names that begin with it stay.
    // A longer list would read back empty and lose every name.
    if (!FitsProfileListReadLimit(DefaultWriteListText(readListText(), name)))
        return;
    ctx_.adapter.writeProfile(work);
    const ProfileListUpdate update =
        ctx_.adapter.updateProfileList([&](const std::string &stored) -> std::optional<std::string> {
            std::string text = DefaultWriteListText(stored, name);
            return FitsProfileListReadLimit(text) ? std::optional(std::move(text)) : std::nullopt;
        });
    ProfileListView_Change(update.text);
}

void ProfileListPage::Profile_DelBtnClick()
{
    if (deleting_)
        return;
    deleting_ = true;
    ctx_.timers.stopPoll();
    ctx_.timers.stopFollowUp();
    ctx_.sounds.Play("click.wav");
    // The pause is a step of its own: no other handler runs inside this one.
    QTimer::singleShot(kClickPauseMs, this, &ProfileListPage::deleteSelected);
}

void ProfileListPage::deleteSelected()
{
    const int selected = FirstSelectedRow();
    const std::optional<std::string> name = SelectedName();
    if (!name || *name == kDefaultProfileName ||
        !AskYesNo(QString::fromStdString(ShownTextUtf8(DeleteProfileQuestion(*name))), kProfileQuestionCaption)) {
        endDelete();
        return;
    }
    model_.remove(selected);
    // Removed from the list as it is stored now, so names another program added stay.
    if (ctx_.adapter.bound()) {
        const ProfileListUpdate update = ctx_.adapter.updateProfileList(
            [&](const std::string &stored) { return ProfileListTextAfterRemoving(stored, *name); });
        if (update.changed)
            ProfileListView_Change(update.text);
    }
    if (RowCount() > 0)
        list_->setCurrentIndex(model_.index(0, 0));
    emit profileRemoved();
    endDelete();
}

void ProfileListPage::endDelete()
{
    ctx_.timers.startPoll();
    ctx_.timers.startFollowUp();
    deleting_ = false;
}

void ProfileListPage::Profile_LstV_Profile1Change()
{
    const std::optional<std::string> name = FocusedName();
    if (!name || ctx_.state.closing || !ctx_.adapter.bound())
        return;
    WLAN_Profile work{};
    CopyToField(work.cProfileName, *name);
    ctx_.adapter.readProfile(work);
    const auto [wirelessType, networkType, txRate, channel, wep, tcpip] = settingLabels_;
    const bool adhoc = work.Config.OperatingModeID == 0;
    wirelessType->setText(WirelessTypeWord(work.Config.NetBand));
    networkType->setText(adhoc ? "AdHoc" : "Infrastructure");
    txRate->setText("Auto");
    channel->setText(adhoc && work.Config.Channel != 0 ? QString::number(work.Config.Channel) : QString("Auto"));
    wep->setText(WepWord(work.Wep.EncryptionLevel));
    // Whether joining with it sets the card's address: DHCP, a static one, or left alone.
    WLAN_Profile_Ex whole{};
    whole.Profile = work;
    ctx_.adapter.readProfile(whole);
    // With a DNS server named, the line can outgrow its label at large fonts.
    SetFittedText(tcpip, QString::fromStdString(ProfileTcpIpText(AppliedTcpIp(whole))));
}

bool ProfileListPage::DefaultSetting()
{
    ctx_.timers.stopPoll();
    if (!ctx_.adapter.bound())
        return true;
    WLAN_Profile_Ex profile{};
    CopyToField(profile.Profile.cProfileName, kDefaultProfileName);
    ctx_.adapter.readProfile(profile);
    CopyToField(profile.Profile.cProfileSelectedName, kDefaultProfileName);
    WLAN_Profile settings = profile.Profile;
    linkPage_.GetCurrentIPAddress();
    ctx_.adapter.writeDriverSettings(settings);
    ctx_.linkState.tcpipStarted();
    if (ctx_.nic.entry().NIC_PropertyChange)
        ctx_.nic.entry().NIC_PropertyChange(ctx_.state.currentNic.data());
    poll_.RefreshOnNextTick();
    ctx_.linkState.armConnectCheck();
    poll_.UpdateTimerTimer();
    ctx_.timers.startFollowUp();
    return true;
}

void ProfileListPage::activateSelected() { emit profileActivated(); }

int ProfileListPage::RowCount() const { return model_.rowCount(); }

std::string ProfileListPage::RowName(int row) const
{
    return row >= 0 && row < RowCount() ? model_.row(row).name : std::string();
}

std::vector<std::string> ProfileListPage::RowNames() const
{
    std::vector<std::string> names;
    for (int i = 0; i < RowCount(); ++i)
        names.push_back(model_.row(i).name);
    return names;
}

int ProfileListPage::FirstSelectedRow() const { return monitor::FirstSelectedRow(*list_); }

std::optional<std::string> ProfileListPage::SelectedName() const
{
    const int row = FirstSelectedRow();
    return row < 0 ? std::nullopt : std::optional(RowName(row));
}

std::optional<std::string> ProfileListPage::FocusedName() const
{
    const QModelIndex focused = list_->currentIndex();
    return focused.isValid() ? std::optional(RowName(focused.row())) : std::nullopt;
}

void ProfileListPage::SelectRow(const std::string &name)
{
    const int row = model_.rowOf(name);
    if (row < 0)
        return;
    const QModelIndex index = model_.index(row, 0);
    list_->setCurrentIndex(index);
    list_->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void ProfileListPage::ClearRows()
{
    viewText_.clear();
    model_.setRows({});
}

bool ProfileListPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != list_ || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    const QString typed = key->text();
    if (typed == "\r" && !(key->modifiers() & Qt::ControlModifier)) {
        emit editProfileAsked();
    } else if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // Ctrl+Return activates the row for keyboard users, as a double-click does.
        if (list_->currentIndex().isValid())
            activateSelected();
    } else if (typed == ".") {
        Profile_DelBtnClick();
    } else if (typed == "-") {
        emit newProfileAsked();
    } else {
        return QObject::eventFilter(watched, event);
    }
    return true;
}

} // namespace monitor
