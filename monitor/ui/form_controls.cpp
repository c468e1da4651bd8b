#include "ui/form_controls.h"

#include <QComboBox>
#include <QHeaderView>

#include "ui/accessibility.h"
#include "ui/ip_entry_frame.h"

namespace monitor {
namespace {

const QColor kFormColour(0x5C, 0x61, 0xA3);
const char *const kIpPanelDots = "     .     .      .";
constexpr int kLabelRowHeight = 14;

// A flat panel filled with one colour. A child widget does not paint its Window colour by itself,
// so autofill has to be on for the palette entry to show.
QFrame *Panel(QWidget *parent, const char *name, const QColor &colour)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::NoFrame);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, colour);
    panel->setPalette(palette);
    return panel;
}

QLabel *Picture(QWidget *parent, const char *name)
{
    auto *image = new QLabel(parent);
    image->setObjectName(name);
    return image;
}

ImageButton *Button(QWidget *parent, const char *name) { return new ImageButton(name, parent); }

// Buttons start explicitly hidden, because Qt would otherwise show them along with their parent;
// whoever needs one calls show() on it.
QPushButton *PushButton(QWidget *parent, const char *name, const char *text)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->hide();
    return button;
}

template <class View>
View *ListView(View *list, const char *name)
{
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    list->setHeaderHidden(true);
    // Columns keep the widths they are given, whatever the header font's minimum would be.
    list->header()->setStretchLastSection(false);
    list->header()->setMinimumSectionSize(1);
    // Grid lines between rows and columns; a hand over the rows, which a click picks.
    list->setStyleSheet(
        "QTreeView::item { border-right: 1px solid #dcdfe6; border-bottom: 1px solid #dcdfe6; }"
        "QTreeView::item:selected { background: palette(highlight); color: palette(highlighted-text); }");
    list->setCursor(Qt::PointingHandCursor);
    list->hide();
    return list;
}

// One row of kLabels: the object name by which the label can be found, and its rectangle in form
// coordinates. Rows may share a place, as DHCPEnable and DNS1 do at 323, 277, so only one of those
// two can be readable at a time.
struct LabelPlace {
    const char *name;
    int left, top, width, height;
};

// Value labels and their places; a height of 0 gives one 14-pixel row.
constexpr LabelPlace kLabels[] = {
    {"Status_Lbl_State", 133, 221, 94, 0},
    {"Status_Lbl_Connected", 133, 235, 94, 0},
    {"Status_Lbl_NetworkType", 133, 249, 94, 0},
    {"Status_Lbl_TransmitRate", 133, 263, 94, 0},
    {"Status_Lbl_Channel", 133, 279, 94, 0},
    {"Status_Lbl_Encryption", 133, 293, 94, 0},
    {"Status_Lbl_MAC", 133, 307, 100, 0},
    {"Status_Lbl_WirelessType", 133, 321, 94, 0},
    {"IPAddr", 323, 221, 90, 0},
    {"SubNet", 323, 235, 90, 0},
    {"Gateway", 323, 249, 90, 0},
    {"DNS", 323, 263, 90, 0},
    {"DHCPEnable", 323, 277, 90, 0},
    {"DNS1", 323, 277, 90, 0},
    {"Profile_Lbl_WirelessType", 327, 247, 90, 0},
    {"Profile_Lbl_NetworkType", 327, 263, 90, 0},
    {"Profile_Lbl_TxRate", 327, 279, 90, 0},
    {"Profile_Lbl_Channel", 327, 295, 90, 0},
    {"Profile_Lbl_WEP", 327, 311, 90, 0},
    {"Profile_Lbl_TcpIp", 252, 329, 176, 0},
    {"ConfirmNew_name", 26, 219, 410, 18},
    {"ConfirmNew_ssid", 140, 248, 92, 16},
    {"ConfirmNew_wireless", 140, 262, 92, 16},
    {"ConfirmNew_network", 140, 276, 92, 16},
    {"ConfirmNew_channel", 140, 290, 92, 16},
    {"ConfirmNew_wep", 140, 304, 92, 16},
    {"ConfirmNew_ipaddr", 140, 318, 92, 16},
    {"ConfirmNew_subnet", 140, 332, 92, 16},
    {"ConfirmNew_gateway", 140, 346, 92, 16},
    {"ConfirmNew_dns", 140, 360, 92, 16},
    {"ConfirmNew_dns1", 140, 374, 92, 16},
};

// One row per entry of FormControls::ipPanels, in the same order. Column 0 names the panel and
// columns 1 to 4 its fields from left to right, so field f takes column f + 1.
constexpr const char *kIpPanels[5][5] = {
    {"Profile_IPAddr1", "Profile_IP_F1", "Profile_IP_F2", "Profile_IP_F3", "Profile_IP_F4"},
    {"Profile_SubNet1", "Profile_SubNet_F1", "Profile_SubNet_F2", "Profile_SubNet_F3", "Profile_SubNet_F4"},
    {"Profile_GateWay1", "Profile_GateWay_F1", "Profile_GateWay_F2", "Profile_GateWay_F3", "Profile_GateWay_F4"},
    {"Profile_DNS1", "Profile_DNS_F1", "Profile_DNS_F2", "Profile_DNS_F3", "Profile_DNS_F4"},
    {"Profile_DNS2", "Profile_DNS2_F1", "Profile_DNS2_F2", "Profile_DNS2_F3", "Profile_DNS2_F4"},
};

void CreateIpPanels(QWidget *form, FormControls &c)
{
    for (size_t p = 0; p < c.ipPanels.size(); ++p) {
        // The panel's caption shows the dots between the four fields.
        auto *panel = new IpEntryFrame(kIpPanelDots, form);
        panel->setObjectName(kIpPanels[p][0]);
        panel->setFrameShape(QFrame::Box);
        panel->setAutoFillBackground(true);
        panel->setPalette(QPalette(Qt::white));
        panel->hide();
        c.ipPanels[p].panel = panel;
        for (size_t f = 0; f < 4; ++f) {
            // The panel is the field's parent, so the four fields hide, show and move with it, and
            // IpEntryFrame finds them as direct children when it draws the dots.
            auto *field = new QLineEdit(panel);
            field->setObjectName(kIpPanels[p][f + 1]);
            field->setFrame(false);
            field->setMaxLength(3);
            c.ipPanels[p].fields[f] = field;
        }
    }
}

void Place(QWidget *w, int left, int top, int width, int height) { w->setGeometry(left, top, width, height); }

} // namespace

void CreateControls(QWidget *form, FormControls &c)
{
    c.Img_Status = Picture(form, "Img_Status");
    c.Pal_Link = Panel(form, "Pal_Link", kFormColour);
    c.Pal_SiteSurvey = Panel(form, "Pal_SiteSurvey", kFormColour);
    c.Pal_Profiles = Panel(form, "Pal_Profiles", kFormColour);
    c.Img_Link = Button(c.Pal_Link, "Img_Link");
    c.Img_SiteSurvey = Button(c.Pal_SiteSurvey, "Img_SiteSurvey");
    c.Img_Profiles = Button(c.Pal_Profiles, "Img_Profiles");

    c.Pal_Menu = Panel(form, "Pal_Menu", kFormColour);
    c.Img_Yes = Button(c.Pal_Menu, "Img_Yes");
    c.Img_No = Button(c.Pal_Menu, "Img_No");
    c.Img_Next = Button(c.Pal_Menu, "Img_Next");
    c.Img_ActnewNow = Button(c.Pal_Menu, "Img_ActnewNow");
    c.Img_Back = Button(c.Pal_Menu, "Img_Back");
    c.Img_Cancel = Button(c.Pal_Menu, "Img_Cancel");
    c.Img_ActnewLater = Button(c.Pal_Menu, "Img_ActnewLater");
    c.Pal_SysBtn = Panel(form, "Pal_SysBtn", Qt::black);
    c.Pal_SysBtn->setAutoFillBackground(false); // its spare bottom row would show as a black line
    c.Image7 = Button(c.Pal_SysBtn, "Image7");

    c.Img_Logo = Picture(form, "Img_Logo");
    c.Img_View = Picture(form, "Img_View");
    c.Img_SaveTip = Picture(form, "Img_SaveTip");
    c.Img_Title = Picture(form, "Img_Title");
    c.Img_GifTitle = Picture(form, "Img_GifTitle");
    c.Img_LinkInfo = Picture(form, "Img_LinkInfo");
    c.Pal_Gif = Panel(form, "Pal_Gif", Qt::white);
    c.Img_Gif = Picture(c.Pal_Gif, "Img_Gif");
    c.Img_Adhoc = Picture(form, "Img_Adhoc");
    c.Img_Infrastrcture = Picture(form, "Img_Infrastrcture");
    c.Img_MissAP = Picture(form, "Img_MissAP");
    c.Img_MissInternet = Picture(form, "Img_MissInternet");
    for (QLabel *source : {c.Img_Adhoc, c.Img_Infrastrcture, c.Img_MissAP, c.Img_MissInternet})
        source->hide();
    c.Status_Img_SignalStreng = Button(form, "Status_Img_SignalStreng");
    c.Status_Img_LinkQuality = Button(form, "Status_Img_LinkQuality");
    c.Status_Lbl_Summary = Picture(form, "Status_Lbl_Summary");
    c.Status_Lbl_Summary->setAlignment(Qt::AlignCenter);
    c.Status_Lbl_Summary->hide();
    c.Status_Lbl_SignalStrength = Picture(form, "Status_Lbl_SignalStrength");
    c.Status_Lbl_LinkQuality = Picture(form, "Status_Lbl_LinkQuality");
    c.Status_Lbl_SignalStrength->setText("Signal Strength");
    c.Status_Lbl_LinkQuality->setText("Link Quality");
    c.Status_Lbl_SignalStrength->hide();
    c.Status_Lbl_LinkQuality->hide();
    // The bars show the segments of their picture, cut to the width the signal gives.
    for (QLabel *bar :
         {static_cast<QLabel *>(c.Status_Img_SignalStreng), static_cast<QLabel *>(c.Status_Img_LinkQuality)}) {
        bar->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        bar->hide();
    }

    c.Pal_MoreInfo = Panel(form, "Pal_MoreInfo", Qt::white);
    c.Btn_MoreInfo = PushButton(c.Pal_MoreInfo, "Btn_MoreInfo", "More Info");
    c.Btn_Back = PushButton(c.Pal_MoreInfo, "Btn_Back", "Back");
    c.Btn_MoreInfo->show(); // the summary view comes first
    c.Pal_SavetoProfile = Panel(form, "Pal_SavetoProfile", Qt::white);
    c.Btn_SavetoProfile = PushButton(c.Pal_SavetoProfile, "Btn_SavetoProfile", "Save to Profile");
    c.Btn_SavetoProfile->show(); // its panel shows and hides it
    c.Pal_Search = Panel(form, "Pal_Search", Qt::white);
    c.Pal_Disconnect = Panel(form, "Pal_Disconnect", Qt::white);
    c.Btn_Disconnect = PushButton(c.Pal_Disconnect, "Btn_Disconnect", "Disconnect");
    c.Btn_Disconnect->show(); // its panel shows and hides it
    for (QFrame *panel : {c.Pal_MoreInfo, c.Pal_SavetoProfile, c.Pal_Search, c.Pal_Disconnect})
        panel->hide();

    c.Connections_LstV_APs = ListView(new QTreeView(form), "Connections_LstV_APs");
    c.Connections_RefreshBtn = PushButton(form, "Connections_RefreshBtn", "Refresh");
    c.Connections_ConnectBtn = PushButton(form, "Connections_ConnectBtn", "Connect");
    c.Connections_HiddenBtn = PushButton(form, "Connections_HiddenBtn", "Hidden...");
    c.Profile_LstV_Profile1 = ListView(new QTreeView(form), "Profile_LstV_Profile1");
    c.Profile_ConnectBtn = PushButton(form, "Profile_ConnectBtn", "Connect");
    c.Profile_EditBtn = PushButton(form, "Profile_EditBtn", "Edit");
    c.Profile_NewBtn = PushButton(form, "Profile_NewBtn", "New");
    c.ProfileSet_ImportBtn = PushButton(form, "ProfileSet_ImportBtn", "Import");
    c.ProfileSet_ExportBtn = PushButton(form, "ProfileSet_ExportBtn", "Export");
    c.Profile_DelBtn = PushButton(form, "Profile_DelBtn", "Delete");

    // The page builders show the labels of their page.
    for (const LabelPlace &place : kLabels) {
        QLabel *label = Picture(form, place.name);
        label->hide();
        c.valueLabels.push_back(label);
    }
    CreateIpPanels(form, c);

    // What the pictures are; their names are the words of the picture they show.
    for (ImageButton *tab : {c.Img_Link, c.Img_SiteSurvey, c.Img_Profiles})
        access::SetRole(tab, QAccessible::PageTab);
    for (ImageButton *button :
         {c.Img_Yes, c.Img_No, c.Img_Next, c.Img_ActnewNow, c.Img_Back, c.Img_Cancel, c.Img_ActnewLater, c.Image7})
        access::SetRole(button, QAccessible::Button);
    for (ImageButton *bar : {c.Status_Img_SignalStreng, c.Status_Img_LinkQuality})
        access::SetRole(bar, QAccessible::ProgressBar);
    access::SetRole(c.Img_GifTitle, QAccessible::StatusBar);
}

void LayoutControls(FormControls &c)
{
    const int tabLefts[3] = {10, 129, 250};
    QFrame *tabs[3] = {c.Pal_Link, c.Pal_SiteSurvey, c.Pal_Profiles};
    for (int i = 0; i < 3; ++i)
        tabs[i]->move(tabLefts[i], 124);
    c.Img_Status->move(9, 152);
    for (size_t i = 0; i < std::size(kLabels); ++i) {
        const LabelPlace &place = kLabels[i];
        QLabel *label = c.valueLabels[i];
        Place(label, place.left, place.top, place.width, place.height ? place.height : kLabelRowHeight);
    }
    Place(c.Status_Img_SignalStreng, 130, 361, 82, 13);
    Place(c.Status_Img_LinkQuality, 313, 361, 82, 13);
    Place(c.Status_Lbl_Summary, 16, 322, 426, 18);
    Place(c.Status_Lbl_SignalStrength, 28, 361, 100, kLabelRowHeight);
    Place(c.Status_Lbl_LinkQuality, 230, 361, 80, kLabelRowHeight);
    Place(c.Pal_MoreInfo, 23, 156, 93, 25);
    Place(c.Btn_MoreInfo, -2, -2, 93, 25);
    Place(c.Btn_Back, -2, -2, 93, 25);
    // As wide and tall as its panel of the skin allows: more of each name, six rows.
    Place(c.Connections_LstV_APs, 36, 226, 188, 118);
    Place(c.Pal_Disconnect, 350, 156, 93, 25);
    Place(c.Btn_Disconnect, -2, -2, 93, 25);
    Place(c.Connections_RefreshBtn, 38, 352, 58, 22);
    Place(c.Connections_HiddenBtn, 162, 352, 60, 22);
    Place(c.Connections_ConnectBtn, 100, 352, 58, 22);
    Place(c.Profile_LstV_Profile1, 31, 235, 188, 98);
    Place(c.Profile_ConnectBtn, 31, 355, 60, 22);
    const int profileLefts[5] = {96, 161, 226, 291, 356};
    QPushButton *profileButtons[5] = {c.Profile_EditBtn, c.Profile_NewBtn, c.ProfileSet_ImportBtn,
                                      c.ProfileSet_ExportBtn, c.Profile_DelBtn};
    for (int i = 0; i < 5; ++i)
        Place(profileButtons[i], profileLefts[i], 356, 60, 22);
    Place(c.Img_Yes, 2, 145, 126, 34);
    for (ImageButton *b : {c.Img_No, c.Img_Next, c.Img_ActnewNow})
        Place(b, 2, 179, 126, 34);
    for (ImageButton *b : {c.Img_Back, c.Img_Cancel, c.Img_ActnewLater})
        Place(b, 2, 213, 126, 34);
    Place(c.Pal_SysBtn, 536, 6, 35, 37);
    for (QLabel *source : {c.Img_Adhoc, c.Img_Infrastrcture, c.Img_MissAP, c.Img_MissInternet})
        source->move(70, 218);
    c.Img_Gif->move(0, 0);
    Place(c.Pal_SavetoProfile, 310, 296, 90, 24);
    Place(c.Btn_SavetoProfile, -2, -1, 90, 24);
    for (IpEntryPanel &ip : c.ipPanels)
        for (int f = 0; f < 4; ++f)
            Place(ip.fields[f], 1 + 25 * f, 2, 20, 20); // centred in the 25-pixel panel
}

void AdjustFonts(QWidget *form, FormControls &c, double dotsPerInch)
{
    const bool largeFonts = dotsPerInch > 96;
    const QFont font = largeFonts ? QFont("DejaVu Sans", 6) : QFont("Liberation Sans", 8);
    form->setFont(font);
    for (QWidget *w : form->findChildren<QWidget *>())
        if (qobject_cast<QLabel *>(w) || qobject_cast<QLineEdit *>(w) || qobject_cast<QTreeView *>(w))
            w->setFont(font);
    for (QComboBox *combo : form->findChildren<QComboBox *>())
        combo->setFont(QFont("Liberation Sans", largeFonts ? 8 : 10));
    const int surveyWidths[3] = {96, 18, 54};
    for (int i = 0; i < 3; ++i)
        c.Connections_LstV_APs->setColumnWidth(i, surveyWidths[i]);
    c.Profile_LstV_Profile1->setColumnWidth(0, largeFonts ? 92 : 95);
    c.Profile_LstV_Profile1->setColumnWidth(1, largeFonts ? 68 : 80);
}

} // namespace monitor
