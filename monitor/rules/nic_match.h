// Finding the adapter's card in the NIC library's card list. Entries are 528 bytes:
// the name text at 260, a 4-byte key at 264 (on the 9x family the first bytes of the
// device name), a 32-bit "enabled" value at 520.
#pragma once

#include <cstddef>
#include <cstdint>

namespace monitor {

inline constexpr size_t kNicEntrySize = 528;
inline constexpr size_t kNicEntryNameOffset = 260;
inline constexpr size_t kNicEntryNameSize = 260;
inline constexpr size_t kNicEntryKeyOffset = 264;
inline constexpr size_t kNicEntryKeySize = 4;
inline constexpr size_t kNicEntryEnabledOffset = 520;

// deviceName is WLAN_Device's cDeviceName (260 bytes, zero-filled after the text);
// entries holds count entries. Both return the index of the match, or -1.

// LocateAdapterNic: on the 9x family (winVersion 1..3) by the 4-byte key, on every
// other system by the whole name text.
int LocateNicIndex(const void *entries, int count, const char *deviceName, int winVersion);

// AdapterNicEnabled: on NT 4, 2000 and XP (winVersion 4..6) the first entry whose
// name begins with the device name, on every other system by the 4-byte key.
int EnabledCheckNicIndex(const void *entries, int count, const char *deviceName, int winVersion);

// The entry's "enabled" value is non-zero.
bool NicEntryEnabled(const void *entries, int index);

} // namespace monitor
