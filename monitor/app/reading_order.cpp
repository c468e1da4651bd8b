#include "app/reading_order.h"

#include <QWidget>

#include <vector>

#include "profiles/wizard.h"
#include "ui/form_controls.h"

namespace monitor {

void SetReadingOrder(const FormControls &c, const Wizard &wizard)
{
    std::vector<QWidget *> chain;
    const auto append = [&chain](const std::vector<QWidget *> &controls) {
        chain.insert(chain.end(), controls.begin(), controls.end());
    };
    // The window: system button, tabs.
    append({c.Image7, c.Img_Link, c.Img_SiteSurvey, c.Img_Profiles});
    // Link page.
    append({c.Btn_MoreInfo, c.Btn_Back, c.Btn_SavetoProfile});
    // Site Survey page.
    append({c.Connections_LstV_APs, c.Connections_RefreshBtn, c.Connections_ConnectBtn});
    // Profiles page.
    append({c.Profile_LstV_Profile1, c.Profile_ConnectBtn, c.Profile_EditBtn, c.Profile_NewBtn, c.ProfileSet_ImportBtn,
            c.ProfileSet_ExportBtn, c.Profile_DelBtn});
    append(wizard.readingOrder());
    // The wizard's buttons, top to bottom.
    append({c.Img_Yes, c.Img_No, c.Img_Next, c.Img_ActnewNow, c.Img_Back, c.Img_Cancel, c.Img_ActnewLater});
    for (size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

} // namespace monitor
