// The skin's pictures: one table shared by the monitor, the generator and the tests.
// Every entry is the resource ":/skin/<name>.png". Numbered bitmaps keep their resource
// number as name; pictures that belong to one control are named after that control.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace wlan::skin {

// The kind also tells how an entry is identified: Bitmap entries carry a resource number, while
// the other kinds have id 0 and are told apart by name alone.
enum class Kind : unsigned char {
    Bitmap,    // numbered skin bitmap
    // Each state comes in two entries, 16x16 under the plain name and 32x32 with "_32" appended.
    TrayIcon,  // notification-area icon, loaded by name
    // The size in the table is that of one frame, so a 350x109 entry with 12 frames describes a
    // strip of 4200x109.
    Animation, // frame strip: `frames` frames of width x height side by side
    // The number at the end of the name adds up from 6 for an ad hoc cell, 3 for WEP, and 0, 1 or
    // 2 for plain, link did not come up, or joined. Number 10 is 6 + 3 + 1: an ad hoc cell with
    // WEP whose link did not come up.
    ListIcon,  // picture of the survey list's image list
    // Sizes differ widely within this kind, from 16x16 glyphs to a 580x435 background, so take
    // them from the entry and never from the kind.
    Picture,   // picture shown by one control of a form
};

// The table fills this struct by position, so a new or moved field means changing the rows of
// kEntries too. The string views point at literals, which live as long as the program.
struct Entry {
    // Not a unique key, because all named pictures share 0.
    int id;                // resource number, 0 for named pictures
    // The key that findEntry compares. Its exact spelling is part of the resource path, so a
    // renamed entry needs a renamed picture and changed lookups.
    std::string_view name; // resource name without ".png"
    Kind kind;
    // Counted in pixels at scale 1; the "@2x" picture has twice as many in each direction.
    int width; // of one frame
    int height;
    int frames; // 1 except for animations
    // A description for people; neither the paths nor the lookup depend on it.
    std::string_view role;
};

// The leading ":" makes Qt read from its compiled-in resources. The final "/" is needed because
// resourcePath joins the name on directly.
inline constexpr std::string_view kResourcePrefix = ":/skin/";

// Animations run at this pace; every strip has kAnimationFrames frames.
inline constexpr int kAnimationFrames = 12;
// Twelve frames of 110 ms make one round last 1320 ms.
inline constexpr int kAnimationFrameMs = 110;

// The numbered bitmaps by what they show.
namespace id {
// The numbers have gaps, 1019 for one. resourcePath(1019) still builds a path, but the table has
// no such entry, so don't loop over a range of numbers.
inline constexpr int WindowBackground = 1001;
// At 436x248 this is slightly larger than the survey, profiles and wizard pages, which are
// 435x245.
inline constexpr int LinkPage = 1002;
inline constexpr int SurveyPage = 1003;
inline constexpr int ProfilesPage = 1004;
// This title and the next are 21 pixels high, while the animation titles are 24 high; widths
// differ from title to title.
inline constexpr int AdhocTitle = 1005;
inline constexpr int InfrastructureTitle = 1006;
// By their roles the animation titles pair with strips: 1007 with Img_MissAP, 1008 with Img_Adhoc,
// 1009 with Img_Infrastrcture, 1016 with Img_AdHocMiss and 1017 with Img_MissInternet. The numbers
// follow no order that would give the strip.
inline constexpr int NoAccessPointTitle = 1007;
inline constexpr int AdhocJoinedTitle = 1008;
inline constexpr int InternetReachedTitle = 1009;
inline constexpr int LinkDetailPanel = 1010;
// Wizard page numbers can't be computed from these ids: 1011 to 1014 are pages 3 to 6, but 1015 is
// page 8, 1018 is page 18, 1020 is page 12 and 1021 is page 13.
inline constexpr int WizardNamePage = 1011;
inline constexpr int WizardModePage = 1012;
inline constexpr int WizardChannel24Page = 1013;
inline constexpr int WizardTcpIpPage = 1014;
inline constexpr int WizardWepPage = 1015;
inline constexpr int AdhocMissingTitle = 1016;
inline constexpr int InternetUnreachableTitle = 1017;
inline constexpr int WizardChannel5Page = 1018;
inline constexpr int WizardSummaryPage = 1020;
inline constexpr int WizardActivatePage = 1021;
// The three band logos share one size, 136x83, so one can replace another in the same place.
inline constexpr int Logo24 = 1022;
inline constexpr int Logo5 = 1023;
inline constexpr int LogoBothBands = 1024;
// The two card pictures are both 112x120 but not neighbours in number: 1028 between them is the
// save tip.
inline constexpr int CardInactive = 1027;
inline constexpr int SaveTip = 1028;
inline constexpr int CardActive = 1029;
// For the menu buttons the hover picture is the normal number plus 1, as in 1032 and 1033. The
// step from one button to the next varies, so only the hover number can be derived.
inline constexpr int MenuBack = 1032;
inline constexpr int MenuBackHover = 1033;
inline constexpr int MenuNext = 1035;
inline constexpr int MenuNextHover = 1036;
inline constexpr int MenuNo = 1041;
inline constexpr int MenuNoHover = 1042;
inline constexpr int MenuYes = 1044;
inline constexpr int MenuYesHover = 1045;
inline constexpr int MenuCancel = 1046;
inline constexpr int MenuCancelHover = 1047;
inline constexpr int MenuActivateNow = 1050;
inline constexpr int MenuActivateNowHover = 1051;
inline constexpr int MenuActivateLater = 1053;
inline constexpr int MenuActivateLaterHover = 1054;
// Tabs run the other way round from the menu buttons: the selected picture comes first and the
// unselected one is that number plus 1. Counting tabs from 0, the selected number is 1081 + 2 *
// tab, so tab 2 gives 1085 and 1086.
inline constexpr int TabLinkSelected = 1081;
inline constexpr int TabLink = 1082;
inline constexpr int TabSurveySelected = 1083;
inline constexpr int TabSurvey = 1084;
inline constexpr int TabProfilesSelected = 1085;
inline constexpr int TabProfiles = 1086;
// The system button's states are 2 apart, so the plus 1 rule of the menu buttons gives no valid
// picture here.
inline constexpr int SystemButtonClosing = 1091;
inline constexpr int SystemButton = 1093;
inline constexpr int SystemButtonHover = 1095;
} // namespace id

inline constexpr Entry kEntries[] = {
    {id::WindowBackground, "1001", Kind::Bitmap, 580, 435, 1, "Window background; also gives the window size"},
    {id::LinkPage, "1002", Kind::Bitmap, 436, 248, 1, "Link page picture"},
    {id::SurveyPage, "1003", Kind::Bitmap, 435, 245, 1, "Site Survey page picture"},
    {id::ProfilesPage, "1004", Kind::Bitmap, 435, 245, 1, "Profiles page picture"},
    {id::AdhocTitle, "1005", Kind::Bitmap, 129, 21, 1, "Link title: ad hoc mode"},
    {id::InfrastructureTitle, "1006", Kind::Bitmap, 182, 21, 1, "Link title: infrastructure mode"},
    {id::NoAccessPointTitle, "1007", Kind::Bitmap, 320, 24, 1, "Animation title: no access point or no adapter"},
    {id::AdhocJoinedTitle, "1008", Kind::Bitmap, 300, 24, 1, "Animation title: joined to an ad hoc cell"},
    {id::InternetReachedTitle, "1009", Kind::Bitmap, 350, 24, 1, "Animation title: associated, Internet reached"},
    {id::LinkDetailPanel, "1010", Kind::Bitmap, 395, 137, 1,
     "Detail-view panel with the status and TCP/IP row captions"},
    {id::WizardNamePage, "1011", Kind::Bitmap, 435, 245, 1, "Wizard page 3: profile name and wireless band"},
    {id::WizardModePage, "1012", Kind::Bitmap, 435, 245, 1, "Wizard page 4: network name and network mode"},
    {id::WizardChannel24Page, "1013", Kind::Bitmap, 435, 245, 1, "Wizard page 5: ad hoc channel, 2.4 GHz"},
    {id::WizardTcpIpPage, "1014", Kind::Bitmap, 435, 245, 1, "Wizard page 6: DHCP or static TCP/IP settings"},
    {id::WizardWepPage, "1015", Kind::Bitmap, 435, 245, 1, "Wizard page 8: WEP settings"},
    {id::AdhocMissingTitle, "1016", Kind::Bitmap, 172, 24, 1, "Animation title: ad hoc mode configured, no cell"},
    {id::InternetUnreachableTitle, "1017", Kind::Bitmap, 364, 24, 1,
     "Animation title: associated, Internet unreachable"},
    {id::WizardChannel5Page, "1018", Kind::Bitmap, 435, 245, 1, "Wizard page 18: ad hoc channel, 5 GHz"},
    {id::WizardSummaryPage, "1020", Kind::Bitmap, 435, 245, 1, "Wizard page 12: summary"},
    {id::WizardActivatePage, "1021", Kind::Bitmap, 435, 245, 1, "Wizard page 13: activate now or later"},
    {id::Logo24, "1022", Kind::Bitmap, 136, 83, 1, "Band logo: 2.4 GHz"},
    {id::Logo5, "1023", Kind::Bitmap, 136, 83, 1, "Band logo: 5 GHz"},
    {id::LogoBothBands, "1024", Kind::Bitmap, 136, 83, 1, "Band logo: both bands"},
    {id::CardInactive, "1027", Kind::Bitmap, 112, 120, 1, "Card picture: adapter inactive"},
    {id::SaveTip, "1028", Kind::Bitmap, 118, 13, 1, "Tip asking whether to save the changes"},
    {id::CardActive, "1029", Kind::Bitmap, 112, 120, 1, "Card picture: adapter active"},
    {id::MenuBack, "1032", Kind::Bitmap, 128, 35, 1, "Menu button Back"},
    {id::MenuBackHover, "1033", Kind::Bitmap, 128, 35, 1, "Menu button Back, hover"},
    {id::MenuNext, "1035", Kind::Bitmap, 128, 35, 1, "Menu button Next"},
    {id::MenuNextHover, "1036", Kind::Bitmap, 128, 35, 1, "Menu button Next, hover"},
    {id::MenuNo, "1041", Kind::Bitmap, 128, 35, 1, "Menu button No"},
    {id::MenuNoHover, "1042", Kind::Bitmap, 128, 35, 1, "Menu button No, hover"},
    {id::MenuYes, "1044", Kind::Bitmap, 128, 35, 1, "Menu button Yes"},
    {id::MenuYesHover, "1045", Kind::Bitmap, 128, 35, 1, "Menu button Yes, hover"},
    {id::MenuCancel, "1046", Kind::Bitmap, 128, 35, 1, "Menu button Cancel"},
    {id::MenuCancelHover, "1047", Kind::Bitmap, 128, 35, 1, "Menu button Cancel, hover"},
    {id::MenuActivateNow, "1050", Kind::Bitmap, 128, 35, 1, "Menu button Activate now"},
    {id::MenuActivateNowHover, "1051", Kind::Bitmap, 128, 35, 1, "Menu button Activate now, hover"},
    {id::MenuActivateLater, "1053", Kind::Bitmap, 128, 35, 1, "Menu button Activate later"},
    {id::MenuActivateLaterHover, "1054", Kind::Bitmap, 128, 35, 1, "Menu button Activate later, hover"},
    {id::TabLinkSelected, "1081", Kind::Bitmap, 118, 28, 1, "Tab Link, selected"},
    {id::TabLink, "1082", Kind::Bitmap, 118, 28, 1, "Tab Link, unselected"},
    {id::TabSurveySelected, "1083", Kind::Bitmap, 118, 28, 1, "Tab Site Survey, selected"},
    {id::TabSurvey, "1084", Kind::Bitmap, 118, 28, 1, "Tab Site Survey, unselected"},
    {id::TabProfilesSelected, "1085", Kind::Bitmap, 118, 28, 1, "Tab Profiles, selected"},
    {id::TabProfiles, "1086", Kind::Bitmap, 118, 28, 1, "Tab Profiles, unselected"},
    {id::SystemButtonClosing, "1091", Kind::Bitmap, 27, 27, 1, "System button: closing"},
    {id::SystemButton, "1093", Kind::Bitmap, 27, 27, 1, "System button: normal"},
    {id::SystemButtonHover, "1095", Kind::Bitmap, 27, 27, 1, "System button: hover"},

    {0, "ICO00", Kind::TrayIcon, 16, 16, 1, "Tray icon: link up"},
    {0, "ICO01", Kind::TrayIcon, 16, 16, 1, "Tray icon: scanning"},
    {0, "ICO02", Kind::TrayIcon, 16, 16, 1, "Tray icon: disabled"},
    {0, "ICO00_32", Kind::TrayIcon, 32, 32, 1, "Tray icon: link up, large"},
    {0, "ICO01_32", Kind::TrayIcon, 32, 32, 1, "Tray icon: scanning, large"},
    {0, "ICO02_32", Kind::TrayIcon, 32, 32, 1, "Tray icon: disabled, large"},

    {0, "Img_MissAP", Kind::Animation, 350, 109, kAnimationFrames, "No access point, or no adapter"},
    {0, "Img_AdHocMiss", Kind::Animation, 350, 109, kAnimationFrames, "Ad hoc mode configured, no cell"},
    {0, "Img_Adhoc", Kind::Animation, 350, 109, kAnimationFrames, "Joined to an ad hoc cell"},
    {0, "Img_MissInternet", Kind::Animation, 350, 109, kAnimationFrames, "Associated, Internet unreachable"},
    {0, "Img_Infrastrcture", Kind::Animation, 350, 109, kAnimationFrames, "Associated, Internet reached"},

    {0, "ImgLst_OpratingMode_0", Kind::ListIcon, 16, 16, 1, "Access point"},
    {0, "ImgLst_OpratingMode_1", Kind::ListIcon, 16, 16, 1, "Access point, link did not come up"},
    {0, "ImgLst_OpratingMode_2", Kind::ListIcon, 16, 16, 1, "Access point, joined"},
    {0, "ImgLst_OpratingMode_3", Kind::ListIcon, 16, 16, 1, "Access point with WEP"},
    {0, "ImgLst_OpratingMode_4", Kind::ListIcon, 16, 16, 1, "Access point with WEP, link did not come up"},
    {0, "ImgLst_OpratingMode_5", Kind::ListIcon, 16, 16, 1, "Access point with WEP, joined"},
    {0, "ImgLst_OpratingMode_6", Kind::ListIcon, 16, 16, 1, "Ad hoc cell"},
    {0, "ImgLst_OpratingMode_7", Kind::ListIcon, 16, 16, 1, "Ad hoc cell, link did not come up"},
    {0, "ImgLst_OpratingMode_8", Kind::ListIcon, 16, 16, 1, "Ad hoc cell, joined"},
    {0, "ImgLst_OpratingMode_9", Kind::ListIcon, 16, 16, 1, "Ad hoc cell with WEP"},
    {0, "ImgLst_OpratingMode_10", Kind::ListIcon, 16, 16, 1, "Ad hoc cell with WEP, link did not come up"},
    {0, "ImgLst_OpratingMode_11", Kind::ListIcon, 16, 16, 1, "Ad hoc cell with WEP, joined"},
    {0, "ImgLst_OpratingMode_12", Kind::ListIcon, 16, 16, 1, "Access point with WPA2/WPA3 or other security"},
    {0, "ImgLst_OpratingMode_13", Kind::ListIcon, 16, 16, 1, "Access point with WPA2/WPA3, link did not come up"},
    {0, "ImgLst_OpratingMode_14", Kind::ListIcon, 16, 16, 1, "Access point with WPA2/WPA3, joined"},

    {0, "Img_Search", Kind::Picture, 112, 40, 1, "Site Survey: searching, shown over the list"},
    {0, "Status_Img_SignalStreng", Kind::Picture, 82, 13, 1, "Link page: signal strength bar, cut to its width"},
    {0, "Status_Img_LinkQuality", Kind::Picture, 82, 13, 1, "Link page: link quality bar, cut to its width"},
    {0, "Img_NetworkType_AB", Kind::Picture, 250, 36, 1, "Wizard page 3: both bands"},
    {0, "Img_NetworkType_A", Kind::Picture, 250, 36, 1, "Wizard page 3: 5 GHz only"},
    {0, "Img_NetworkType_B", Kind::Picture, 250, 36, 1, "Wizard page 3: 2.4 GHz only"},
    {0, "Img_InfrastructureMode", Kind::Picture, 240, 22, 1, "Wizard page 4: infrastructure mode"},
    {0, "Img_AdhocMode", Kind::Picture, 240, 22, 1, "Wizard page 4: ad hoc mode"},
    {0, "Img_DHCP", Kind::Picture, 300, 26, 1, "Wizard page 6: obtain the address by DHCP"},
    {0, "Img_StaticIP", Kind::Picture, 300, 26, 1, "Wizard page 6: static address"},
    {0, "Img_WEP", Kind::Picture, 580, 435, 1, "WEP prompt background with its title and field captions"},
    {0, "WEP_OKBtn", Kind::Picture, 16, 16, 1, "WEP prompt: OK glyph"},
    {0, "WEP_CancelBtn", Kind::Picture, 16, 16, 1, "WEP prompt: Cancel glyph"},
};

// The tray image list of 15 entries, by icon name; entry 1 disabled, 2 scanning, 3..5 link up.
inline constexpr std::array<std::string_view, 15> kTrayImageList = {"ICO00", "ICO02", "ICO01", "ICO00", "ICO00",
                                                                    "ICO00", "ICO00", "ICO00", "ICO00", "ICO02",
                                                                    "ICO02", "ICO02", "ICO02", "ICO02", "ICO02"};

// Sound files of the program's "Sound" folder.
inline constexpr std::array<std::string_view, 4> kSoundFiles = {"start.wav", "change.wav", "click.wav", "exit.wav"};

// Only joins text and never consults the table, so an unknown name also yields a path. "ICO00"
// becomes ":/skin/ICO00.png".
inline std::string resourcePath(std::string_view name)
{
    return std::string(kResourcePrefix) + std::string(name) + ".png";
}

// Meant for numbered bitmaps: 1001 gives ":/skin/1001.png", whereas the 0 of a named entry would
// give ":/skin/0.png", which matches no row. The temporary string outlives the call, so the view
// passed on stays valid.
inline std::string resourcePath(int id) { return resourcePath(std::to_string(id)); }

// The same picture drawn at a scale (1 or 2): "<name>@2x.png" holds twice the pixels.
inline std::string resourcePath(std::string_view name, int scale)
{
    return scale == 1 ? resourcePath(name)
                      : std::string(kResourcePrefix) + std::string(name) + "@" + std::to_string(scale) + "x.png";
}

// Searches from the top and returns the first entry whose name matches exactly, including upper
// and lower case. It expects the bare name: "1001" finds the window background, "1001.png" finds
// nothing. The result points into the static table, so callers don't own it.
constexpr const Entry *findEntry(std::string_view name)
{
    for (const Entry &entry : kEntries)
        if (entry.name == name)
            return &entry;
    // An unknown name is an ordinary outcome, so callers must test the pointer before using it.
    return nullptr;
}

} // namespace wlan::skin
