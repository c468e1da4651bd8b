// The Link page: the status labels and quality bars, the IP detail labels, the More
// Info / Back buttons with the detail view they open, and what an association shows.
#pragma once

#include <QLabel>
#include <QObject>

#include <array>
#include <optional>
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

class LinkPage : public QObject {
    Q_OBJECT
public:
    LinkPage(MonitorContext &ctx, LinkAnimation &animation);

    // Level 1 and above shows a ready link, 0 and below that there is none. While the
    // window is hidden only the level is kept, for WindowShown.
    void ShowStatus(int level);
    // Brings the labels up to what the hidden window's polls found.
    void WindowShown();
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
    // The card is going: the detail view, if shown, goes back to the summary.
    void AdapterGoing();
    // The card is gone: the bars, the status and IP labels and the summary line are emptied.
    void AdapterGone();
    // No card was found: without the adapter's daemon none can be, and the summary line
    // says how to start it.
    void AdapterMissing(bool serviceAnswers);

    // Why the card's last join failed (WLAN_JOIN_REASON_*), as the poll read it; none
    // while linked. While there is no link the summary view shows it on its title line
    // and the detail view in its State row.
    void SetJoinReason(uint32_t reason);
    uint32_t joinReason() const { return joinReason_; }
    void ShowJoinReason();

    WLAN_Ip_Address_Info ipDetail{};

signals:
    // A link-up was shown: the reachability probe may start.
    void probeDue();

private:
    int encryptionLevel() const;
    // Names the network and the card's address in the summary view.
    void showSummaryLine(int level);

    // The labels of the detail view.
    struct IpLabels {
        QLabel *address, *mask, *gateway, *dhcp, *dns, *dns1;
    };

    MonitorContext &ctx_;
    LinkAnimation &animation_;
    std::array<QLabel *, std::size(kStatusLabelNames)> statusLabels_;
    IpLabels ip_;
    QLabel *reasonLabel_;
    uint32_t joinReason_ = WLAN_JOIN_REASON_NONE;
    std::optional<int> levelWhileHidden_;
};

} // namespace monitor
