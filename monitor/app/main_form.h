// TMainFrm: the monitor's main window. It owns the controls, the process-wide values,
// the timers, the worker threads and every subsystem; the subsystems get the window's
// MonitorContext and the few other subsystems they work with (app/wiring.cpp), never
// the window itself.
#pragma once

#include <QPixmap>
#include <QStringList>
#include <QWidget>

#include <memory>

#include "adapter/adapter.h"
#include "app/private_messages.h"
#include "app/single_instance.h"
#include "base/status_timers.h"
#include "base/worker_threads.h"
#include "link/link_animation.h"
#include "link/link_icon.h"
#include "link/link_notifier.h"
#include "link/link_page.h"
#include "link/poll_tick.h"
#include "link/presence.h"
#include "network/connector.h"
#include "network/survey_follow.h"
#include "network/survey_page.h"
#include "profiles/profile_list_page.h"
#include "rules/monitor_state.h"
#include "tcpip/nic_library.h"
#include "ui/form_controls.h"
#include "ui/hover.h"
#include "ui/monitor_context.h"
#include "ui/pages.h"
#include "ui/skin.h"
#include "ui/sounds.h"
#include "ui/strip_animation.h"
#include "ui/tray.h"

class QKeyEvent;

namespace monitor {

class Wizard;

struct FormOptions {
    QStringList arguments;                  // the command line, program first
    QString programPath;                    // absolute path of the program file
    bool systemLibrarySearch = true;        // after the program folder, the system's search path
    std::shared_ptr<WaveDevice> waveDevice; // null: the system's sound output
};

class TMainFrm : public QWidget {
    Q_OBJECT
public:
    // The constructor body: command line, single instance, NIC library.
    explicit TMainFrm(FormOptions options);
    ~TMainFrm() override;

    void FormCreate();
    // The form asked the application to end (see terminateRequested).
    bool terminating() const { return terminating_; }

    void MainClose();
    void FormCloseQuery();
    void FormClose();
    void HideToTray();
    void ShowFromTray();
    void TrayAdd();
    void TrayDelete();
    void DeviceCheckTimerTimer();
    void HandlePrivateMessage(const PrivateMessage &message);

    void RestoreClick();
    void ExitClick() { MainClose(); }
    void Image7Click() { HideToTray(); }

    // Skin: the four kept bitmaps, window shape and background (ui/main_window.cpp).
    void LoadMainBmp();
    void FreeMainBmp();
    void InstallWindowShape();

    MonitorState state;
    AdapterLinkState linkState{state};
    FormControls c{};
    StatusTimers timers;
    WorkerThreads workers;

    NicLibrary nic;
    Adapter adapter;
    Sounds sounds;
    Hover hover;
    Pages pages;
    Tray tray;
    std::unique_ptr<StripAnimation> gifAnimation; // plays in Img_Gif
    std::unique_ptr<LinkNotifier> notifier;
    // The link status.
    std::unique_ptr<LinkAnimation> linkAnimation;
    std::unique_ptr<LinkPage> linkPage;
    std::unique_ptr<LinkIcon> linkIcon;
    std::unique_ptr<PollTick> poll;
    std::unique_ptr<Presence> presence;
    // The networks in range and joining one.
    std::unique_ptr<SurveyPage> survey;
    std::unique_ptr<SurveyFollow> surveyFollow;
    std::unique_ptr<Connector> connector;
    // The profiles.
    std::unique_ptr<ProfileListPage> profileList;
    std::unique_ptr<Wizard> wizard; // the profile wizard and the store step

    // What the subsystems get of the window.
    MonitorContext context;

signals:
    void terminateRequested();

protected:
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void FormShow();
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool windowKeyPress(QObject *watched, const QKeyEvent &key);
    void requestTerminate();
    void connectHandlers();
    void createWorkers();
    void startCompanion();
    void resetLabels();
    // What start-up does once the first presence check has decided.
    void firstCheckDone(bool windowOnly);
    QString firstArgument() const;

    FormOptions options_;
    std::unique_ptr<SingleInstance> instance_;
    bool terminating_ = false;
    bool placed_ = false; // centred on the desktop when first shown
    SkinBackdrop *background_;
    QPoint dragOffset_;
    bool systemMove_ = false; // the compositor moves the window for the drag under way
};

} // namespace monitor
