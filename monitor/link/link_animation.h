// The Link page's connection-state picture: the status picture, the titles and the
// animation for the five situations, and ShowGifStatus, which the animation thread
// runs once per resume and which decides between the two associated animations by
// probing an Internet address.
#pragma once

#include <functional>
#include <mutex>

#include "link/probe.h"
#include "rules/link_state.h"

namespace monitor {

struct MonitorContext;
class StripAnimation;

class LinkAnimation {
public:
    LinkAnimation(MonitorContext &ctx, StripAnimation &gif);

    // The thread pass of ShowGifThread; the addresses come from WLAN.INI.
    void InstallThread(ProbeAddresses addresses);

    void ShowLinkStatusImage();
    void ShowLinkInfoImage();
    // Plays the animation of a state (a shown one keeps running) with its title.
    void SelectAnimation(link::GifState state);
    // Shows the animation while the Link page is in its summary view.
    void ShowIfHidden();
    // The status picture for a state id (link::StatusImage), recorded as shown.
    void ShowStatusPicture(int id);
    // Shows a page picture and, on the Link page, the titles and animation of the id.
    void Load_Img_Status(int vResID);

    // Hands the poll's status record to ShowGifThread and starts one run; callers make
    // sure the thread waits and no TCP/IP settings are being applied.
    void Restart();
    // One run: runs on ShowGifThread on the record handed in; control changes go to the
    // UI thread in order.
    void ShowGifStatus();

    // Runs after a title is shown (the Link page keeps a join reason above it). Unset: skipped.
    std::function<void()> titleShown;

private:
    bool linkPageInSummary() const;
    void showModeTitle(int id, int left);
    // The mode the driver is set to join; without an adapter, not ad hoc.
    uint8_t configuredMode() const;
    void hideAnimation();

    MonitorContext &ctx_;
    StripAnimation &gif_;
    ProbeAddresses addresses_;
    std::mutex handedMutex_;
    WLAN_Info handed_{};
};

} // namespace monitor
