#include "app/main_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QProcess>
#include <QScreen>
#include <QKeyEvent>
#include <QThread>

#include <cstdio>

#include "base/program_files.h"
#include "app/reading_order.h"
#include "app/wiring.h"
#include "base/message_box.h"
#include "base/wlan_ini.h"
#include "base/time_scale.h"
#include "emulated_windows.h"
#include "profiles/wizard.h"
#include "ui/accessibility.h"
#include "ui/focus_ring.h"
#include "ui/picture_scale.h"
#include "ui/skin.h"
#include "skin_ids.h"

namespace monitor {
namespace {

namespace id = wlan::skin::id;

constexpr int kMessageTimeoutMs = 15000;
constexpr int kWorkerStopPollMs = 10;
constexpr const char *kProductName = access::kProductName;

// The product's name, followed by the adapter's description once one is known.
QString WindowTitle(const QString &description)
{
    return description.trimmed().isEmpty() ? QString(kProductName) : QString("%1 - %2").arg(kProductName, description);
}

std::string ProgramFolder(const QString &programPath) { return QFileInfo(programPath).absolutePath().toStdString(); }

// The program's own folder comes first, so a library beside the program wins over one on the
// system path, which the empty entry adds.
std::vector<std::string> LibraryFolders(const FormOptions &options)
{
    std::vector<std::string> folders{ProgramFolder(options.programPath)};
    if (options.systemLibrarySearch)
        folders.emplace_back();
    return folders;
}

} // namespace

TMainFrm::TMainFrm(FormOptions options)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      nic(LibraryFolders(options)),
      adapter(state, linkState, LibraryFolders(options)),
      sounds(state, options.waveDevice ? options.waveDevice : MakeSystemWaveDevice()),
      hover(*this, c, sounds),
      pages(c, state, adapter, timers, sounds, hover),
      context{*this, c, state, linkState, adapter, nic, timers, workers, pages, sounds, tray},
      options_(std::move(options)),
      background_(new SkinBackdrop(this))
{
    access::Install();
    FocusRing::Install();
    setObjectName("MainFrm");
    setWindowTitle(WindowTitle({}));
    connect(&adapter, &Adapter::descriptionRead, this,
            [this](const QString &description) { setWindowTitle(WindowTitle(description)); });
    setMouseTracking(true);
    setAttribute(Qt::WA_TranslucentBackground); // the corners outside the outline
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0x5C, 0x61, 0xA3));
    setPalette(palette);
    CreateControls(this, c);
    gifAnimation = std::make_unique<StripAnimation>(c.Img_Gif);
    notifier = std::make_unique<LinkNotifier>(tray, [this] { return isVisible() && !isMinimized(); });
    connectHandlers();
    WireSubsystems(*this);
    access::NameControls(this);
    SetReadingOrder(c, *wizard);

    const QString programFile = QFileInfo(options_.programPath).fileName();
    if (firstArgument() == "-q") {
        SingleInstance::Send(programFile, {MSG_QUIT_MONITOR, 0, 1}, kMessageTimeoutMs);
        linkState.beginClosing();
        requestTerminate();
        return;
    }
    instance_ = std::make_unique<SingleInstance>(programFile);
    if (const SingleInstance::AcquireResult held = instance_->acquire(); held != SingleInstance::Acquired) {
        if (!instance_->error().isEmpty())
            std::fprintf(stderr, "qrx72db: %s\n", qPrintable(instance_->error()));
        // Started again from the menu: the person wants the window of the running monitor.
        if (held == SingleInstance::HeldByAnother)
            SingleInstance::Send(programFile, {MSG_SHOW_MONITOR, 0, 1}, kMessageTimeoutMs, false);
        linkState.beginClosing();
        requestTerminate();
        return;
    }
    if (!instance_->listen())
        std::fprintf(stderr, "qrx72db: no private messages: %s\n", qPrintable(instance_->error()));
    connect(instance_.get(), &SingleInstance::messageReceived, this, &TMainFrm::HandlePrivateMessage);
    state.winVersion = win32::ClassifyWindowsVersion();
    if (!nic.BindNicLibrary(state.winVersion)) {
        linkState.beginClosing();
        requestTerminate();
    }
}

TMainFrm::~TMainFrm() = default;

QString TMainFrm::firstArgument() const
{
    // Argument 0 is the program itself. Lower-casing makes "-Q" work like "-q".
    return options_.arguments.size() > 1 ? options_.arguments.at(1).toLower() : QString();
}

void TMainFrm::requestTerminate()
{
    // Set before the signal, so that a slot called directly already finds terminating() true.
    terminating_ = true;
    emit terminateRequested();
}

void TMainFrm::connectHandlers()
{
    connect(c.Img_Link, &ImageButton::clicked, this, [this] { pages.Img_LinkClick(); });
    connect(c.Img_SiteSurvey, &ImageButton::clicked, this, [this] { pages.Img_SiteSurveyClick(); });
    connect(c.Img_Profiles, &ImageButton::clicked, this, [this] { pages.Img_ProfilesClick(); });
    // Pointing at a quality bar counts as pointing at the Profiles tab; clicking it opens it.
    for (ImageButton *tab :
         {c.Img_Link, c.Img_SiteSurvey, c.Img_Profiles, c.Status_Img_SignalStreng, c.Status_Img_LinkQuality}) {
        const int index = tab == c.Img_Link ? 0 : tab == c.Img_SiteSurvey ? 1 : 2;
        connect(tab, &ImageButton::pointerMoved, this, [this, index] {
            if (index == kProfilesPage && state.wzcRunning)
                return;
            hover.TabPointerMoved(index);
            pages.hoverTab = -1;
        });
    }
    for (ImageButton *bar : {c.Status_Img_SignalStreng, c.Status_Img_LinkQuality})
        connect(bar, &ImageButton::clicked, this, [this] { pages.Img_ProfilesClick(); });
    const std::pair<ImageButton *, int> items[] = {
        {c.Img_Back, kHoverBack},
        {c.Img_Next, kHoverNext},
        {c.Img_Cancel, kHoverCancel},
        {c.Img_Yes, kHoverYes},
        {c.Img_No, kHoverNo},
        {c.Img_ActnewNow, kHoverActnewNow},
        {c.Img_ActnewLater, kHoverActnewLater},
        {c.Image7, kHoverSystemButton},
    };
    for (const auto &[button, item] : items)
        connect(button, &ImageButton::pointerMoved, this, [this, item = item] { hover.ItemPointerMoved(item); });
    connect(c.Image7, &ImageButton::clicked, this, &TMainFrm::Image7Click);
    c.Connections_LstV_APs->viewport()->setMouseTracking(true);
    c.Connections_LstV_APs->viewport()->installEventFilter(this);
    connect(tray.Restore, &QAction::triggered, this, &TMainFrm::RestoreClick);
    connect(tray.Exit, &QAction::triggered, this, &TMainFrm::ExitClick);
    connect(&tray, &Tray::restoreRequested, this, [this] {
        hover.PointerLeftItems();
        ShowFromTray();
    });
    // The form sees Escape before its controls (eventFilter); an open drop-down list is a
    // window of its own and keeps its Escape.
    qApp->installEventFilter(this);
}

// The threads must exist before a pass is set or a pointer handed on. hover only borrows the
// message thread, so MainClose takes the pointer back before the workers are destroyed.
void TMainFrm::createWorkers()
{
    workers.create();
    workers.message->setPass([this](WorkerThread &self) { hover.MessageThreadPass(self); });
    hover.setResetThread(workers.message.get());
    connector->installWorker();
}

void TMainFrm::startCompanion()
{
    const QString companion = QString::fromStdString(state.exeDir) + "vezavavi";
    state.winVersion = win32::ClassifyWindowsVersion();
    const QFileInfo info(companion);
    // No shell; a failure is ignored. The pause gives a companion that was started its turn.
    if (info.isFile() && info.isExecutable() && QProcess::startDetached(companion, {}))
        QThread::msleep(ScaledMs(50));
}

void TMainFrm::resetLabels()
{
    for (QLabel *label : c.valueLabels)
        label->clear();
    linkPage->ShowIpInfo(-1);
    // Only the width goes to 0; the height is kept so that a bar can grow again by width alone.
    c.Status_Img_SignalStreng->resize(0, c.Status_Img_SignalStreng->height());
    c.Status_Img_LinkQuality->resize(0, c.Status_Img_LinkQuality->height());
    for (IpEntryPanel &ip : c.ipPanels)
        ip.panel->hide();
}

void TMainFrm::FormCreate()
{
    if (firstArgument() == "-q" || state.closing)
        return;
    state.windowShown = 0;
    state.programPath = options_.programPath.toStdString();
    state.exeDir = ProgramFolder(options_.programPath) + "/";
    const ProgramFiles files = LocateProgramFiles(state.exeDir, UserConfigHome());
    state.dataDir = files.dataDir;
    startCompanion();
    createWorkers();
    if (state.winVersion == 6) {
        state.wzcRunning = win32::WzcServiceRunning();
        c.Img_Profiles->setEnabled(!state.wzcRunning);
        c.Img_Profiles->setCursor(state.wzcRunning ? Qt::ArrowCursor : Qt::PointingHandCursor);
    }
    state.soundAvailable = options_.waveDevice ? options_.waveDevice->available() : MakeSystemWaveDevice()->available();
    sounds.Play("start.wav");

    LayoutControls(c);
    AdjustFonts(this, c, screen() ? screen()->logicalDotsPerInch() : 96);
    LoadMainBmp();
    pages.SetTabImages(id::TabLinkSelected, id::TabSurvey, id::TabProfiles);
    InstallWindowShape();
    pages.ShowLogoImage(id::LogoBothBands);
    c.Pal_MoreInfo->hide();

    state.statusImageId = id::NoAccessPointTitle;
    linkAnimation->Load_Img_Status(id::NoAccessPointTitle);
    state.previousStatusImageId = id::NoAccessPointTitle;
    gifAnimation->setStrip("Img_MissAP");
    c.Pal_Gif->setGeometry(QRect(QPoint(55, 220), c.Img_Gif->size()));
    c.Img_Gif->setVisible(state.summaryView);
    c.Pal_Gif->setVisible(state.summaryView);
    c.Pal_Gif->raise();
    state.gifState = 16;
    setFixedSize(background_->size().isValid() ? background_->size() : QSize(580, 435));

    if (!files.problem.empty())
        std::fprintf(stderr, "qrx72db: %s; settings are read from %s and changes to them are not kept.\n",
                     files.problem.c_str(), files.configPath.c_str());
    state.configPath = files.configPath;
    if (!QFileInfo::exists(QString::fromStdString(state.configPath))) {
        ShowMessage(QString::fromStdString(state.configPath) + " can't found.", "Loading WLAN.INI Error!",
                    MessageIcon::Error);
        TrayDelete();
        requestTerminate();
        return;
    }
    ReadDefaultSetting(state.configPath, state);
    notifier->setEnabled(ReadNotifySetting(state.configPath));
    resetLabels();
    StartLinkStatus(*this);
    TrayAdd();
    // No notification area: the window is the only way in. It comes up before the presence
    // check's waits, as the icon does, and what showing it does runs again after the check,
    // where the window used to be shown.
    const bool windowOnly = !Tray::Available();
    if (windowOnly)
        ShowFromTray();
    connect(
        presence.get(), &Presence::checked, this, [this, windowOnly] { firstCheckDone(windowOnly); },
        Qt::SingleShotConnection);
    DeviceCheckTimerTimer();
}

void TMainFrm::firstCheckDone(bool windowOnly)
{
    if (!state.adapterOpen)
        notifier->StartSettled(link::ICON_DISABLED);
    if (windowOnly) {
        FormShow();
        ShowFromTray();
    }
}

void TMainFrm::DeviceCheckTimerTimer() { presence->DeviceCheckTimerTimer(); }

void TMainFrm::TrayAdd() { linkIcon->TrayAdd(); }

void TMainFrm::TrayDelete() { linkIcon->TrayDelete(); }

void TMainFrm::HideToTray()
{
    if (!isVisible())
        return;
    // ShowFromTray resumes this thread. It may be absent, since MainClose destroys the workers.
    if (workers.message)
        workers.message->suspend(); // nothing to point at while the window is away
    if (Tray::Available())
        hide();
    else
        showMinimized(); // without a notification area a hidden window could not come back
}

void TMainFrm::ShowFromTray()
{
    if (!placed_ && screen()) {
        move(screen()->availableGeometry().center() - rect().center());
        placed_ = true;
    }
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
    // The keyboard starts on the tab of the page shown, not on Hide at the top of the chain.
    if (!focusWidget())
        (pages.selectedTab == kSurveyPage     ? c.Img_SiteSurvey
         : pages.selectedTab == kProfilesPage ? c.Img_Profiles
                                              : c.Img_Link)
            ->setFocus(Qt::ActiveWindowFocusReason);
    state.windowShown = 1;
    // Hover pictures must reset whenever the window can be pointed at, adapter or not.
    if (workers.message)
        workers.message->resume();
}

void TMainFrm::RestoreClick()
{
    sounds.Play("start.wav");
    hover.PointerLeftItems();
    ShowFromTray();
}

void TMainFrm::HandlePrivateMessage(const PrivateMessage &message)
{
    // Anything but 0 and 1 is dropped, even when the message number is known.
    if (message.wParam != 0 || message.lParam != 1)
        return;
    if (message.message == MSG_QUIT_MONITOR)
        MainClose();
    else if (message.message == MSG_SHOW_MONITOR)
        ShowFromTray();
}

void TMainFrm::MainClose()
{
    linkState.beginClosing();
    timers.stopAll();
    // A worker ends its pass once asked to; none waits for this thread, so the wait
    // handles no events.
    while (!workers.suspendThree())
        QThread::msleep(ScaledMs(kWorkerStopPollMs));
    hover.setResetThread(nullptr);
    workers.destroy();
    if (state.adapterOpen && adapter.bound())
        adapter.close();
    SetSkinPicture(c.Image7, id::SystemButtonClosing);
    c.Img_Gif->clear();
    c.Img_Gif->hide();       // which stops its animation
    sounds.Play("exit.wav"); // the one sound of the end
    close();
}

void TMainFrm::FormCloseQuery()
{
    timers.stopPoll();
    timers.stopFollowUp();
    timers.stopSplash();
}

void TMainFrm::FormClose()
{
    sounds.DestroySound();
    FreeMainBmp();
    hide();
    TrayDelete();
    if (state.nicManagerOpen && nic.entry().NIC_CloseDeviceMgr) {
        nic.entry().NIC_CloseDeviceMgr();
        linkState.nicManagerClosed();
    }
}

void TMainFrm::closeEvent(QCloseEvent *event)
{
    // The window manager's close (Alt+F4, a title bar's button) hides the window as
    // Escape does; only MainClose (Exit, -q, the end of the session) ends the monitor.
    if (!state.closing) {
        event->ignore();
        HideToTray();
        return;
    }
    FormCloseQuery();
    FormClose();
    event->accept();
    requestTerminate();
}

bool TMainFrm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget *>(watched)->window() == this && windowKeyPress(watched, *static_cast<QKeyEvent *>(event)))
        return true;
    if (event->type() == QEvent::MouseMove && watched == c.Connections_LstV_APs->viewport()) {
        // The survey list counts as the Site Survey tab.
        pages.hoverTab = kSurveyPage;
        hover.SurveyListPointerMoved();
        pages.selectedTab = kSurveyPage;
    }
    return QWidget::eventFilter(watched, event);
}

// The window's own keys, before its controls see them: Escape hides it; Ctrl+Tab and
// Ctrl+Page Down choose the next tab, with Shift or Page Up the previous one; Return
// presses the focused button and connects from the current survey row.
bool TMainFrm::windowKeyPress(QObject *watched, const QKeyEvent &key)
{
    const bool control = key.modifiers() & Qt::ControlModifier;
    const int k = key.key();
    if (k == Qt::Key_Escape) {
        HideToTray();
        return true;
    }
    if (control && (k == Qt::Key_Tab || k == Qt::Key_Backtab || k == Qt::Key_PageDown || k == Qt::Key_PageUp)) {
        const bool back = k == Qt::Key_Backtab || k == Qt::Key_PageUp || (key.modifiers() & Qt::ShiftModifier);
        pages.StepTab(back ? -1 : 1);
        return true;
    }
    // Moving through the survey list picks a row as a click does: the follow-up of the
    // joined network leaves the choice alone.
    if (watched == c.Connections_LstV_APs && (k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_Home ||
                                              k == Qt::Key_End || k == Qt::Key_PageUp || k == Qt::Key_PageDown))
        survey->Connections_LstV_APsClick();
    if (k != Qt::Key_Return && k != Qt::Key_Enter)
        return false;
    if (auto *button = qobject_cast<QPushButton *>(watched); button && button->isEnabled()) {
        button->animateClick();
        return true;
    }
    if (watched == c.Connections_LstV_APs && c.Connections_LstV_APs->currentIndex().isValid()) {
        survey->Connections_LstV_APsDblClick();
        return true;
    }
    return false;
}

void TMainFrm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FormShow();
}

void TMainFrm::FormShow()
{
    linkAnimation->Load_Img_Status(state.previousStatusImageId);
    linkPage->WindowShown();
}

} // namespace monitor
