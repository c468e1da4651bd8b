// The status poll: once a second it reads the link status, sets the tray icon and its
// tooltip and keeps the Link page's labels and bars current. A hidden window backs
// off the full refresh (PollBackoff), with a clock the tests can replace.
#pragma once

#include <QLabel>
#include <QString>

#include <functional>
#include <string>

#include "rules/poll_backoff.h"
#include "wlan_records.h"

namespace monitor {

class TMainFrm;

// A label of the form by its object name.
QLabel *FormLabel(const QWidget &form, const char *name);
// The Link page's status labels, in the order of link::StatusLabels' texts.
inline constexpr const char *kStatusLabelNames[] = {
    "Status_Lbl_State",        "Status_Lbl_Connected",    "Status_Lbl_MAC",     "Status_Lbl_NetworkType",
    "Status_Lbl_WirelessType", "Status_Lbl_TransmitRate", "Status_Lbl_Channel", "Status_Lbl_Encryption",
};

class StatusPoll {
public:
    StatusPoll(TMainFrm &form, PollBackoff::Clock clock);

    void UpdateTimerTimer();
    void ShowIcon(int iconState);
    void OnLinkUp();
    void RefreshStatus();
    void ShowStatus(int level);
    void CheckTimerTimer();
    void FocusSurveyItemByBssid(const QString &address);
    void FocusSurveyItemBySsid(const QString &address, const QString &name);
    bool GetCurrentIPAddress();
    void ShowIpInfo(int level);
    void Btn_MoreInfoClick();
    void Btn_BackClick();
    // The Link page builder: show for the detail view.
    void ShowLinkControls(bool show);

    // Reads a value of a key below HKEY_LOCAL_MACHINE as text; false (out unchanged)
    // when the key or the value cannot be read.
    static bool ReadDriverRegValue(const std::string &keyPath, const std::string &valueName, std::string &out);

    // The adapter appeared: the back-off period starts now.
    void AdapterAppeared() { backoff_.RestartPeriod(); }
    // The adapter went away: the next refresh runs on the next visible tick.
    void AdapterGone() { backoff_.ResetSkips(); }
    // A connect or the first-run default profile: the next tick makes the full refresh.
    void RefreshOnNextTick() { backoff_.RefreshOnNextTick(); }

    // The steps other parts of the monitor take on the poll's behalf. Unset: skipped.
    std::function<void()> profileDefaultSet;  // the "Default" profile (profile list)
    std::function<void()> defaultSetting;     // first run: apply the "Default" profile
    std::function<void()> linkUpProbe;        // the reachability probe after a link-up

    const PollBackoff &backoff() const { return backoff_; }
    // The network selected in the survey list.
    int selectedApIndex = -1;
    QString selectedSsid, selectedBssid;
    WLAN_Ip_Address_Info ipDetail{};

private:
    bool windowVisible() const;
    void firstPoll();
    void surveyListFollowUp();
    int encryptionLevel() const;
    void showNoLinkPicture();

    TMainFrm &form_;
    PollBackoff backoff_;
    AnimationRestart animation_;
    WLAN_Info statusCopy_{};
    int surveyTopIndex_ = 0;
};

// Writes First=0 into section DefaultSetting of the file, changing no other line.
bool WriteFirstRunDone(const std::string &configPath);

} // namespace monitor
