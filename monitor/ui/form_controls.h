// The controls of the main window, created once and placed over the skin. Page
// builders find the rest by object name (form->findChild<QLabel *>("Profile_Lbl_WEP"));
// the Site Survey page makes its own labels.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

#include <array>
#include <vector>

#include "ui/image_button.h"

namespace monitor {

struct IpEntryPanel {
    QFrame *panel = nullptr;
    std::array<QLineEdit *, 4> fields{};
};

struct FormControls {
    // Tabs and their panels.
    QFrame *Pal_Link, *Pal_SiteSurvey, *Pal_Profiles;
    ImageButton *Img_Link, *Img_SiteSurvey, *Img_Profiles;
    // Menu buttons in Pal_Menu; the system button in Pal_SysBtn.
    QFrame *Pal_Menu, *Pal_SysBtn;
    ImageButton *Img_Yes, *Img_No, *Img_Next, *Img_ActnewNow, *Img_Back, *Img_Cancel, *Img_ActnewLater;
    ImageButton *Image7;
    // Pictures.
    QLabel *Img_Status, *Img_Logo, *Img_View, *Img_SaveTip, *Img_Title, *Img_GifTitle, *Img_LinkInfo;
    QFrame *Pal_Gif;
    QLabel *Img_Gif;
    QLabel *Img_Adhoc, *Img_Infrastrcture, *Img_MissAP, *Img_MissInternet; // hidden sources
    ImageButton *Status_Img_SignalStreng, *Status_Img_LinkQuality;
    QLabel *Status_Lbl_SignalStrength, *Status_Lbl_LinkQuality;
    QLabel *Status_Lbl_Summary; // the summary view's line: network name and address
    // Panels with buttons.
    QFrame *Pal_MoreInfo, *Pal_SavetoProfile, *Pal_Search;
    QPushButton *Btn_MoreInfo, *Btn_Back, *Btn_SavetoProfile;
    // Beside the Link page's title while Pal_MoreInfo shows, where the library can disconnect.
    QFrame *Pal_Disconnect;
    QPushButton *Btn_Disconnect;
    // Below the survey list: join a network that hides its name, by its name.
    QPushButton *Connections_HiddenBtn;
    QPushButton *Connections_RefreshBtn, *Connections_ConnectBtn;
    QPushButton *Profile_ConnectBtn, *Profile_EditBtn, *Profile_NewBtn, *ProfileSet_ImportBtn, *ProfileSet_ExportBtn,
        *Profile_DelBtn;
    QTreeView *Connections_LstV_APs;  // its page gives it the survey's model
    QTreeView *Profile_LstV_Profile1; // its page gives it the profiles' model
    // Text labels that show values (emptied at start-up).
    std::vector<QLabel *> valueLabels;
    // The five IP entry panels: address, mask, gateway, DNS 1, DNS 2.
    std::array<IpEntryPanel, 5> ipPanels;
};

// Creates every control as a child of the form (all hidden but the tabs, pictures and
// system button, which the start-up shows as it goes).
void CreateControls(QWidget *form, FormControls &c);
// Places the controls at their fixed positions.
void LayoutControls(FormControls &c);
// Fonts for the screen's resolution; `dotsPerInch` above 96 picks the small fonts.
void AdjustFonts(QWidget *form, FormControls &c, double dotsPerInch);

} // namespace monitor
