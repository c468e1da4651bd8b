/*
 * Turns a timer tick into a status read, a tray icon, labels and bars, and keeps the selected
 * survey row in step with the connected network. UpdateTimerTimer drives it: it stops its own
 * timer, reads the adapter's status record, calls ShowStatus and ShowIcon, and on a full refresh
 * also firstPoll or RefreshStatus. The timer is started again only on paths that should go on
 * polling, so an early return can end the polling. ShowIcon and ShowStatus work from
 * form_.adapter.status, so that record must be read before them. CheckTimerTimer has a timer of
 * its own and looks after the survey list.
 */
#include "core/status_poll.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cstring>

#include "core/main_form.h"
#include "core/pump_delay.h"
#include "core/timer_intervals.h"
#include "profiles/record_text_qt.h"
#include "registry_store.h"
#include "rules/link_state.h"
#include "rules/link_texts.h"
#include "rules/nic_match.h"
#include "rules/record_text.h"
#include "ui/fitted_text.h"

namespace monitor {
namespace {

// Rows below the top one that CheckTimerTimer takes as visible; a selected row further down is
// scrolled to.
constexpr int kSurveyVisibleRows = 4;
// The SettingsKind for which encryptionLevel reads registry values instead of asking the driver
// for its profile.
constexpr int kSettingsFromDriverKey = 2;
// View images for ShowIcon: this one for a link, or for scanning with an open adapter; the next
// one for a closed adapter or the disabled state.
constexpr int kLinkUpView = 1029;
constexpr int kNoAdapterView = 1027;

// Network names are record bytes: shown by the one text rule of records.
QString Text(const std::string &text) { return ShownText(text); }

// The carriage return counts as blank because WriteFirstRunDone splits at line feeds only, which
// leaves it at the end of each line of a CRLF file. Text made up of blanks gives an empty string.
std::string Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
}

bool SameText(const std::string &a, const char *b)
{
    return QString::fromStdString(a).compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

void SetBarWidth(QWidget *bar, int width) { bar->resize(width, bar->height()); }

} // namespace

// Searches the form's whole object tree, so the name must belong to a label that already exists.
// The assertion checks this only in builds that keep assertions, and the callers use the result
// without a null test.
QLabel *FormLabel(const QWidget &form, const char *name)
{
    QLabel *label = form.findChild<QLabel *>(name);
    Q_ASSERT(label);
    return label;
}

StatusPoll::StatusPoll(TMainFrm &form, PollBackoff::Clock clock) : form_(form), backoff_(std::move(clock)) {}

// In Qt a minimised window still reports isVisible(), hence the second test; both cases count as
// hidden for the back-off and the animation.
bool StatusPoll::windowVisible() const { return form_.isVisible() && !form_.isMinimized(); }

// One poll. The timer is stopped first because the poll itself pumps events, and a tick delivered
// in there would start a second poll inside this one.
void StatusPoll::UpdateTimerTimer()
{
    MonitorState &state = form_.state;
    FormControls &c = form_.c;
    WLAN_Info &status = form_.adapter.status;
    form_.UpdateTimer.stop();
    // Without an open and bound adapter there is nothing to read, so the dependent timers stop
    // too, and the poll stays off until UpdateTimer is started from elsewhere.
    if (!state.adapterOpen || !form_.adapter.bound()) {
        form_.CheckTimer.stop();
        form_.ConnectCheckTimer.stop();
        return;
    }
    c.Connections_RefreshBtn->setEnabled(true);
    c.Connections_LstV_APs->setEnabled(true);
    if (c.Connections_LstV_APs->topLevelItemCount() > 0)
        c.Connections_ConnectBtn->setEnabled(true);

    // Tick() stands first so that it is called on every poll that gets this far, even when a later
    // condition fails. The restart needs both workers suspended: a pass already running is left to
    // finish, and none begins while SetTCPIPThread works.
    if (animation_.Tick() && state.currentPage == kLinkPage && state.summaryView && windowVisible() &&
        form_.ShowGifThread && form_.ShowGifThread->isSuspended() && form_.SetTCPIPThread->isSuspended() &&
        state.adapterOpen)
        form_.linkAnimation->Restart();

    int iconState = link::ICON_SCANNING;
    bool readOk = false;
    // While tcpipPending is set the driver is not asked: the icon stays on scanning and readOk
    // stays false, so the back-off below is not consulted. lastInfoOk still holds the result of an
    // earlier read and decides whether the polling goes on.
    if (state.tcpipPending) {
        animation_.SawTcpipPending();
        ShowStatus(0);
    } else if (state.closing || !state.adapterOpen || form_.adapter.surveyRunning()) {
        // UpdateTimer stays stopped on this path, so no status read from the poll falls into a
        // running survey.
        return;
    } else {
        state.lastInfoOk = form_.adapter.readStatus(status) ? 1 : 0;
        readOk = state.lastInfoOk != 0;
        iconState = link::PollIconState(status, readOk, state.First, state.tcpipPending);
        if (link::LinkReady(status) && state.adapterOpen) {
            form_.tray.Restore->setEnabled(true);
            form_.tray.Exit->setEnabled(true);
        }
        ShowStatus(iconState == link::ICON_TX_GOOD ? 1 : 0);
    }
    ShowIcon(iconState);

    if (state.adapterOpen) {
        // A link that is not ready arms the connect check; its timer is started by a later poll
        // that finds the link ready.
        const bool ready = link::LinkReady(status);
        if (!ready)
            state.connectCheckArmed = true;
        // The check only acts on the Site Survey page, whose tab starts it again.
        if (state.connectCheckArmed && ready && state.currentPage == kSurveyPage)
            form_.ConnectCheckTimer.start(kConnectCheckMs);
        ProcessPendingMessages();
        // A skipped refresh has already updated the icon and keeps the timer running; it only
        // leaves out the work below. A failed read does not return here, so that the end of the
        // function can let the polling stop.
        if (readOk && !backoff_.FullRefreshDue(windowVisible(), ready)) {
            form_.UpdateTimer.start(kStatusPollMs);
            return;
        }
        if (readOk)
            ProcessPendingMessages();
    }

    // Tests lastInfoOk and not readOk, because with tcpipPending set nothing was read in this poll
    // and the earlier result has to count.
    if (state.lastInfoOk) {
        if (!state.firstPollDone)
            firstPoll();
        else
            RefreshStatus();
        form_.UpdateTimer.start(kStatusPollMs);
    } else {
        ShowIcon(iconState); // the poll stops until the adapter is checked again
    }
    surveyListFollowUp();
}

// Sets firstPollDone before calling the hooks, so a poll started from inside one of them takes the
// RefreshStatus path instead of coming here again.
void StatusPoll::firstPoll()
{
    MonitorState &state = form_.state;
    state.firstPollDone = true;
    if (form_.MessageThread && form_.MessageThread->isSuspended() && form_.isVisible())
        form_.MessageThread->resume();
    if (profileDefaultSet)
        profileDefaultSet();
    form_.SplashTimer.start(100);
    if (state.lastInfoOk) {
        // CheckTimerTimer stops CheckTimer on some of its paths, so the start below has to come
        // after this call.
        CheckTimerTimer();
        // The file is marked so that the next program start skips the default profile. First is
        // cleared for the running program as well, even when that write fails.
        if (state.First == 1) {
            if (defaultSetting)
                defaultSetting();
            WriteFirstRunDone(state.configPath);
        }
        state.First = 0;
        form_.CheckTimer.start(kSurveyFollowUpMs);
    }
    state.connectCheckArmed = true;
}

void StatusPoll::surveyListFollowUp()
{
    QTreeWidget *list = form_.c.Connections_LstV_APs;
    if (list->topLevelItemCount() == 0)
        return;
    // With winVersion 6 wzcRunning alone decides; otherwise the adapter has to be open. This
    // overrides the plain enabling at the start of the poll.
    const bool blocked = form_.state.winVersion == 6 ? form_.wzcRunning : !form_.state.adapterOpen;
    form_.c.Connections_ConnectBtn->setEnabled(!blocked);
    // itemAt(0, 0) is the row at the top of the viewport, so a changed index means the list has
    // moved. The index is -1 when no row is there.
    const int top = list->indexOfTopLevelItem(list->itemAt(0, 0));
    if (top != surveyTopIndex_) {
        surveyTopIndex_ = top;
        form_.CheckTimer.stop();
        form_.CheckTimer.start(kSurveyFollowUpMs); // wait 5 s after the user scrolled
    }
}

// Loads the picture only when it is not the one already shown, because ShowIcon can come through
// here on poll after poll.
void StatusPoll::showNoLinkPicture()
{
    MonitorState &state = form_.state;
    form_.pages.HideMoreInfo();
    if (state.previousStatusImageId != link::kNoLinkTitle) {
        state.statusImageId = link::kNoLinkTitle;
        form_.linkAnimation->Load_Img_Status(link::kNoLinkTitle);
        state.previousStatusImageId = link::kNoLinkTitle;
    }
}

// Maps the icon state to the tray entry, the tooltip, the card picture and the notification.
// linkUpHandled makes OnLinkUp run once per link: the good state sets it and the other two
// branches clear it.
void StatusPoll::ShowIcon(int iconState)
{
    MonitorState &state = form_.state;
    const auto trayState = static_cast<link::TrayIconState>(iconState);
    const int entry = link::TrayIconEntry(trayState, form_.trayAnimationIndex);
    const bool linkPageShown = state.currentPage == kLinkPage && state.summaryView && windowVisible();
    QString tooltip;
    if (trayState == link::ICON_TX_GOOD) {
        // The speed the status read just took: asking the driver again gives the same.
        tooltip = Text(link::LinkUpTooltip(form_.adapter.status, link::LinkSpeedOfRecord(form_.adapter.status),
                                           state.winVersion));
        if (state.lastIconState != link::ICON_TX_GOOD)
            form_.pages.ShowViewImage(kLinkUpView);
        if (!state.linkUpHandled) {
            state.linkUpHandled = true;
            OnLinkUp();
        }
    } else if (trayState == link::ICON_SCANNING) {
        state.linkUpHandled = false;
        tooltip = link::kScanningTooltip;
        ShowStatus(0);
        const int view = state.adapterOpen ? kLinkUpView : kNoAdapterView;
        // On the visible summary page the pictures are set on each call, which also restores them
        // after a page change. Elsewhere the view image is set only when the state has just become
        // scanning.
        if (linkPageShown) {
            showNoLinkPicture();
            form_.pages.ShowViewImage(view);
            form_.linkAnimation->ShowIfHidden();
        }
        if (state.lastIconState != link::ICON_SCANNING)
            form_.pages.ShowViewImage(view);
    } else {
        state.linkUpHandled = false;
        tooltip = link::kDisabledTooltip;
        if (linkPageShown) {
            showNoLinkPicture();
            form_.pages.ShowViewImage(kNoAdapterView);
            form_.linkAnimation->SelectAnimation(link::kGifMissAP);
        }
        form_.pages.ShowViewImage(kNoAdapterView);
    }
    form_.tray.setIcon(entry, tooltip);
    form_.notifier->IconStateShown(
        trayState, trayState == link::ICON_TX_GOOD ? Text(link::NetworkName(form_.adapter.status)) : QString());
    // Stored last, since the branches above compare with the state shown before.
    state.lastIconState = iconState;
}

// Does the work due when a link comes up. GetCurrentIPAddress runs before the page is redrawn and
// the probe hook is called, so ipDetail has been renewed by then.
void StatusPoll::OnLinkUp()
{
    MonitorState &state = form_.state;
    state.adapterOpen = true;
    form_.ConnectCheckTimer.start(kConnectCheckAfterLinkUpMs);
    form_.pages.ShowViewImage(kLinkUpView);
    form_.c.Img_Gif->hide();
    form_.c.Pal_Gif->hide();
    GetCurrentIPAddress();
    if (state.currentPage == kLinkPage) {
        form_.pages.ShowLinkPage();
        form_.linkAnimation->ShowLinkStatusImage();
    }
    if (linkUpProbe && state.adapterOpen)
        linkUpProbe();
}

// Does nothing in the summary view, because ShowStatus writes the texts for the detail view only.
void StatusPoll::RefreshStatus()
{
    if (form_.state.summaryView)
        return;
    WLAN_Info &status = form_.adapter.status;
    // Has to be compared before statusCopy_ is overwritten below; afterwards both records would be
    // equal and a change of StationState would go unnoticed by the back-off.
    if (statusCopy_.StationState != status.StationState)
        backoff_.ResetSkips();
    statusCopy_ = status;
    ShowStatus(link::RefreshLevel(status));
}

// A registry value that cannot be read is passed on as nullopt, which keeps a missing value apart
// from an empty one. A failed driver read gives kEncryptionUnknown.
int StatusPoll::encryptionLevel() const
{
    const WLAN_Device &device = form_.adapter.device;
    if (device.SettingsKind == kSettingsFromDriverKey) {
        const std::string key = TextOfField(device.cRegistryPath);
        std::string privacy, keyLength;
        const bool privacyRead = ReadDriverRegValue(key, "privacyInvoked", privacy);
        const bool lengthRead = ReadDriverRegValue(key, "keyLength0", keyLength);
        return link::EncryptionLevelFromDriverValues(privacyRead ? std::optional(privacy) : std::nullopt,
                                                     lengthRead ? std::optional(keyLength) : std::nullopt);
    }
    WLAN_Profile profile{};
    if (!form_.adapter.readDriverSettings(profile))
        return link::kEncryptionUnknown;
    return profile.Wep.EncryptionLevel;
}

// Level 0 shows the state text alone with empty bars. From level 1 the bars get their widths in
// both views and the texts are written in the detail view. EffectiveStatusLevel can change the
// requested level, so the tests below use its result.
void StatusPoll::ShowStatus(int level)
{
    MonitorState &state = form_.state;
    FormControls &c = form_.c;
    const WLAN_Info &status = form_.adapter.status;
    level = link::EffectiveStatusLevel(status, level);
    const bool detail = !state.summaryView;
    std::optional<uint32_t> speed;
    int encryption = link::kEncryptionUnknown;
    // Speed and encryption are fetched only for the detail view, which saves the driver and
    // registry reads in the summary. max() stops a negative linkSpeed from becoming a huge
    // unsigned number: -1 would turn into 4294967295.
    if (level >= 1 && detail) {
        if (state.adapterOpen)
            speed = static_cast<uint32_t>(std::max(form_.adapter.linkSpeed(), 0));
        encryption = encryptionLevel();
    }
    const link::StatusLabels labels = link::ShowStatusLabels(status, level, speed, encryption);
    if (level <= 0) {
        // Clears all status labels before the state text is written back, so that none keeps a
        // value of the last link.
        for (const char *name : kStatusLabelNames)
            FormLabel(form_, name)->clear();
        FormLabel(form_, "Status_Lbl_State")->setText(Text(labels.state));
        SetBarWidth(c.Status_Img_SignalStreng, 0);
        SetBarWidth(c.Status_Img_LinkQuality, 0);
        return;
    }
    if (detail) {
        c.Img_Gif->hide();
        c.Pal_Gif->hide();
        ShowIpInfo(level);
        // The loop pairs these texts with kStatusLabelNames by index: index 5 is transmitRate and
        // Status_Lbl_TransmitRate. A text added here needs its label at the same place there.
        const std::string *texts[] = {&labels.state,        &labels.connected,    &labels.mac,
                                      &labels.networkType,  &labels.wirelessType, &labels.transmitRate,
                                      &labels.channel,      &labels.encryption};
        for (size_t i = 0; i < std::size(texts); ++i)
            SetFittedText(FormLabel(form_, kStatusLabelNames[i]), Text(*texts[i]));
    }
    SetBarWidth(c.Status_Img_SignalStreng, labels.bars.signal);
    SetBarWidth(c.Status_Img_LinkQuality, labels.bars.quality);
    // The widths are kept current on other pages too, but the bars may only be seen on the Link
    // page.
    const bool barsShown = state.currentPage == kLinkPage;
    for (QWidget *bar : {static_cast<QWidget *>(c.Status_Img_SignalStreng), static_cast<QWidget *>(c.Status_Img_LinkQuality)}) {
        bar->setVisible(barsShown);
        bar->raise();
    }
}

// Builds a zeroed record and then replaces ipDetail as a whole, so without the entry point the old
// addresses give way to empty ones. The MAC is read first because the lookup uses it as its key.
// The result is true in every case.
bool StatusPoll::GetCurrentIPAddress()
{
    form_.adapter.readMac();
    WLAN_Ip_Address_Info record{};
    const NicEntryPoints &nic = form_.nic.entry();
    if (nic.NIC_GetNicIPAddressDetail)
        nic.NIC_GetNicIPAddressDetail(form_.adapter.mac, &record);
    const int winVersion = form_.state.winVersion;
    // For winVersion 1 to 3 the DHCP flag comes from a separate call by adapter name and replaces
    // the one in the record.
    if (winVersion >= 1 && winVersion <= 3 && nic.NIC_GetDHCPStatusfor9x) {
        // One byte longer than the copied field, so the name ends in a zero even when it fills the
        // field.
        char name[kNicEntryNameSize + 1] = {};
        std::memcpy(name, form_.presence->currentNic.data() + kNicEntryNameOffset, kNicEntryNameSize);
        int32_t dhcp = 0;
        nic.NIC_GetDHCPStatusfor9x(name, &dhcp);
        record.blDhcpEnabled = dhcp;
    }
    ipDetail = record;
    return true;
}

// Below level 1 fixed texts are shown without asking the adapter. From level 1 the addresses are
// read anew, so the labels do not depend on an earlier GetCurrentIPAddress.
void StatusPoll::ShowIpInfo(int level)
{
    auto label = [this](const char *name) { return FormLabel(form_, name); };
    if (level < 1) {
        label("IPAddr")->setText("0.0.0.0");
        label("SubNet")->setText("0.0.0.0");
        for (const char *name : {"Gateway", "DNS", "DNS1"})
            label(name)->clear();
        label("DHCPEnable")->setText("Disabled");
        return;
    }
    GetCurrentIPAddress();
    label("IPAddr")->setText(Text(TextOfField(ipDetail.cIpAddress)));
    label("SubNet")->setText(Text(TextOfField(ipDetail.cNetMask)));
    label("Gateway")->setText(Text(TextOfField(ipDetail.cGateway)));
    label("DHCPEnable")->setText(Text(link::DhcpText(ipDetail.blDhcpEnabled)));
    // The record's single DNS field is spread over two labels, of which ShowLinkControls keeps
    // DNS1 hidden.
    const auto [dns, dns1] = link::DnsLabels(TextOfField(ipDetail.cDnsServer));
    label("DNS")->setText(Text(dns));
    label("DNS1")->setText(Text(dns1));
}

bool StatusPoll::ReadDriverRegValue(const std::string &keyPath, const std::string &valueName, std::string &out)
{
    constexpr uint32_t kBufferSize = 260;
    wlanreg::Store &store = wlanreg::Store::process();
    if (store.keyExists(wlanreg::Root::LocalMachine, keyPath) != wlanreg::ERROR_SUCCESS)
        return false;
    uint8_t buffer[kBufferSize] = {};
    // Goes in as the capacity of the buffer and is afterwards used as the length of the value, so
    // it must be set before the query.
    uint32_t size = kBufferSize;
    uint32_t type = 0;
    if (store.queryValue(wlanreg::Root::LocalMachine, keyPath, valueName, &type, buffer, &size) !=
        wlanreg::ERROR_SUCCESS)
        return false;
    out = link::RegistryValueText(type, buffer, size);
    return true;
}

// Keeps the survey selection on the connected network. Once stopped below, the timer is started
// again only where another look makes sense; with an empty list or no selected row it stays off
// until, for example, surveyListFollowUp sees the list move.
void StatusPoll::CheckTimerTimer()
{
    MonitorState &state = form_.state;
    if (state.currentPage == kLinkPage)
        return;
    if (!state.adapterOpen) {
        form_.UpdateTimer.stop();
        form_.CheckTimer.stop();
        form_.ConnectCheckTimer.stop();
        return;
    }
    if (form_.SetTCPIPThread && !form_.SetTCPIPThread->isSuspended())
        return;
    form_.CheckTimer.stop();
    QTreeWidget *list = form_.c.Connections_LstV_APs;
    if (list->topLevelItemCount() == 0)
        return;
    if (list->isEnabled() && list->isVisible() && form_.isVisible())
        list->setFocus();
    // Without a ready link there is no network to compare the selection with, so the check is only
    // put off.
    if (!link::LinkReady(form_.adapter.status)) {
        form_.CheckTimer.start(kSurveyFollowUpMs);
        return;
    }
    QTreeWidgetItem *selected = list->selectedItems().isEmpty() ? nullptr : list->selectedItems().first();
    if (!selected)
        return;
    const int top = list->indexOfTopLevelItem(list->itemAt(0, 0));
    const int row = list->indexOfTopLevelItem(selected);
    // Infrastructure rows are recognised by the address in column 2, rows of other networks by the
    // name in column 0.
    const bool infrastructure = form_.adapter.status.OperatingModeID != 0;
    const QString rowText = infrastructure ? selected->text(2) : selected->text(0);
    // With top at 3 the rows 3 to 7 count as visible, so a selection in row 2 or row 8 is scrolled
    // to the top. A row without its identifying text is left where it is.
    if ((row < top || row > top + kSurveyVisibleRows) && !rowText.isEmpty())
        list->scrollToItem(selected, QAbstractItemView::PositionAtTop); // rows, not the list's children
    const WLAN_Info &status = form_.adapter.status;
    if (infrastructure) {
        const QString address = Text(link::MacText(status.BSSID));
        if (rowText != address)
            FocusSurveyItemByBssid(address);
    } else {
        const QString name = Text(link::NetworkName(status));
        if (rowText != name)
            FocusSurveyItemBySsid(QString(), name);
    }
    form_.CheckTimer.start(kSurveyFollowUpMs);
}

// Takes the first row with this address. The list is only marked while the form is visible, but
// index and name are recorded either way. Without a match the earlier choice stays.
void StatusPoll::FocusSurveyItemByBssid(const QString &address)
{
    QTreeWidget *list = form_.c.Connections_LstV_APs;
    if (list->topLevelItemCount() == 0 || address.isEmpty())
        return;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        QTreeWidgetItem *item = list->topLevelItem(row);
        if (item->text(2) != address)
            continue;
        if (form_.isVisible()) {
            list->setCurrentItem(item);
            item->setSelected(true);
        }
        selectedApIndex = row;
        selectedBssid.clear();
        selectedSsid = item->text(0);
        return;
    }
}

// Unlike the search by address, this one drops the stored index first, so a name that is not found
// leaves -1. A non-empty address ends the search at once. Of several rows with the same name the
// first is taken.
void StatusPoll::FocusSurveyItemBySsid(const QString &address, const QString &name)
{
    QTreeWidget *list = form_.c.Connections_LstV_APs;
    selectedApIndex = -1;
    if (!address.isEmpty())
        return;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        QTreeWidgetItem *item = list->topLevelItem(row);
        if (item->text(0) != name)
            continue;
        item->setSelected(true);
        selectedApIndex = row;
        // Empty at this point, since a non-empty address has already returned.
        selectedBssid = address;
        selectedSsid = name;
        return;
    }
}

// summaryView has to change before ShowLinkPage is called, because ShowStatus and LinkAnimation
// choose between the summary and the detail layout by it.
void StatusPoll::Btn_MoreInfoClick()
{
    FormControls &c = form_.c;
    form_.state.summaryView = false;
    c.Btn_MoreInfo->hide();
    c.Btn_Back->show();
    c.Btn_Back->raise();
    c.Img_Gif->hide();
    c.Pal_Gif->hide();
    form_.pages.ShowLinkPage();
}

void StatusPoll::Btn_BackClick()
{
    FormControls &c = form_.c;
    form_.state.summaryView = true;
    c.Btn_MoreInfo->show();
    c.Btn_Back->hide();
    c.Btn_MoreInfo->raise();
    form_.pages.ShowLinkPage();
}

// Collects the widgets in one list for both directions, so that whatever is shown here is also
// hidden again.
void StatusPoll::ShowLinkControls(bool show)
{
    FormControls &c = form_.c;
    auto label = [this](const char *name) { return FormLabel(form_, name); };
    // Img_LinkInfo stands first: raising the list in order then puts the labels and bars above
    // this picture.
    std::vector<QWidget *> controls{c.Img_LinkInfo, c.Pal_SavetoProfile};
    for (const char *name : {"IPAddr", "SubNet", "Gateway", "DNS", "DHCPEnable"})
        controls.push_back(label(name));
    for (const char *name : kStatusLabelNames)
        if (std::string_view(name) != "Status_Lbl_WirelessType")
            controls.push_back(label(name));
    for (QWidget *w : std::initializer_list<QWidget *>{c.Status_Img_SignalStreng, c.Status_Img_LinkQuality,
                                                       c.Status_Lbl_SignalStrength, c.Status_Lbl_LinkQuality})
        controls.push_back(w);
    if (show) {
        form_.linkAnimation->ShowLinkInfoImage();
        for (QWidget *w : controls)
            w->raise();
        c.Img_Title->show();
        c.Img_Title->raise();
    }
    for (QWidget *w : controls)
        w->setVisible(show);
    // Hidden on both paths, which is why the list above leaves these two labels out.
    label("DNS1")->hide();
    label("Status_Lbl_WirelessType")->hide();
    if (!show)
        c.Img_LinkInfo->clear();
    // Event handlers can run inside this call, so it comes after the widgets have reached their
    // final state.
    ProcessPendingMessages();
}

// Copies the file line by line with three outcomes: an existing First key is changed in place, a
// missing key is added at the end of its section, and a missing section is appended. A file that
// cannot be opened is not created.
bool WriteFirstRunDone(const std::string &configPath)
{
    QFile in(QString::fromStdString(configPath));
    if (!in.open(QIODevice::ReadOnly))
        return false;
    std::string text = in.readAll().toStdString();
    in.close();
    std::string result;
    bool inSection = false, written = false, sectionSeen = false;
    size_t pos = 0;
    // Called on leaving a section, at the next header or at the end of the file; adds the key if
    // the section had none.
    auto flushInSection = [&] {
        if (inSection && !written) {
            result += "First=0\n";
            written = true;
        }
    };
    while (pos < text.size()) {
        // A last line without a line feed makes find() return npos, which min() turns into the end
        // of the text. For "a\nb" the lines end at 1 and 3; pos then becomes 4 and the loop stops.
        const size_t end = std::min(text.find('\n', pos), text.size());
        const std::string line = text.substr(pos, end - pos);
        const std::string trimmed = Trimmed(line);
        pos = end + 1;
        if (!trimmed.empty() && trimmed.front() == '[') {
            flushInSection();
            inSection = SameText(trimmed, "[DefaultSetting]");
            sectionSeen = sectionSeen || inSection;
        } else if (inSection && !written && !trimmed.empty() && trimmed.front() != ';') {
            const auto equals = line.find('=');
            if (equals != std::string::npos && SameText(Trimmed(line.substr(0, equals)), "First")) {
                // Keeps the key as written and the line's own ending: "first = 1\r" becomes "first
                // =0\r". Later First keys are copied unchanged because written is now set.
                result += line.substr(0, equals + 1) + "0" + (line.back() == '\r' ? "\r" : "") + "\n";
                written = true;
                continue;
            }
        }
        result += line + (end < text.size() ? "\n" : "");
    }
    // Whatever is appended below has to start on a line of its own.
    if (!result.empty() && result.back() != '\n')
        result += '\n';
    flushInSection();
    if (!sectionSeen)
        result += "[DefaultSetting]\nFirst=0\n";
    // QSaveFile replaces the original only in commit(), so a failed write leaves the old settings
    // whole. commit() also reports earlier write errors, which is why the result of write() is not
    // tested.
    QSaveFile out(QString::fromStdString(configPath));
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(result.data(), static_cast<qint64>(result.size()));
    return out.commit();
}

} // namespace monitor
