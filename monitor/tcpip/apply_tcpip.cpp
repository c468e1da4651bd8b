/*
 * Carries out a TCP/IP change for one network card through optional library entry points. Take
 * copies the stored record out under the lock and ApplyTcpIp works on such a copy, so the library
 * calls run without the lock. The Windows version picks either one whole-record call or separate
 * address and DNS steps, and a failure ends the pass before the callback and the card restart.
 */
#include "tcpip/apply_tcpip.h"

#include <string>

#include "rules/record_text.h"

namespace monitor {

namespace {

bool IsNtFamily(int winVersion) { return winVersion == 4 || winVersion == 5 || winVersion == 6; }

bool Apply9x(const NicEntryPoints &nic, const void *currentNic, const WLAN_Ip_Address_Info &record)
{
    bool done = false;
    if (record.blDhcpEnabled != 0) {
        if (!nic.NIC_EnableDHCP9x)
            return false;
        done = nic.NIC_EnableDHCP9x(currentNic) == 1;
        // Being on DHCP already is the wanted state, so this failure still lets the DNS step run.
        if (!done && nic.NIC_GetNicErrorCode && nic.NIC_GetNicErrorCode() == NIC_DHCP_ALREADY_ENABLED)
            done = true;
    } else {
        if (!nic.NIC_EnableStaticIP9x)
            return false;
        const std::string address = TextOfField(record.cIpAddress);
        const std::string mask = TextOfField(record.cNetMask);
        const std::string gateway = TextOfField(record.cGateway);
        done = nic.NIC_EnableStaticIP9x(currentNic, address.c_str(), mask.c_str(), gateway.c_str()) == 1;
    }
    // DNS comes second and only after the address step succeeded; if it fails, the address change
    // is not undone.
    if (!done || !nic.NIC_EnableDnsServer9x)
        return false;
    const std::string dns = TextOfField(record.cDnsServer);
    // The entry point takes the length by address, so it needs a variable of its own.
    int32_t length = static_cast<int32_t>(dns.size());
    return nic.NIC_EnableDnsServer9x(dns.c_str(), &length, 1) == 1;
}

bool ApplyRecord(const NicEntryPoints &nic, int winVersion, const void *currentNic, const WLAN_Ip_Address_Info &record)
{
    if (IsNtFamily(winVersion))
        return nic.NIC_SetIpInfo && nic.NIC_SetIpInfo(currentNic, &record) == 1;
    return Apply9x(nic, currentNic, record);
}

} // namespace

void HeldTcpIp::Store(const WLAN_Ip_Address_Info &record)
{
    std::lock_guard lock(mutex_);
    held_.record = record;
    held_.filled = true;
}

HeldTcpIp::Copy HeldTcpIp::Take() const
{
    // The returned copy is made before the lock is released.
    std::lock_guard lock(mutex_);
    return held_;
}

bool ApplyTcpIp(const NicEntryPoints &nic, int winVersion, const void *currentNic, const HeldTcpIp::Copy &held,
                const std::function<void()> &beforeRestart)
{
    const bool done = !held.filled || ApplyRecord(nic, winVersion, currentNic, held.record);
    if (!done)
        return false;
    if (beforeRestart)
        beforeRestart();
    if (nic.NIC_PropertyChange)
        nic.NIC_PropertyChange(currentNic);
    return true;
}

} // namespace monitor
