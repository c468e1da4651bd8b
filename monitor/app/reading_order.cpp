#include "app/reading_order.h"

#include <QLineEdit>
#include <QWidget>

#include <vector>

namespace monitor {
namespace {

// By object name; an address panel stands for its four fields.
constexpr const char *kReadingOrder[] = {
    // The window: system button, tabs.
    "Image7", "Img_Link", "Img_SiteSurvey", "Img_Profiles",
    // Link page.
    "Btn_MoreInfo", "Btn_Back", "Btn_SavetoProfile",
    // Site Survey page.
    "Connections_LstV_APs", "Connections_RefreshBtn", "Connections_ConnectBtn",
    // Profiles page.
    "Profile_LstV_Profile1", "Profile_ConnectBtn", "Profile_EditBtn", "Profile_NewBtn", "ProfileSet_ImportBtn",
    "ProfileSet_ExportBtn", "Profile_DelBtn",
    // Wizard: name and band; TCP/IP; network and mode; channel; WEP.
    "ProfileSet_ProfileName", "Rdb_NetworkType_AB", "Rdb_NetworkType_A", "Rdb_NetworkType_B", "Rdb_DHCP",
    "Rdb_StaticIP", "Profile_IPAddr1", "Profile_SubNet1", "Profile_GateWay1", "Profile_DNS1", "Profile_DNS2",
    "Rdb_InfrastructureMode", "Rdb_AdhocMode", "ProfileSet_SSID", "ProfileSet_Channel", "WEPSet_WEP",
    "WEPSet_Passphrase", "WEPSet_WEPKey1", "WEPSet_KeyIndex",
    // The wizard's buttons, top to bottom.
    "Img_Yes", "Img_No", "Img_Next", "Img_ActnewNow", "Img_Back", "Img_Cancel", "Img_ActnewLater"};

} // namespace

void SetReadingOrder(QWidget *window)
{
    std::vector<QWidget *> chain;
    for (const char *name : kReadingOrder) {
        QWidget *w = window->findChild<QWidget *>(name);
        if (!w)
            continue;
        const QList<QLineEdit *> fields = w->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly);
        if (fields.isEmpty() || qobject_cast<QLineEdit *>(w))
            chain.push_back(w);
        else
            chain.insert(chain.end(), fields.begin(), fields.end());
    }
    for (size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

} // namespace monitor
