// Which tray icon and which Link page picture and animation a link state gets.
// Pure choices: the poll and the animation thread apply them to the controls.
#pragma once

#include "rules/link_texts.h"
#include "skin_ids.h"
#include "wlan_records.h"

namespace monitor::link {

// The poll's tray state for a status just read: link-up only for a ready link that is
// not waiting for the first-run default profile or for TCP/IP settings to be applied.
TrayIconState PollIconState(const WLAN_Info &info, bool readOk, int first, bool tcpipPending);

// The tray image-list entry for a state. Link-up cycles entries 3, 3, 4, 5 (the
// index is the form's tray animation index); scanning is 2 and disabled 1.
int TrayIconEntry(TrayIconState state, int &animationIndex);

// Status picture ids (Load_Img_Status).
enum StatusImage {
    kLinkPagePicture = wlan::skin::id::LinkPage,
    kAdhocLinkTitle = wlan::skin::id::AdhocTitle,
    kInfrastructureLinkTitle = wlan::skin::id::InfrastructureTitle,
    kNoLinkTitle = wlan::skin::id::NoAccessPointTitle,
};

// ShowLinkStatusImage: the infrastructure or ad hoc title by the status mode with an
// adapter, the no-link title without.
int LinkStatusImageId(bool adapterOpen, uint8_t operatingMode);

// gifState values: which animation the Link page shows.
enum GifState {
    kGifAdhoc = 14,
    kGifInfrastructure = 15,
    kGifMissAP = 16,
    kGifMissInternet = 17,
    kGifAdHocMiss = 20,
};

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point &) const = default;
};

// One row of the animation table: source image, title bitmap and where both go.
struct AnimationLayout {
    GifState state;
    const char *sourceImage; // skin resource name of the animation
    int titleBitmap;         // Img_GifTitle
    Point titleAt;
    Point panelAt; // Pal_Gif
};
const AnimationLayout &AnimationFor(GifState state);

// No link: the ad-hoc-missing animation only with an adapter configured for ad hoc.
GifState MissingLinkAnimation(bool adapterOpen, uint8_t configuredMode);
// The title beside the animation: the missing-access-point one says "No adapter found"
// while there is none.
int AnimationTitle(GifState state, bool adapterOpen);

// What one ShowGifStatus run shows for the status just read.
enum class GifRun {
    NoLink,              // the no-link status picture, then nothing more
    AdhocCell,           // the ad hoc animation
    ProbeInfrastructure, // show the current guess, then probe and show the result
};
GifRun GifRunFor(const WLAN_Info &info);

// Before the probe answers, the reachable animation stays if it is already shown;
// otherwise the missing-Internet one is shown.
GifState InfrastructureGuess(int currentGifState);
GifState ProbeResultAnimation(bool reachable);

} // namespace monitor::link
