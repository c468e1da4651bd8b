/*
 * Tests the profile wizard's rules without its windows. The first tests walk the page order in
 * both directions, which depends on the operating mode and the band. Others check how single pages
 * write their input into a profile record, since later pages and the summary read what earlier
 * ones stored. The rest cover the texts shown for a profile, the starting values of a new one and
 * the profile made from a live connection.
 */
#include "rules/wizard_rules.h"

#include <gtest/gtest.h>

#include <cstring>

#include "rules/record_text.h"

namespace monitor {
namespace {

using Pages = std::vector<int>;

// Gives a context in which the required inputs are present, so a test can take away one and see
// which page stops.
NextContext Context(bool infrastructure, uint16_t netBand)
{
    NextContext c;
    c.nameEntered = c.dhcp = c.ssidEntered = true;
    c.infrastructure = infrastructure;
    c.netBand = netBand;
    return c;
}

// Walks Next from page 3 until the summary, and Back from the summary to page 3.
Pages Forward(const NextContext &c)
{
    // The walk has no step limit: a page cycle would loop forever, and a page without a successor
    // makes value() throw.
    Pages pages = {kPageName};
    while (pages.back() != kPageSummary)
        pages.push_back(NextWizardPage(pages.back(), c).value());
    return pages;
}
Pages Backward(uint8_t mode, uint16_t netBand)
{
    Pages pages = {kPageSummary};
    while (pages.back() != kPageName)
        pages.push_back(BackWizardPage(pages.back(), mode, netBand).value());
    return pages;
}

TEST(WizardPages, OrderOfTheTypicalRuns)
{
    // A channel page appears only for an ad hoc network on a single band: page 5 for 2.4 GHz, page
    // 18 for 5 GHz. Infrastructure runs skip it.
    EXPECT_EQ(Forward(Context(true, 15)), (Pages{3, 6, 4, 8, 12}));
    EXPECT_EQ(Forward(Context(false, 12)), (Pages{3, 6, 4, 5, 8, 12}));
    EXPECT_EQ(Forward(Context(false, 3)), (Pages{3, 6, 4, 18, 8, 12}));
    EXPECT_EQ(Forward(Context(false, 15)), (Pages{3, 6, 4, 8, 12})); // both bands: no channel page
    EXPECT_EQ(Backward(1, 12), (Pages{12, 8, 4, 6, 3}));
    // One bit of a band is enough to pick its channel page: 4 leads to page 5 just as 12 does, and
    // 1 leads to page 18 just as 3 does.
    EXPECT_EQ(Backward(0, 4), (Pages{12, 8, 5, 4, 6, 3}));
    EXPECT_EQ(Backward(0, 1), (Pages{12, 8, 18, 4, 6, 3}));
    EXPECT_EQ(Backward(0, 15), (Pages{12, 8, 4, 6, 3}));
}

TEST(WizardPages, NextStaysWithoutItsInput)
{
    NextContext c = Context(true, 15);
    c.nameEntered = false;
    EXPECT_EQ(NextWizardPage(kPageName, c), std::nullopt);
    c = Context(true, 15);
    c.dhcp = false;
    EXPECT_EQ(NextWizardPage(kPageTcpIp, c), std::nullopt);
    // With DHCP off, valid typed addresses are what lets the user go on.
    c.tcpIpValid = true;
    EXPECT_EQ(NextWizardPage(kPageTcpIp, c), kPageMode);
    c.ssidEntered = false;
    EXPECT_EQ(NextWizardPage(kPageMode, c), std::nullopt);
    EXPECT_EQ(NextWizardPage(kPageActivate, c), std::nullopt);
    EXPECT_EQ(BackWizardPage(kPageName, 1, 15), std::nullopt);
}

TEST(WizardPages, NameAndBandPage)
{
    // Bits 1 and 2 stand for 5 GHz, 4 and 8 for 2.4 GHz, and a mix such as 7 counts as both. Going
    // back, NetBandOf sets both bits of a band, so a stored 1 would become 3.
    EXPECT_EQ(BandChoiceOf(1), BandChoice::FiveGigahertz);
    EXPECT_EQ(BandChoiceOf(8), BandChoice::TwoFourGigahertz);
    EXPECT_EQ(BandChoiceOf(7), BandChoice::Both);
    uint8_t mac[6] = {};
    WLAN_Profile_Ex p = NewWizardProfile(mac);
    CopyToField(p.Profile.cProfileName, "Stored");
    p.ProfileMode = 3;
    CollectNamePage(p, "", BandChoice::TwoFourGigahertz);
    EXPECT_EQ(TextOfField(p.Profile.cProfileName), "Stored"); // an empty (disabled) field keeps the name
    EXPECT_EQ(p.ProfileMode, 0);
    EXPECT_EQ(uint16_t{p.Profile.Config.NetBand}, 12);
    // No band choice does not keep the stored band: the 12 from the call before is replaced by 15,
    // both bands.
    CollectNamePage(p, "Home", std::nullopt);
    EXPECT_EQ(TextOfField(p.Profile.cProfileName), "Home");
    EXPECT_EQ(uint16_t{p.Profile.Config.NetBand}, 15);
    EXPECT_EQ(NetBandOf(BandChoice::FiveGigahertz), 3);
}

TEST(WizardPages, ModePage)
{
    WLAN_Info c;
    // The fill value 33 shows which fields a call leaves alone.
    std::memset(&c, 0x33, sizeof c);
    CollectModePage(c, "", true);
    EXPECT_EQ(c.OperatingModeID, 0x33); // an empty network name changes nothing
    CollectModePage(c, "cafe", true);
    EXPECT_EQ(c.OperatingModeID, 0);
    EXPECT_EQ(c.SSID_length, 4);
    EXPECT_EQ(c.SSID[4], 0);
    // Ad hoc mode keeps the channel, because its own page may set it later; infrastructure mode
    // below resets channel and frequency to 0.
    EXPECT_EQ(c.Channel, 0x33);
    CollectModePage(c, std::string(40, 'n'), false);
    // The 40 letters are cut to 32, the longest SSID that 802.11 allows.
    EXPECT_EQ(c.SSID_length, 32);
    EXPECT_EQ(c.OperatingModeID, 1);
    EXPECT_EQ(c.Channel, 0);
    EXPECT_EQ(uint16_t{c.Frequency}, 0);
    EXPECT_EQ(c.RateIndex, 4);
}

WLAN_Profile_Ex AdHoc(uint8_t channel)
{
    uint8_t mac[6] = {};
    WLAN_Profile_Ex p = NewWizardProfile(mac);
    p.Profile.Config.OperatingModeID = 0;
    p.Profile.Config.Channel = channel;
    return p;
}

TEST(ChannelPages, ItemsAndSelection)
{
    WLAN_Profile_Ex p = AdHoc(7);
    const ChannelPage newPage = EnterChannelPage(kPageChannel24, p, false);
    // Position 0 is "Auto" and channels 1 to 11 follow, so on this page the position equals the
    // channel number.
    EXPECT_EQ(newPage.items.size(), 12u);
    EXPECT_EQ(newPage.items[11], "11");
    EXPECT_EQ(newPage.selection, 0); // a new profile shows "Auto" again
    EXPECT_EQ(EnterChannelPage(kPageChannel24, p, true).selection, 7);
    WLAN_Profile_Ex high = AdHoc(40);
    EXPECT_EQ(EnterChannelPage(kPageChannel24, high, true).selection, 0);
    // Entering the page also changes the profile: channel 40 is not on the 2.4 GHz list, so it is
    // reset to 0 along with the selection.
    EXPECT_EQ(high.Profile.Config.Channel, 0);

    WLAN_Profile_Ex five = AdHoc(44);
    const ChannelPage page18 = EnterChannelPage(kPageChannel5, five, false);
    EXPECT_EQ(page18.items, (std::vector<std::string>{"Auto", "36", "40", "44", "48", "52", "56", "60", "64"}));
    // Channel 44 is the fourth item, position 3. This page selects the stored channel even for a
    // new profile, unlike the 2.4 GHz page above.
    EXPECT_EQ(page18.selection, 3);
    WLAN_Profile_Ex odd = AdHoc(38);
    EXPECT_EQ(EnterChannelPage(kPageChannel5, odd, true).selection, 0);

    // In infrastructure mode the list shrinks to "Auto", so the stored 44 cannot be selected.
    WLAN_Profile_Ex infra = AdHoc(44);
    infra.Profile.Config.OperatingModeID = 1;
    const ChannelPage auto18 = EnterChannelPage(kPageChannel5, infra, true);
    EXPECT_EQ(auto18.items, std::vector<std::string>{"Auto"});
    EXPECT_EQ(auto18.selection, 0);
}

TEST(ChannelPages, CollectChannelAndFrequency)
{
    struct Case {
        int page, position, channel, frequency;
    };
    // At 2.4 GHz the frequency is 2407 + 5 * channel, so channel 11 gives 2462. At 5 GHz it is
    // 5000 + 5 * channel, and position 8 is channel 36 + 4 * 7 = 64, which gives 5320.
    for (const Case k : {Case{5, 0, 0, 0}, Case{5, 1, 1, 2412}, Case{5, 11, 11, 2462}, Case{18, 0, 0, 0},
                         Case{18, 1, 36, 5180}, Case{18, 8, 64, 5320}}) {
        WLAN_Info c{};
        CollectChannelPage(k.page, c, k.position);
        EXPECT_EQ(c.Channel, k.channel) << k.page << "/" << k.position;
        EXPECT_EQ(uint16_t{c.Frequency}, k.frequency);
        EXPECT_EQ(c.RateIndex, 4);
    }
}

TEST(ProfileLabels, ByBandModeAndChannel)
{
    EXPECT_EQ(ProfileWirelessTypeText(3), "802.11a");
    EXPECT_EQ(ProfileWirelessTypeText(12), "54g");
    // A band of 0 reads as both bands here, while the wizard summary shows an empty text for it.
    EXPECT_EQ(ProfileWirelessTypeText(0), "802.11a + 54g");
    EXPECT_EQ(ProfileNetworkTypeText(0), "AdHoc");
    EXPECT_EQ(ProfileNetworkTypeText(1), "Infrastructure");
    WLAN_Info c{};
    c.OperatingModeID = 0;
    EXPECT_EQ(ProfileChannelText(c), "Auto");
    c.Channel = 6;
    EXPECT_EQ(ProfileChannelText(c), "6");
    // The channel is still 6, but infrastructure mode hides it behind "Auto".
    c.OperatingModeID = 1;
    EXPECT_EQ(ProfileChannelText(c), "Auto");
}

TEST(WizardSummary, StaticAndDhcpProfiles)
{
    uint8_t mac[6] = {};
    WLAN_Profile_Ex p = NewWizardProfile(mac);
    CollectModePage(p.Profile.Config, "home-net", true);
    // Set after CollectModePage, which would clear the channel if the mode were infrastructure.
    p.Profile.Config.Channel = 11;
    p.Profile.Wep.EncryptionLevel = 2;
    SummaryTexts dhcp = WizardSummary(p);
    EXPECT_EQ(dhcp.ssid, "home-net");
    EXPECT_EQ(dhcp.wireless, "802.11a + 54g");
    EXPECT_EQ(dhcp.network, "Ad-Hoc");
    EXPECT_EQ(dhcp.channel, "11");
    EXPECT_EQ(dhcp.wep, "128 Bits");
    EXPECT_EQ(dhcp.ipaddr, "DHCP");
    EXPECT_EQ(dhcp.subnet, "");
    EXPECT_EQ(dhcp.gateway, "");
    EXPECT_EQ(dhcp.dns, "");

    p.Ip.blDhcpEnabled = 0;
    CopyToField(p.Ip.cIpAddress, "192.168.1.10");
    CopyToField(p.Ip.cNetMask, "255.255.255.0");
    CopyToField(p.Ip.cGateway, "192.168.1.1");
    CopyToField(p.Ip.cDnsServer, "1.2.3.4,5.6.7.8");
    p.Profile.Config.NetBand = 0;
    const SummaryTexts fixed = WizardSummary(p);
    EXPECT_EQ(fixed.ipaddr, "192.168.1.10");
    EXPECT_EQ(fixed.subnet, "255.255.255.0");
    EXPECT_EQ(fixed.gateway, "192.168.1.1");
    // The record keeps the DNS servers in one comma-separated text, and the summary shows only the
    // first.
    EXPECT_EQ(fixed.dns, "1.2.3.4");
    EXPECT_EQ(fixed.wireless, "");
}

TEST(WizardRecords, NewProfileStartsFromTheFixedValues)
{
    const uint8_t mac[6] = {0, 1, 2, 3, 4, 5};
    const WLAN_Profile_Ex p = NewWizardProfile(mac);
    EXPECT_EQ(p.SetIP, 1);
    EXPECT_EQ(p.Profile.Config.OperatingModeID, 1);
    EXPECT_EQ(uint16_t{p.Profile.Config.NetBand}, 15);
    EXPECT_EQ(TextOfField(p.Ip.cNetMask), "0.0.0.0");
    EXPECT_EQ(TextOfField(p.Ip.cDnsServer), "0.0.0.0,0.0.0.0");
    EXPECT_EQ(int32_t{p.Ip.blDhcpEnabled}, 1);
    EXPECT_EQ(p.Ip.LocalMAC[5], 5);
    // The name starts empty, so it has to come from the name page.
    EXPECT_EQ(p.Profile.cProfileName[0], 0);
}

TEST(WizardRecords, SavedConnectionKeepsTheLinkAndItsTcpIp)
{
    WLAN_Info status{};
    status.OperatingModeID = 1;
    status.Channel = 6;
    status.NetBand = 3;
    WLAN_Wep_Info wep{};
    wep.EncryptionLevel = 1;
    wep.WepKey1[0] = 0xAB;
    WLAN_Ip_Address_Info ip{};
    CopyToField(ip.cIpAddress, "10.1.2.3");
    const uint8_t mac[6] = {9, 9, 9, 9, 9, 9};
    const WLAN_Profile_Ex infra = SavedConnectionProfile("Saved", status, wep, ip, mac);
    EXPECT_EQ(TextOfField(infra.Profile.cProfileName), "Saved");
    // For infrastructure the live channel 6 and band 3 are not kept: the profile gets channel 0
    // and both bands, so it is not tied to the current radio settings.
    EXPECT_EQ(infra.Profile.Config.Channel, 0);
    EXPECT_EQ(uint16_t{infra.Profile.Config.NetBand}, 15);
    EXPECT_EQ(infra.Profile.Wep.WepKey1[0], 0xAB);
    EXPECT_EQ(TextOfField(infra.Ip.cIpAddress), "10.1.2.3");
    EXPECT_EQ(infra.Ip.LocalMAC[0], 9);
    EXPECT_EQ(infra.SetIP, 1);
    // Only the mode changes between the two calls, so the kept channel and band below result from
    // ad hoc mode alone.
    status.OperatingModeID = 0;
    const WLAN_Profile_Ex adHoc = SavedConnectionProfile("Cell", status, wep, ip, mac);
    EXPECT_EQ(adHoc.Profile.Config.Channel, 6);
    EXPECT_EQ(uint16_t{adHoc.Profile.Config.NetBand}, 3);
}

} // namespace
} // namespace monitor
