// Texts and sizes the status poll shows: the tray tooltips, the Link page labels and
// the quality bars. Pure functions of the status record, so the poll only wires them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "wlan_records.h"

namespace monitor::link {

// The notification area shows at most this many characters of a tooltip.
inline constexpr size_t kMaxTooltip = 127;

inline constexpr const char *kStartHereTooltip = "\n    Start here\n";
inline constexpr const char *kScanningTooltip = "\n    Scanning.....\n";
// No usable adapter: removed, or disabled in the card list.
inline constexpr const char *kDisabledTooltip = "\n    No adapter   \n";

// Tray icon states (argument of ShowIcon).
enum TrayIconState { ICON_TX_GOOD = 1, ICON_SCANNING = 3, ICON_DISABLED = 4 };

std::string CutTooltip(std::string text);

// The station reports WLAN_STATION_STATE_READY.
bool LinkReady(const WLAN_Info &info);

// The first SSID_length bytes of SSID (never more than the field holds).
std::string NetworkName(const WLAN_Info &info);
// Six "%02X" pairs joined by "-".
std::string MacText(const uint8_t mac[6]);

// "Infrastructure" for any non-zero mode, "Ad-Hoc" otherwise (tooltip word).
std::string TooltipModeWord(uint8_t operatingMode);
// "Adhoc" for mode 0, "Infrastructure" otherwise (Link page label).
std::string NetworkTypeText(uint8_t operatingMode);
// By status band code: 1 "802.11a", 0 "802.11b", 5 "802.11b + 54g", 2 "802.11a + 11b",
// 4 or 6 "802.11a + 54g", anything else empty.
std::string WirelessTypeText(uint16_t statusNetBand);

// linkSpeed in 100 kbit/s: "54.0 Mbps".
std::string RateText(uint32_t linkSpeed);
// "6 (2.437 GHz)" from the channel and its frequency in MHz.
std::string ChannelText(uint8_t channel, uint16_t frequencyMhz);

// The link speed (100 kbit/s) a status record carries: 0 when its speed read failed
// (the record keeps the library's -1 as 0xFFFF).
uint32_t LinkSpeedOfRecord(const WLAN_Info &info);

// The link-up tooltip: one line on Windows 95/98 (winVersion 1, 2), five lines
// otherwise; cut to kMaxTooltip.
std::string LinkUpTooltip(const WLAN_Info &info, uint32_t linkSpeed, int winVersion);

// Width in pixels of a quality bar for a percentage: ten 7-pixel segments, 1-pixel gaps.
int BarWidth(unsigned value);
struct BarWidths {
    int signal = 0;
    int quality = 0;
};
// Both bars of a ready link; an ad hoc link shows empty bars.
BarWidths LinkBarWidths(const WLAN_Info &info);

// Status_Lbl_State while there is no ready link.
std::string NoLinkStateText(uint8_t stationState);
inline constexpr const char *kConnectedText = "Connected";

// The Link page's status labels for one ShowStatus call.
struct StatusLabels {
    std::string state;        // Status_Lbl_State
    std::string connected;    // Status_Lbl_Connected: the network name
    std::string mac;          // Status_Lbl_MAC: the access point address
    std::string networkType;  // Status_Lbl_NetworkType
    std::string wirelessType; // Status_Lbl_WirelessType
    std::string transmitRate; // Status_Lbl_TransmitRate
    std::string channel;      // Status_Lbl_Channel
    std::string encryption;   // Status_Lbl_Encryption
    BarWidths bars;           // Status_Img_SignalStreng, Status_Img_LinkQuality
};

// level as ShowStatus gets it (a link that is not ready counts as level 0). Level 0 or
// below: only the state text, empty bars. linkSpeed: nullopt without an open adapter
// (empty rate). encryptionLevel as EncryptionWord takes it.
StatusLabels ShowStatusLabels(const WLAN_Info &info, int level, std::optional<uint32_t> linkSpeed, int encryptionLevel);

// Encryption levels: 0..3 known, anything else shows as unknown.
inline constexpr int kEncryptionUnknown = -1;
// The level from the driver's own settings texts; nullopt = value unreadable.
int EncryptionLevelFromDriverValues(const std::optional<std::string> &privacyInvoked,
                                    const std::optional<std::string> &keyLength0);
// 0 "Disabled", 1 "64 bits", 2 "128 bits", 3 "152 bits", else "Unknow".
std::string EncryptionWord(int level);

// RefreshStatus: the level ShowStatus gets; zeroes the values the bars must not show.
int RefreshLevel(WLAN_Info &info);
// ShowStatus: a link that is not ready shows as level 0.
int EffectiveStatusLevel(const WLAN_Info &info, int level);

// IP labels: "Enable"/"Disabled"; the first two servers of a comma-separated list.
std::string DhcpText(int32_t dhcpEnabled);
std::pair<std::string, std::string> DnsLabels(const std::string &dnsList);

// ReadDriverValue's text for a value of the given registry type.
std::string RegistryValueText(uint32_t type, const uint8_t *data, size_t size);

} // namespace monitor::link
