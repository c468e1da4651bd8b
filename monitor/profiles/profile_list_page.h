// The Profiles page's list: the stored profile names with their network names,
// "Default" first, the selected profile's settings, deleting a profile, the list's
// keys, and the "Default" profile that always exists.
#pragma once

#include <QObject>

#include <functional>
#include <string>
#include <vector>

#include "wlan_records.h"

namespace monitor {

class LinkPage;
class PollTick;
struct MonitorContext;

class ProfileListPage : public QObject {
public:
    ProfileListPage(MonitorContext &ctx, PollTick &poll, LinkPage &linkPage);

    // Registers the page builder and the list's and Delete button's events.
    void Install();

    void ShowProfileControls(bool show);
    void WLAN_Initialize();
    void ProfileListView_Change(const std::string &listText);
    // The default profile is made in the working record, or beside it while the wizard
    // edits a profile there: the person's choices and name stay.
    bool Profile_DefaultSet();
    // Stores the working record as the default profile.
    void Profile_DefaultWrite();
    void Profile_DelBtnClick();
    void Profile_LstV_Profile1Change();
    // First run: applies the stored "Default" profile to the card, which restarts.
    bool DefaultSetting();

    // The wizard's actions and the connect action (set by their owners). Unset: skipped.
    std::function<void()> newProfile;
    std::function<void()> editProfile;
    std::function<void()> connectWithProfile;
    // The survey list's connected marks cleared; its rows rebuilt from the last survey.
    std::function<void()> clearSurveyMarks;
    std::function<void()> rebuildSurveyList;
    // The wizard's name field shows the profile being written.
    std::function<void(const QString &name)> showProfileName;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The double-click's and Ctrl+Return's action: connect with the selected profile.
    void activateSelected();
    std::string readListText() const;
    void writeDefaultProfile(const WLAN_Profile_Ex &profile);
    std::vector<QWidget *> pageControls() const;

    MonitorContext &ctx_;
    PollTick &poll_;
    LinkPage &linkPage_;
    std::string viewText_; // the list text the view was last filled from
};

} // namespace monitor
