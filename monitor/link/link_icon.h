// The notification-area icon and its tooltip: the one place that decides them
// (refreshIcon), with what a change of the link state shows on the Link page, and the
// icon's place in the notification area.
#pragma once

namespace monitor {

class LinkAnimation;
class LinkNotifier;
class LinkPage;
struct MonitorContext;

class LinkIcon {
public:
    LinkIcon(MonitorContext &ctx, LinkPage &page, LinkAnimation &animation, LinkNotifier &notifier);

    // Shows a state (link::TrayIconState: ready, scanning, disabled).
    void refreshIcon(int iconState);
    // Adds the icon with its start picture and "Start here"; removes it.
    void TrayAdd();
    void TrayDelete();
    // The link-up animation starts again from its first picture.
    void ResetAnimation() { animationIndex_ = 0; }

private:
    MonitorContext &ctx_;
    LinkPage &page_;
    LinkAnimation &animation_;
    LinkNotifier &notifier_;
    int animationIndex_ = 0;
};

} // namespace monitor
