// The words the skin draws: in the pictures that are controls or show a state (for a
// glyph, what it stands for), and beside the fields and value labels that the window
// places over the skin. The generator draws them and assistive technology is told them,
// so both say what a person reads on the screen.
#pragma once

#include <string_view>

#include "skin_ids.h"

namespace wlan::skin {

struct PictureWords {
    std::string_view picture; // resource name (the id as text for numbered bitmaps)
    std::string_view words;
    std::string_view detail = {}; // the smaller second line, where there is one
};

inline constexpr PictureWords kPictureWords[] = {
    {"1002", "Link"},
    {"1003", "Site Survey", "Wireless networks in range"},
    {"1004", "Profiles", "Stored connection settings"},
    {"1005", "Ad Hoc Mode"},
    {"1006", "Infrastructure Mode"},
    {"1007", "No access point in range"},
    {"1008", "Joined an ad hoc cell"},
    {"1009", "Connected to the Internet"},
    {"1010", "Wireless status and TCP/IP"},
    {"1011", "Name and wireless band", "Profile wizard"},
    {"1012", "Network and mode", "Profile wizard"},
    {"1013", "Ad hoc channel, 2.4 GHz", "Profile wizard"},
    {"1014", "TCP/IP settings", "Profile wizard"},
    {"1015", "Security", "Profile wizard"},
    {"1016", "No ad hoc cell found"},
    {"1017", "Access point joined, no Internet access"},
    {"1018", "Ad hoc channel, 5 GHz", "Profile wizard"},
    {"1019", "No adapter found"},
    {"1020", "Summary", "Profile wizard"},
    {"1021", "Profile stored", "Profile wizard"},
    {"1022", "2.4 GHz", "802.11b/g"},
    {"1023", "5 GHz", "802.11a"},
    {"1024", "Dual band", "802.11a/b/g"},
    {"1027", "No adapter"},
    {"1028", "Save the changes?"},
    {"1029", "Adapter ready"},
    {"1032", "Back"},
    {"1033", "Back"},
    {"1035", "Next"},
    {"1036", "Next"},
    {"1041", "No"},
    {"1042", "No"},
    {"1044", "Save"},
    {"1045", "Save"},
    {"1046", "Cancel"},
    {"1047", "Cancel"},
    {"1050", "Activate now"},
    {"1051", "Activate now"},
    {"1053", "Activate later"},
    {"1054", "Activate later"},
    {"1081", "Link"},
    {"1082", "Link"},
    {"1083", "Site Survey"},
    {"1084", "Site Survey"},
    {"1085", "Profiles"},
    {"1086", "Profiles"},
    {"1091", "Hide"},
    {"1093", "Hide"},
    {"1095", "Hide"},
    {"Img_Search", "Searching..."},
    {"Img_NetworkType_AB", "Both bands", "802.11a at 5 GHz and 802.11b/g at 2.4 GHz"},
    {"Img_NetworkType_A", "5 GHz only", "802.11a"},
    {"Img_NetworkType_B", "2.4 GHz only", "802.11b and 802.11g"},
    {"Img_InfrastructureMode", "Infrastructure (access point)"},
    {"Img_AdhocMode", "Ad hoc (computer to computer)"},
    {"Img_DHCP", "Obtain an IP address automatically (DHCP)"},
    {"Img_StaticIP", "Use the following IP address"},
    {"Status_Img_SignalStreng", "Signal Strength"},
    {"Status_Img_LinkQuality", "Link Quality"},
};

// The caption the skin draws beside a control, by the object names of the control and
// of its window (the WEP prompt has fields of the same names as the wizard's WEP page).
struct ControlCaption {
    std::string_view control;
    std::string_view caption;
    std::string_view window = "MainFrm";
};

inline constexpr ControlCaption kControlCaptions[] = {
    {"Status_Lbl_State", "State"},
    {"Status_Lbl_Connected", "Network"},
    {"Status_Lbl_NetworkType", "Mode"},
    {"Status_Lbl_TransmitRate", "Tx rate"},
    {"Status_Lbl_Channel", "Channel"},
    {"Status_Lbl_Encryption", "Encryption"},
    {"Status_Lbl_MAC", "AP address"},
    {"Status_Lbl_WirelessType", "Band"},
    {"IPAddr", "IP address"},
    {"SubNet", "Subnet"},
    {"Gateway", "Gateway"},
    {"DNS", "DNS"},
    {"DNS1", "Second DNS"},
    {"DHCPEnable", "DHCP"},
    {"Connections_LstV_APs", "Available networks"},
    {"Survey_Lbl_NetworkType", "Mode"},
    {"Survey_Lbl_Channel", "Channel"},
    {"Survey_Lbl_WEP", "Security"},
    {"Survey_Lbl_MAC", "BSSID"},
    {"Survey_Lbl_STime", "Seen at"},
    {"Profile_LstV_Profile1", "Profile list"},
    {"Profile_Lbl_WirelessType", "Band"},
    {"Profile_Lbl_NetworkType", "Mode"},
    {"Profile_Lbl_TxRate", "Tx rate"},
    {"Profile_Lbl_Channel", "Channel"},
    {"Profile_Lbl_WEP", "WEP"},
    {"ConfirmNew_ssid", "Network name"},
    {"ConfirmNew_wireless", "Band"},
    {"ConfirmNew_network", "Mode"},
    {"ConfirmNew_channel", "Channel"},
    {"ConfirmNew_wep", "Security"},
    {"ConfirmNew_ipaddr", "IP address"},
    {"ConfirmNew_subnet", "Subnet mask"},
    {"ConfirmNew_gateway", "Gateway"},
    {"ConfirmNew_dns", "DNS"},
    {"ConfirmNew_dns1", "Second DNS"},
    {"ProfileSet_ProfileName", "Profile name"},
    {"ProfileSet_SSID", "Network name (SSID)"},
    {"ProfileSet_Channel", "Channel"},
    {"Profile_IPAddr1", "IP address"},
    {"Profile_SubNet1", "Subnet mask"},
    {"Profile_GateWay1", "Gateway"},
    {"Profile_DNS1", "DNS 1"},
    {"Profile_DNS2", "DNS 2"},
    {"WEPSet_Security", "Security"},
    {"WEPSet_WEP", "Key length"},
    {"WEPSet_Passphrase", "Pass phrase"},
    {"WEPSet_WEPKey1", "Key"},
    {"WEPSet_KeyIndex", "Use key"},
    {"WEPSet_WEP", "Key length", "SiteSurveyWEPFrm"},
    {"WEPSet_Passphrase", "Pass phrase", "SiteSurveyWEPFrm"},
    {"WEPSet_WEPKey1", "First key", "SiteSurveyWEPFrm"},
};

inline constexpr const PictureWords *WordsOf(std::string_view picture)
{
    for (const PictureWords &entry : kPictureWords)
        if (entry.picture == picture)
            return &entry;
    return nullptr;
}

inline constexpr std::string_view CaptionOf(std::string_view control, std::string_view window = "MainFrm")
{
    for (const ControlCaption &entry : kControlCaptions)
        if (entry.control == control && entry.window == window)
            return entry.caption;
    return {};
}

} // namespace wlan::skin
