// wlanctl status: the link as the Link page shows it, as values (numbers, yes/no, the
// access point's address in the colon form).
#include <algorithm>

#include "commands.h"
#include "rules/link_texts.h"
#include "rules/record_text.h"
#include "rules/security_kinds.h"

namespace wlanctl {
namespace {

// The link speed (100 kbit/s) in Mbit/s: a whole number where it is one (54, not 54.0).
Document MbpsValue(uint32_t linkSpeed)
{
    if (linkSpeed % 10 == 0)
        return linkSpeed / 10;
    return linkSpeed / 10.0;
}

} // namespace

Document RunStatus(const CommandLine &line, Session &session)
{
    ExpectPositional(line, 0, "");
    WLAN_Info status{};
    const bool read = session.ReadStatus(status);
    const int level = read ? monitor::link::EffectiveStatusLevel(status, monitor::link::RefreshLevel(status)) : 0;
    std::optional<uint32_t> speed;
    int encryption = monitor::link::kEncryptionUnknown;
    if (level >= 1) {
        speed = static_cast<uint32_t>(std::max(session.Adapter().WLAN_Get_Link_Speed(), 0));
        encryption = session.EncryptionLevel();
    }
    monitor::link::StatusLabels labels = monitor::link::ShowStatusLabels(status, level, speed, encryption);
    const std::optional<uint8_t> security = level >= 1 ? session.LinkSecurity() : std::nullopt;
    labels.encryption = monitor::LinkEncryptionText(labels.encryption, security);
    Document document;
    document["state"] = Shown(labels.state);
    document["network"] = Shown(labels.connected);
    document["access_point"] = level >= 1 ? AddressText(status.BSSID) : "";
    document["network_type"] = labels.networkType;
    document["wireless_type"] = labels.wirelessType;
    document["rate_mbps"] = speed ? MbpsValue(*speed) : Document();
    document["channel"] = level >= 1 ? Document(static_cast<int>(status.Channel)) : Document();
    document["frequency_mhz"] = level >= 1 ? Document(static_cast<int>(status.Frequency)) : Document();
    document["encryption"] = labels.encryption;
    document["security"] = security ? monitor::SecurityWord(*security) : "";
    // The bars: empty without a ready link and for an ad hoc cell.
    const bool bars = level >= 1 && status.OperatingModeID != WLAN_MODE_ADHOC;
    document["signal_percent"] = bars ? status.SignalStrength : 0;
    document["link_quality_percent"] = bars ? status.LinkQuality : 0;
    if (level < 1) {
        document.update({{"ip_address", "0.0.0.0"},
                         {"subnet_mask", "0.0.0.0"},
                         {"gateway", ""},
                         {"dns", ""},
                         {"dns2", ""},
                         {"dhcp", nullptr}});
        return document;
    }
    const WLAN_Ip_Address_Info ip = session.CurrentIpDetail();
    const auto [dns, dns2] = monitor::link::DnsLabels(monitor::TextOfField(ip.cDnsServer));
    document["ip_address"] = Shown(monitor::TextOfField(ip.cIpAddress));
    document["subnet_mask"] = Shown(monitor::TextOfField(ip.cNetMask));
    document["gateway"] = Shown(monitor::TextOfField(ip.cGateway));
    document["dns"] = Shown(dns);
    document["dns2"] = Shown(dns2);
    document["dhcp"] = ip.blDhcpEnabled != 0;
    return document;
}

} // namespace wlanctl
