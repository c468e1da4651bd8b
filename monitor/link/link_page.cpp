#include "link/link_page.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "adapter/driver_values.h"
#include "base/record_text_qt.h"
#include "link/link_animation.h"
#include "rules/join_reason.h"
#include "rules/link_encryption.h"
#include "rules/security_kinds.h"
#include "rules/link_state.h"
#include "rules/link_texts.h"
#include "rules/nic_match.h"
#include "rules/record_text.h"
#include "ui/accessibility.h"
#include "ui/fitted_text.h"
#include "ui/monitor_context.h"
#include "ui/stacking.h"
#include "skin_ids.h"

namespace monitor {
namespace {

namespace id = wlan::skin::id;

// The bar shows whole tenths; its value is what a person reads from its segments.
void SetBarWidth(QWidget *bar, int width)
{
    bar->resize(width, bar->height());
    access::SetLevel(bar, (width + 1) / 8 * 10);
}

// Where the summary view's title line is: across the page picture, at the titles' row.
const QRect kJoinReasonLine(19, 192, 416, 24);

constexpr char kNoDriverHint[] =
    "The adapter service wlandrv is not running. Start it with: systemctl --user start wlandrv";

std::array<QLabel *, std::size(kStatusLabelNames)> StatusLabelsOf(const QWidget &form)
{
    std::array<QLabel *, std::size(kStatusLabelNames)> labels{};
    for (size_t i = 0; i < labels.size(); ++i)
        labels[i] = FormLabel(form, kStatusLabelNames[i]);
    return labels;
}

} // namespace

QLabel *FormLabel(const QWidget &form, const char *name)
{
    QLabel *label = form.findChild<QLabel *>(name);
    // The name must belong to a label of the form, because callers use the returned pointer
    // without a null test.
    Q_ASSERT(label);
    return label;
}

LinkPage::LinkPage(MonitorContext &ctx, LinkAnimation &animation)
    : ctx_(ctx),
      animation_(animation),
      statusLabels_(StatusLabelsOf(ctx.window)),
      ip_{FormLabel(ctx.window, "IPAddr"),     FormLabel(ctx.window, "SubNet"), FormLabel(ctx.window, "Gateway"),
          FormLabel(ctx.window, "DHCPEnable"), FormLabel(ctx.window, "DNS"),    FormLabel(ctx.window, "DNS1")},
      reasonLabel_(new QLabel(&ctx.window))
{
    // The title line of the summary view, over the animation's title, in its colours.
    reasonLabel_->setObjectName("Link_Lbl_JoinReason");
    reasonLabel_->setGeometry(kJoinReasonLine);
    reasonLabel_->setAlignment(Qt::AlignCenter);
    reasonLabel_->setAutoFillBackground(true);
    reasonLabel_->setStyleSheet("QLabel { background: white; color: #a13b3b; font-family: 'DejaVu Sans'; font-weight: "
                                "bold; font-size: 14px; }");
    reasonLabel_->setTextFormat(Qt::RichText);
    reasonLabel_->hide();
    animation_.titleShown = [this] { ShowJoinReason(); };
}

void LinkPage::SetJoinReason(uint32_t reason)
{
    joinReason_ = reason;
    ShowJoinReason();
}

void LinkPage::ShowJoinReason()
{
    const MonitorState &state = ctx_.state;
    const bool shown = joinReason_ != WLAN_JOIN_REASON_NONE && state.adapterOpen && state.currentPage == kLinkPage &&
                       state.summaryView && !link::LinkReady(ctx_.adapter.status);
    if (shown) {
        reasonLabel_->setText("<span style='color:#d94f4f'>&#x25CF;</span>&nbsp;&nbsp;" +
                              ShownText(link::JoinReasonText(joinReason_)).toHtmlEscaped());
        reasonLabel_->raise();
    }
    reasonLabel_->setVisible(shown);
}

void LinkPage::ShowNoLinkPicture()
{
    MonitorState &state = ctx_.state;
    ctx_.pages.HideMoreInfo();
    // Reached on repeated polls without a link; the comparison keeps the same picture from being
    // loaded again each time.
    if (state.previousStatusImageId != link::kNoLinkTitle) {
        state.statusImageId = link::kNoLinkTitle;
        animation_.Load_Img_Status(link::kNoLinkTitle);
        state.previousStatusImageId = link::kNoLinkTitle;
    }
}

void LinkPage::OnLinkUp()
{
    MonitorState &state = ctx_.state;
    ctx_.linkState.adapterOpened();
    ctx_.timers.startConnectCheckAfterLinkUp();
    ctx_.pages.ShowViewImage(id::CardActive);
    ctx_.c.Img_Gif->hide();
    ctx_.c.Pal_Gif->hide();
    GetCurrentIPAddress();
    if (state.currentPage == kLinkPage) {
        ctx_.pages.ShowLinkPage();
        animation_.ShowLinkStatusImage();
    }
    if (state.adapterOpen)
        emit probeDue();
}

void LinkPage::AdapterGoing()
{
    // The summary's picture says the card is gone.
    if (!ctx_.state.summaryView && ctx_.state.currentPage == kLinkPage)
        Btn_BackClick();
}

void LinkPage::AdapterMissing(bool serviceAnswers)
{
    ctx_.c.Status_Lbl_Summary->setText(serviceAnswers ? QString() : QString(kNoDriverHint));
    ctx_.pages.ShowSummaryLine(ctx_.state.currentPage == kLinkPage);
}

void LinkPage::AdapterGone()
{
    FormControls &c = ctx_.c;
    c.Status_Img_SignalStreng->hide();
    c.Status_Img_LinkQuality->hide();
    for (QLabel *label : {ip_.address, ip_.mask, ip_.gateway, ip_.dhcp, ip_.dns, ip_.dns1})
        label->clear();
    for (QLabel *label : statusLabels_)
        label->clear();
    c.Status_Lbl_Summary->clear();
    c.Status_Lbl_Summary->hide();
    c.Pal_SavetoProfile->hide();
}

int LinkPage::encryptionLevel() const
{
    // Passes a reader instead of a value, so the rule decides whether the driver settings are
    // needed; an empty result stands for a failed read.
    return link::LinkEncryptionLevel(ctx_.adapter.device, ReadDriverValue, [this]() -> std::optional<int> {
        WLAN_Profile profile{};
        if (!ctx_.adapter.readDriverSettings(profile))
            return std::nullopt;
        return profile.Wep.EncryptionLevel;
    });
}

void LinkPage::WindowShown()
{
    if (const std::optional<int> level = std::exchange(levelWhileHidden_, std::nullopt))
        ShowStatus(*level);
}

void LinkPage::ShowStatus(int level)
{
    if (!ctx_.window.isVisible()) {
        levelWhileHidden_ = level;
        return;
    }
    levelWhileHidden_.reset();
    MonitorState &state = ctx_.state;
    FormControls &c = ctx_.c;
    const WLAN_Info &status = ctx_.adapter.status;
    level = link::EffectiveStatusLevel(status, level);
    const bool detail = !state.summaryView;
    std::optional<uint32_t> speed;
    int encryption = link::kEncryptionUnknown;
    if (level >= 1 && detail) {
        if (state.adapterOpen)
            speed = static_cast<uint32_t>(std::max(ctx_.adapter.linkSpeed(), 0));
        encryption = encryptionLevel();
    }
    link::StatusLabels labels = link::ShowStatusLabels(status, level, speed, encryption);
    if (level >= 1 && detail && state.adapterOpen)
        labels.encryption = LinkEncryptionText(labels.encryption, ctx_.adapter.linkSecurity());
    QLabel *stateLabel = statusLabels_[0];
    stateLabel->setToolTip(level <= 0 ? ShownText(link::JoinReasonText(joinReason_)) : QString());
    showSummaryLine(level);
    if (level <= 0) {
        for (QLabel *label : statusLabels_)
            label->clear();
        const std::string reason = link::JoinReasonState(joinReason_);
        stateLabel->setText(ShownText(reason.empty() ? labels.state : reason));
        ShowJoinReason();
        SetBarWidth(c.Status_Img_SignalStreng, 0);
        SetBarWidth(c.Status_Img_LinkQuality, 0);
        return;
    }
    if (detail) {
        c.Img_Gif->hide();
        c.Pal_Gif->hide();
        ShowIpInfo(level);
        const std::string *texts[] = {&labels.state,        &labels.connected,    &labels.mac,     &labels.networkType,
                                      &labels.wirelessType, &labels.transmitRate, &labels.channel, &labels.encryption};
        for (size_t i = 0; i < std::size(texts); ++i)
            SetFittedText(statusLabels_[i], ShownText(*texts[i]));
    }
    SetBarWidth(c.Status_Img_SignalStreng, labels.bars.signal);
    SetBarWidth(c.Status_Img_LinkQuality, labels.bars.quality);
    const bool barsShown = state.currentPage == kLinkPage;
    for (QWidget *bar :
         {static_cast<QWidget *>(c.Status_Img_SignalStreng), static_cast<QWidget *>(c.Status_Img_LinkQuality)}) {
        bar->setVisible(barsShown);
        RaiseOverSiblings(bar);
    }
}

void LinkPage::showSummaryLine(int level)
{
    QString line;
    if (level >= 1) {
        // The card's address may come after the link: looked for until it is there.
        const auto hasAddress = [this] {
            const std::string ip = TextOfField(ipDetail.cIpAddress);
            return !ip.empty() && ip != "0.0.0.0";
        };
        if (!hasAddress())
            GetCurrentIPAddress();
        line = ShownText(link::NetworkName(ctx_.adapter.status));
        if (hasAddress())
            line += QString::fromUtf8(" \u00B7 ") + QString::fromLatin1(ipDetail.cIpAddress);
    }
    ctx_.c.Status_Lbl_Summary->setText(line);
    ctx_.pages.ShowSummaryLine(ctx_.state.currentPage == kLinkPage);
}

bool LinkPage::GetCurrentIPAddress()
{
    // Comes first because the query below looks up the card by this MAC address.
    ctx_.adapter.readMac();
    WLAN_Ip_Address_Info record{};
    const NicEntryPoints &nic = ctx_.nic.entry();
    if (nic.NIC_GetNicIPAddressDetail)
        nic.NIC_GetNicIPAddressDetail(ctx_.adapter.mac, &record);
    const int winVersion = ctx_.state.winVersion;
    // For these version values the DHCP state comes from a separate call, whose answer replaces
    // the one in the record, even when that answer is the initial 0.
    if (winVersion >= 1 && winVersion <= 3 && nic.NIC_GetDHCPStatusfor9x) {
        // One byte longer than the copied field and zeroed, so the name is terminated even if the
        // field is completely full.
        char name[kNicEntryNameSize + 1] = {};
        std::memcpy(name, ctx_.state.currentNic.data() + kNicEntryNameOffset, kNicEntryNameSize);
        int32_t dhcp = 0;
        nic.NIC_GetDHCPStatusfor9x(name, &dhcp);
        record.blDhcpEnabled = dhcp;
    }
    // The whole record is replaced: if the library lacks the query, ipDetail becomes zeros instead
    // of keeping the addresses of an earlier link.
    ipDetail = record;
    return true;
}

void LinkPage::ShowIpInfo(int level)
{
    if (level < 1) {
        ip_.address->setText("0.0.0.0");
        ip_.mask->setText("0.0.0.0");
        for (QLabel *label : {ip_.gateway, ip_.dns, ip_.dns1})
            label->clear();
        ip_.dhcp->setText("Disabled");
        return;
    }
    GetCurrentIPAddress();
    ip_.address->setText(ShownText(TextOfField(ipDetail.cIpAddress)));
    ip_.mask->setText(ShownText(TextOfField(ipDetail.cNetMask)));
    ip_.gateway->setText(ShownText(TextOfField(ipDetail.cGateway)));
    ip_.dhcp->setText(ShownText(link::DhcpText(ipDetail.blDhcpEnabled)));
    const auto [dns, dns1] = link::DnsLabels(TextOfField(ipDetail.cDnsServer));
    ip_.dns->setText(ShownText(dns));
    ip_.dns1->setText(ShownText(dns1));
}

void LinkPage::Btn_MoreInfoClick()
{
    FormControls &c = ctx_.c;
    // Changed before the page is rebuilt; from here on ShowStatus fills the labels and
    // PollTick::RefreshStatus no longer returns early.
    ctx_.state.summaryView = false;
    c.Btn_MoreInfo->hide();
    c.Btn_Back->show();
    c.Btn_Back->raise();
    c.Img_Gif->hide();
    c.Pal_Gif->hide();
    ctx_.pages.ShowLinkPage();
}

void LinkPage::Btn_BackClick()
{
    FormControls &c = ctx_.c;
    ctx_.state.summaryView = true;
    c.Btn_MoreInfo->show();
    c.Btn_Back->hide();
    c.Btn_MoreInfo->raise();
    ctx_.pages.ShowLinkPage();
}

void LinkPage::ShowLinkControls(bool show)
{
    FormControls &c = ctx_.c;
    QLabel *wirelessType = statusLabels_[4]; // not shown (the card's band is on the title)
    std::vector<QWidget *> controls{c.Img_LinkInfo, c.Pal_SavetoProfile};
    for (QLabel *label : {ip_.address, ip_.mask, ip_.gateway, ip_.dns, ip_.dhcp})
        controls.push_back(label);
    for (QLabel *label : statusLabels_)
        if (label != wirelessType)
            controls.push_back(label);
    for (QWidget *w : std::initializer_list<QWidget *>{c.Status_Img_SignalStreng, c.Status_Img_LinkQuality,
                                                       c.Status_Lbl_SignalStrength, c.Status_Lbl_LinkQuality})
        controls.push_back(w);
    if (show) {
        animation_.ShowLinkInfoImage();
        for (QWidget *w : controls)
            w->raise();
        c.Img_Title->show();
        c.Img_Title->raise();
    }
    for (QWidget *w : controls)
        w->setVisible(show);
    ip_.dns1->hide();
    wirelessType->hide();
    if (!show) {
        c.Img_LinkInfo->clear();
        reasonLabel_->hide(); // shown again with the summary view's title
        // Leaving the page: its summary line goes too (the summary shows it again).
        c.Status_Lbl_Summary->hide();
    }
}

} // namespace monitor
