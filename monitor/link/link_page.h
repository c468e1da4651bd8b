// The Link page: the status labels and quality bars, the IP detail labels, the More
// Info / Back buttons with the detail view they open, and what an association shows.
#pragma once

#include <QLabel>

#include <functional>
#include <string>

#include "wlan_records.h"

namespace monitor {

class LinkAnimation;
struct MonitorContext;

// A label of the form by its object name.
QLabel *FormLabel(const QWidget &form, const char *name);
// The Link page's status labels, in the order of link::StatusLabels' texts.
inline constexpr const char *kStatusLabelNames[] = {
    "Status_Lbl_State",        "Status_Lbl_Connected",    "Status_Lbl_MAC",     "Status_Lbl_NetworkType",
    "Status_Lbl_WirelessType", "Status_Lbl_TransmitRate", "Status_Lbl_Channel", "Status_Lbl_Encryption",
};

class LinkPage {
public:
    LinkPage(MonitorContext &ctx, LinkAnimation &animation);

    // Level 1 and above shows a ready link, 0 and below that there is none.
    void ShowStatus(int level);
    bool GetCurrentIPAddress();
    void ShowIpInfo(int level);
    void Btn_MoreInfoClick();
    void Btn_BackClick();
    // The page builder: show for the detail view.
    void ShowLinkControls(bool show);
    // The summary view's status picture while there is no link.
    void ShowNoLinkPicture();
    // Once per association: the page shown again, the IP details read, the probe started.
    void OnLinkUp();

    // The reachability probe after a link-up. Unset: skipped.
    std::function<void()> linkUpProbe;
    WLAN_Ip_Address_Info ipDetail{};

private:
    int encryptionLevel() const;
    // Names the network and the card's address in the summary view.
    void showSummaryLine(int level);

    MonitorContext &ctx_;
    LinkAnimation &animation_;
};

} // namespace monitor
