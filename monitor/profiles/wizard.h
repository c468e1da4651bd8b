// The profile wizard inside the Profiles tab: pages 3 (name, band), 6 (TCP/IP),
// 4 (network name, mode), 5/18 (ad hoc channel), 8 (WEP), 12 (summary) and 13
// (activate now or later); the store step shared with save-to-profile and import.
#pragma once

#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QObject>
#include <QRadioButton>

#include <array>
#include <string>
#include <vector>

#include "profiles/profile_transfer.h"
#include "profiles/tcpip_page.h"
#include "profiles/wep_key_library.h"
#include "profiles/wep_page.h"
#include "ui/image_button.h"

namespace monitor {

class Hover;
class LinkPage;
class ProfileListPage;
struct MonitorContext;

class Wizard : public QObject {
    Q_OBJECT

public:
    Wizard(MonitorContext &ctx, Hover &hover, ProfileListPage &list, LinkPage &linkPage);
    ~Wizard();
    Wizard(const Wizard &) = delete;
    Wizard &operator=(const Wizard &) = delete;

    void Profile_NewBtnClick();
    void Profile_EditBtnClick();
    void Btn_SavetoProfileClick();
    // After Save to Profile: the link's pass phrase (or its kind alone) to the new profile.
    void keepLinkPassPhrase();
    // Stores workProfile and updates the profile list; false when the name is refused
    // (the message has been shown) or the person keeps a stored profile of that name:
    // nothing is stored then.
    bool Profile_Modified();
    void ResumeWizard();
    void EnterPage(int page);
    void SetWizardButtons();
    // The Tab order of the wizard's fields, page by page: name and band; TCP/IP; network
    // and mode; channel; security.
    std::vector<QWidget *> readingOrder() const;

    void Img_NextClick();
    void Img_BackClick();
    void Img_CancelClick();
    void Img_YesClick();
    void Img_NoClick();
    void Img_ActnewNowClick();
    void Img_ActnewLaterClick();

    bool addToList = false;
    // The stored profile the next store may write over without asking (the one being
    // edited, or the one an import was allowed to replace); any other is asked about.
    std::string replaceWithoutAsking;

    QLineEdit *ProfileSet_ProfileName, *ProfileSet_SSID;
    QFrame *Pal_NetworkType, *Pal_NetworkType_Rdb, *Pal_InfrastructureMode, *Pal_AdhocMode;
    ImageButton *Img_NetworkType_AB, *Img_NetworkType_A, *Img_NetworkType_B, *Img_InfrastructureMode, *Img_AdhocMode;
    QRadioButton *Rdb_NetworkType_AB, *Rdb_NetworkType_A, *Rdb_NetworkType_B, *Rdb_InfrastructureMode, *Rdb_AdhocMode;
    QComboBox *ProfileSet_Channel;

    WepKeyLibrary wepKeyLibrary;
    TcpIpPage tcpip;
    WepPage wep;
    ProfileTransfer transfer;

signals:
    // Activate now: join with the profile just stored, which is the selected row.
    void activateNowChosen();

private:
    // After the click's pause: the selected row's profile opens in the wizard.
    void editSelected();
    void createControls();
    void connectHandlers();
    void registerBuilders();
    void buildPage(int page, bool show);
    void layoutPage(int page);
    void showNamePage(bool show);
    void showModePage(bool show);
    void showChannelPage(int page, bool show);
    void showSummaryPage(bool show);
    void collectPage(int page);

    MonitorContext &ctx_;
    Hover &hover_;
    ProfileListPage &list_;
    LinkPage &linkPage_;
    WLAN_Profile_Ex &work_;
    // The summary page's labels: the profile's name, its nine settings, the hidden one.
    QLabel *summaryName_ = nullptr, *summaryHiddenDns_ = nullptr;
    std::array<QLabel *, 9> summaryLabels_{};
    bool editPending_ = false; // Edit was clicked; its pause runs
};

} // namespace monitor
