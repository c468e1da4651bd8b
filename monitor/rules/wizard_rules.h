// The profile wizard's rules without its widgets: the page order, the channel pages,
// what pages 3, 4, 5 and 18 collect, the texts of the summary and of the profile
// page's labels, and the records New and save-to-profile start from.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rules/band_choice.h"
#include "wlan_records.h"

namespace monitor {

enum WizardPage {
    kPageName = 3,
    kPageMode = 4,
    kPageChannel24 = 5,
    kPageTcpIp = 6,
    kPageWep = 8,
    kPageSummary = 12,
    kPageActivate = 13,
    kPageChannel5 = 18
};

// What Next needs to know of the page it leaves (after collecting it).
struct NextContext {
    bool nameEntered = false;
    bool dhcp = false;
    bool tcpIpValid = false; // ValidateTcpIpPage passed (static address only)
    bool ssidEntered = false;
    bool infrastructure = true;
    uint16_t netBand = WLAN_BANDS_ALL;
};
// The page Next moves to, or nothing when it stays.
std::optional<int> NextWizardPage(int page, const NextContext &context);
// The page Back moves to, or nothing when the page has no previous one.
std::optional<int> BackWizardPage(int page, uint8_t operatingModeId, uint16_t netBand);

// NetBand of page 3's band choice (none chosen: both bands).
uint16_t NetBandOf(std::optional<BandChoice> choice);

// The channel list of page 5 or 18 and its selection. Entering page 5 while editing
// resets a channel above 11 to 0 in the profile.
struct ChannelPage {
    std::vector<std::string> items;
    int selection = 0;
};
ChannelPage EnterChannelPage(int page, WLAN_Profile_Ex &profile, bool editing);
void CollectChannelPage(int page, WLAN_Info &config, int position);

void CollectNamePage(WLAN_Profile_Ex &profile, const std::string &name, std::optional<BandChoice> band);
void CollectModePage(WLAN_Info &config, const std::string &ssid, bool adHoc);

// Texts of the profile page's labels for a stored profile.
std::string ProfileWirelessTypeText(uint16_t netBand);
std::string ProfileNetworkTypeText(uint8_t operatingModeId);
std::string ProfileChannelText(const WLAN_Info &config);
// The card chooses the channel ("Auto"): every infrastructure profile, an ad hoc one without a channel.
bool ProfileChannelIsAuto(const WLAN_Info &config);
inline constexpr char kProfileTxRateText[] = "Auto";

// Texts of the summary page, in label order.
struct SummaryTexts {
    std::string ssid, wireless, network, channel, wep, ipaddr, subnet, gateway, dns;
};
SummaryTexts WizardSummary(const WLAN_Profile_Ex &profile);

// The record New starts from, with the adapter's MAC address.
WLAN_Profile_Ex NewWizardProfile(const uint8_t (&mac)[6]);
// The record save-to-profile stores for the current connection.
WLAN_Profile_Ex SavedConnectionProfile(const std::string &name, const WLAN_Info &status, const WLAN_Wep_Info &wep,
                                       const WLAN_Ip_Address_Info &ipDetail, const uint8_t (&mac)[6]);

// Why Next keeps the name page or the network page.
inline constexpr char kProfileNameMissing[] = "Please type a name for the profile.";
inline constexpr char kNetworkNameMissing[] = "Please type the name of the network.";
inline constexpr char kExitWizardQuestion[] = "Do you want to exit the profile setting?";
inline constexpr char kExitWizardCaption[] = "QRX72DB Question?";
inline constexpr char kSaveProfileCaption[] = "Create connection profile";
inline constexpr char kSaveProfilePrompt[] = "Enter a name for the new profile.";
inline constexpr int kProfileNameFieldMax = 20;
inline constexpr int kSsidFieldMax = 32;

} // namespace monitor
