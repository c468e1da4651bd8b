/*
 * Builds card list entries from the daemon's card data and recovers device names from them.
 * entryName and deviceNameOf are inverses for a given family, so a change to one needs the same
 * change in the other.
 */
#include "nic_entry.h"

#include <cstring>

#include "emulated_windows.h"

namespace kelvanic {

namespace proto = wlandrv::proto;

Family currentFamily() { return win32::IsWindowsNT() ? Family::Nt : Family::Win9x; }

std::string entryName(const std::string &deviceName, Family family)
{
    return family == Family::Win9x ? NIC_9X_NAME_PREFIX + deviceName : deviceName;
}

void fillEntry(NicEntry *entry, const proto::CardInfo &card, Family family)
{
    // Zeroes the Reserved bytes and the rest of each text field.
    std::memset(entry, 0, sizeof *entry);
    proto::putText(entry->cDescription, proto::getText(card.description));
    proto::putText(entry->cName, entryName(proto::getText(card.deviceName), family));
    entry->Enabled = card.enabled ? 1 : 0;
}

std::string deviceNameOf(const char *text, size_t size, Family family)
{
    std::string name = proto::getText(text, size);
    if (family == Family::Nt)
        return name;
    static const std::string prefix = NIC_9X_NAME_PREFIX;
    // A name shorter than the prefix compares unequal, so it gives an empty result too. "Net\abc"
    // gives "abc"; callers treat an empty name as no such card.
    return name.compare(0, prefix.size(), prefix) == 0 ? name.substr(prefix.size()) : std::string();
}

std::string deviceNameOf(const NicEntry &entry, Family family)
{
    return deviceNameOf(entry.cName, sizeof entry.cName, family);
}

} // namespace kelvanic
