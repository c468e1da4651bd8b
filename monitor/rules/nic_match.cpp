/*
 * Searches a raw array of fixed-size card entries for the adapter's own card and reads its enabled
 * value. Both lookups share FindEntry and differ only in the test they pass: a four-byte key or
 * the name text, chosen by Windows version. The index they return goes to NicEntryEnabled, which
 * takes the -1 of a failed search as not enabled.
 */
#include "rules/nic_match.h"

#include <cstring>
#include <string_view>

namespace monitor {

namespace {

const uint8_t *Entry(const void *entries, int index)
{
    return static_cast<const uint8_t *>(entries) + static_cast<size_t>(index) * kNicEntrySize;
}

// Stops at the field's end, so a name that fills all its bytes needs no terminator.
std::string_view BoundedText(const void *text, size_t size)
{
    const auto *chars = static_cast<const char *>(text);
    return {chars, strnlen(chars, size)};
}

std::string_view EntryName(const uint8_t *entry) { return BoundedText(entry + kNicEntryNameOffset, kNicEntryNameSize); }

// Compares four raw bytes, zeros included. They lie at 264..267, inside the name field (260..519),
// so the Windows family decides which reading applies.
bool KeyMatches(const uint8_t *entry, const char *deviceName)
{
    return std::memcmp(entry + kNicEntryKeyOffset, deviceName, kNicEntryKeySize) == 0;
}

bool Is9xFamily(int winVersion) { return winVersion >= 1 && winVersion <= 3; }

bool IsNtFamily(int winVersion) { return winVersion >= 4 && winVersion <= 6; }

// The first match wins; a count of zero or less finds nothing.
template <typename Match>
int FindEntry(const void *entries, int count, const char *deviceName, Match matches)
{
    // Without a device name there is no adapter, so no card can be its own.
    if (entries == nullptr || deviceName == nullptr || deviceName[0] == '\0')
        return -1;
    for (int i = 0; i < count; ++i)
        if (matches(Entry(entries, i)))
            return i;
    return -1;
}

} // namespace

int LocateNicIndex(const void *entries, int count, const char *deviceName, int winVersion)
{
    const bool byKey = Is9xFamily(winVersion);
    return FindEntry(entries, count, deviceName, [&](const uint8_t *entry) {
        return byKey ? KeyMatches(entry, deviceName) : EntryName(entry) == BoundedText(deviceName, kNicEntryNameSize);
    });
}

// A prefix is enough here: device name "Card" also matches entry "Card #2", which LocateNicIndex
// would pass over. Outside versions 1..6 the two lookups differ too: this one uses the key, the
// other the name.
int EnabledCheckNicIndex(const void *entries, int count, const char *deviceName, int winVersion)
{
    const bool byName = IsNtFamily(winVersion);
    return FindEntry(entries, count, deviceName, [&](const uint8_t *entry) {
        return byName ? EntryName(entry).starts_with(BoundedText(deviceName, kNicEntryNameSize))
                      : KeyMatches(entry, deviceName);
    });
}

bool NicEntryEnabled(const void *entries, int index)
{
    if (entries == nullptr || index < 0)
        return false;
    // Copied out because a byte array gives no promise of int32_t alignment. The index has no
    // upper check, so it must come from this same list.
    int32_t enabled = 0;
    std::memcpy(&enabled, Entry(entries, index) + kNicEntryEnabledOffset, sizeof enabled);
    return enabled != 0;
}

} // namespace monitor
