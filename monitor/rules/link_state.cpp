#include "rules/link_state.h"

namespace monitor::link {

namespace {

constexpr int kFirstLinkUpEntry = 3;
constexpr int kLinkUpEntryEnd = 6; // one past the last link-up entry of the cycle
constexpr int kScanningEntry = 2;
constexpr int kDisabledEntry = 1;

constexpr Point kTitleRow(int x) { return {x, 192}; }
constexpr Point kPanel{55, 220};

// AnimationFor falls back to the first row, so the no-access-point row has to stay on top.
constexpr AnimationLayout kAnimations[] = {
    {kGifMissAP, "Img_MissAP", wlan::skin::id::NoAccessPointTitle, kTitleRow(70), kPanel},
    {kGifAdHocMiss, "Img_AdHocMiss", wlan::skin::id::AdhocMissingTitle, kTitleRow(144), kPanel},
    {kGifAdhoc, "Img_Adhoc", wlan::skin::id::AdhocJoinedTitle, kTitleRow(80), {65, 220}},
    {kGifMissInternet, "Img_MissInternet", wlan::skin::id::InternetUnreachableTitle, kTitleRow(48), kPanel},
    {kGifInfrastructure, "Img_Infrastrcture", wlan::skin::id::InternetReachedTitle, kTitleRow(55), kPanel},
};

} // namespace

TrayIconState PollIconState(const WLAN_Info &info, bool readOk, int first, bool tcpipPending)
{
    // A failed read leaves the record as it was; a stale "ready" must not show link-up.
    if (!readOk || !LinkReady(info) || first != 0 || tcpipPending)
        return ICON_SCANNING;
    return ICON_TX_GOOD;
}

int TrayIconEntry(TrayIconState state, int &animationIndex)
{
    switch (state) {
    case ICON_TX_GOOD:
        // After scanning the index is 2, so this resets it to 3 and returns 3 without advancing.
        // The next calls return 3, 4 and 5 and leave 6, which resets again; that is why entry 3
        // shows twice per cycle.
        if (animationIndex < kFirstLinkUpEntry || animationIndex >= kLinkUpEntryEnd) {
            animationIndex = kFirstLinkUpEntry;
            return kFirstLinkUpEntry;
        }
        return animationIndex++;
    case ICON_SCANNING:
        animationIndex = kScanningEntry;
        return kScanningEntry;
    case ICON_DISABLED:
    default:
        animationIndex = kDisabledEntry;
        return kDisabledEntry;
    }
}

int LinkStatusImageId(bool adapterOpen, uint8_t operatingMode)
{
    if (!adapterOpen)
        return kNoLinkTitle;
    // Any mode other than infrastructure gets the ad hoc title.
    return operatingMode == WLAN_MODE_INFRASTRUCTURE ? kInfrastructureLinkTitle : kAdhocLinkTitle;
}

const AnimationLayout &AnimationFor(GifState state)
{
    for (const AnimationLayout &layout : kAnimations)
        if (layout.state == state)
            return layout;
    return kAnimations[0]; // an unknown state shows as no access point
}

GifState MissingLinkAnimation(bool adapterOpen, uint8_t configuredMode)
{
    return adapterOpen && configuredMode != WLAN_MODE_INFRASTRUCTURE ? kGifAdHocMiss : kGifMissAP;
}

int AnimationTitle(GifState state, bool adapterOpen)
{
    if (state == kGifMissAP && !adapterOpen)
        return wlan::skin::id::NoAdapterTitle;
    return AnimationFor(state).titleBitmap;
}

GifRun GifRunFor(const WLAN_Info &info)
{
    if (!LinkReady(info))
        return GifRun::NoLink;
    return info.OperatingModeID == WLAN_MODE_INFRASTRUCTURE ? GifRun::ProbeInfrastructure : GifRun::AdhocCell;
}

GifState InfrastructureGuess(int currentGifState)
{
    return currentGifState == kGifInfrastructure ? kGifInfrastructure : kGifMissInternet;
}

GifState ProbeResultAnimation(bool reachable) { return reachable ? kGifInfrastructure : kGifMissInternet; }

} // namespace monitor::link
