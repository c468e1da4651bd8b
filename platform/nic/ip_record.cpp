/*
 * Translates IP settings between the caller's fixed-size record and the daemon's structure. On the
 * way in, settingsFromRecord refuses unterminated texts and filters the DNS list; on the way out,
 * fillRecord copies the fields without a check that can fail. Flags are normalised to 0 or 1 in
 * both directions.
 */
#include "ip_record.h"

#include <cstring>

namespace kelvanic {

namespace proto = wlandrv::proto;

bool terminatedText(const char *text, size_t size, std::string *out)
{
    size_t length = strnlen(text, size);
    // strnlen returns size when it meets no zero; out is then left unchanged.
    if (length == size)
        return false;
    out->assign(text, length);
    return true;
}

std::string dnsServerList(const std::string &text)
{
    std::string list;
    size_t start = 0;
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos)
            comma = text.size();
        const std::string item = text.substr(start, comma - start);
        if (!item.empty() && item != "0.0.0.0")
            list += (list.empty() ? "" : ",") + item;
        start = comma + 1;
    }
    return list;
}

namespace {

// The array sizes are deduced, so a record field larger than the daemon's stops the build instead
// of cutting a text at run time.
template <size_t From, size_t To>
bool copyField(const char (&from)[From], char (&to)[To])
{
    static_assert(From <= To, "the daemon's field holds the record's");
    std::string text;
    if (!terminatedText(from, From, &text))
        return false;
    proto::putText(to, text);
    return true;
}

template <size_t From, size_t To>
void fillField(const char (&from)[From], char (&to)[To])
{
    proto::putText(to, proto::getText(from));
}

} // namespace

bool settingsFromRecord(const WLAN_Ip_Address_Info &record, proto::IpSettings *settings)
{
    // Clears the bytes that the texts do not fill, as the structure is sent whole. After a false
    // result it may be partly filled and must not be used.
    std::memset(settings, 0, sizeof *settings);
    settings->dhcpEnabled = record.blDhcpEnabled != 0 ? 1 : 0;
    std::memcpy(settings->mac, record.LocalMAC, sizeof settings->mac);
    std::string dns;
    // The list is checked before filtering; filtering only drops items, so it cannot make the text
    // longer.
    if (!terminatedText(record.cDnsServer, sizeof record.cDnsServer, &dns))
        return false;
    proto::putText(settings->dnsServers, dnsServerList(dns));
    return copyField(record.cIpAddress, settings->ipAddress) && copyField(record.cNetMask, settings->netMask) &&
           copyField(record.cGateway, settings->gateway) && copyField(record.cDhcpServer, settings->dhcpServer);
}

void fillRecord(const proto::IpSettings &settings, WLAN_Ip_Address_Info *record)
{
    fillField(settings.ipAddress, record->cIpAddress);
    fillField(settings.netMask, record->cNetMask);
    fillField(settings.gateway, record->cGateway);
    record->blDhcpEnabled = settings.dhcpEnabled != 0 ? 1 : 0;
    fillField(settings.dhcpServer, record->cDhcpServer);
    std::memcpy(record->LocalMAC, settings.mac, sizeof record->LocalMAC);
    fillField(settings.dnsServers, record->cDnsServer);
}

} // namespace kelvanic
