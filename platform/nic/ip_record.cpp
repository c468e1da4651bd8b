#include "ip_record.h"

#include <cstring>

namespace kelvanic {

namespace proto = wlandrv::proto;

bool terminatedText(const char *text, size_t size, std::string *out) {
    size_t length = strnlen(text, size);
    if (length == size) return false;
    out->assign(text, length);
    return true;
}

namespace {

template <size_t From, size_t To> bool copyField(const char (&from)[From], char (&to)[To]) {
    static_assert(From <= To, "the daemon's field holds the record's");
    std::string text;
    if (!terminatedText(from, From, &text)) return false;
    proto::putText(to, text);
    return true;
}

template <size_t From, size_t To> void fillField(const char (&from)[From], char (&to)[To]) {
    proto::putText(to, proto::getText(from));
}

} // namespace

bool settingsFromRecord(const WLAN_Ip_Address_Info &record, proto::IpSettings *settings) {
    std::memset(settings, 0, sizeof *settings);
    settings->dhcpEnabled = record.blDhcpEnabled != 0 ? 1 : 0;
    std::memcpy(settings->mac, record.LocalMAC, sizeof settings->mac);
    return copyField(record.cIpAddress, settings->ipAddress) && copyField(record.cNetMask, settings->netMask) &&
           copyField(record.cGateway, settings->gateway) && copyField(record.cDhcpServer, settings->dhcpServer) &&
           copyField(record.cDnsServer, settings->dnsServers);
}

void fillRecord(const proto::IpSettings &settings, WLAN_Ip_Address_Info *record) {
    fillField(settings.ipAddress, record->cIpAddress);
    fillField(settings.netMask, record->cNetMask);
    fillField(settings.gateway, record->cGateway);
    record->blDhcpEnabled = settings.dhcpEnabled != 0 ? 1 : 0;
    fillField(settings.dhcpServer, record->cDhcpServer);
    std::memcpy(record->LocalMAC, settings.mac, sizeof record->LocalMAC);
    fillField(settings.dnsServers, record->cDnsServer);
}

} // namespace kelvanic
