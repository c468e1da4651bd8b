// The Profiles page's list: the stored profile names with their network names,
// "Default" first, the selected profile's settings, deleting a profile, the list's
// keys, and the "Default" profile that always exists.
#pragma once

#include <QObject>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "profiles/profile_list_model.h"
#include "wlan_records.h"

class QLabel;
class QTreeView;

namespace monitor {

class LinkPage;
class PollTick;
struct MonitorContext;

class ProfileListPage : public QObject {
    Q_OBJECT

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

    int RowCount() const;
    // The profile name of a row (the stored bytes); empty out of range.
    std::string RowName(int row) const;
    // The rows' profile names (the stored bytes), in the list's order.
    std::vector<std::string> RowNames() const;
    // The first selected row, -1 without one.
    int FirstSelectedRow() const;
    // The profile of the first selected row, of the focused row; nothing without one.
    std::optional<std::string> SelectedName() const;
    std::optional<std::string> FocusedName() const;
    // The row of that name becomes the current and selected one.
    void SelectRow(const std::string &name);
    // The list shows no rows until it is filled again (the adapter came back).
    void ClearRows();

signals:
    // The list's keys ask for the wizard.
    void newProfileAsked();
    void editProfileAsked();
    // A double-click or Ctrl+Return on a row: join with its profile.
    void profileActivated();
    // A profile left the list: the survey list's rows are made again from the last survey.
    void profileRemoved();
    // The default profile is written while no profile is edited: the wizard's name field.
    void defaultProfileNamed(const QString &name);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The double-click's and Ctrl+Return's action: connect with the selected profile.
    void activateSelected();
    // After the click's pause: the selected row leaves the list, when the person agrees.
    void deleteSelected();
    void endDelete();
    std::string readListText() const;
    void writeDefaultProfile(const WLAN_Profile_Ex &profile);
    std::vector<QWidget *> pageControls() const;

    MonitorContext &ctx_;
    PollTick &poll_;
    LinkPage &linkPage_;
    QTreeView *list_;
    ProfileListModel model_;
    std::string viewText_; // the list text the view was last filled from
    // The five setting labels and the TCP/IP line of the selected profile.
    std::array<QLabel *, 6> settingLabels_{};
    bool deleting_ = false; // a delete runs its steps; another click waits for its end
};

} // namespace monitor
