// The three tabs and the page switching around them: page pictures, the logo and
// card pictures, the menu buttons, and the page builders that later fill each page.
#pragma once

#include <array>
#include <functional>

#include "ui/tab_clicks.h"

namespace monitor {

class Adapter;
class Hover;
class Sounds;
class StatusTimers;
struct FormControls;
struct MonitorState;

enum Page : int { kLinkPage = 0, kSurveyPage = 1, kProfilesPage = 2, kLastPage = 18 };

class Pages {
public:
    using PageBuilder = std::function<void(bool show)>;

    Pages(FormControls &c, MonitorState &state, Adapter &adapter, StatusTimers &timers, Sounds &sounds, Hover &hover);

    // The builder that shows or hides the controls of a page.
    void setPageBuilder(int page, PageBuilder builder);
    // Opens a profile editing page again when the Profiles tab is chosen while one was open.
    void setEditingPageOpener(std::function<void(int page)> opener) { openEditingPage_ = std::move(opener); }
    // Runs after the Site Survey page opened (start a survey, or follow the joined network).
    void setSurveyPageOpened(std::function<void()> opened) { surveyPageOpened_ = std::move(opened); }
    // Shows a status picture with the Link page's titles and animation (link animation).
    void setStatusPictureLoader(std::function<void(int id)> loader) { statusPictureLoader_ = std::move(loader); }

    void SetTabImages(int linkId, int surveyId, int profilesId);
    void ShowLogoImage(int id);
    void ShowViewImage(int id);
    bool ShowPagePicture(int page);
    void HideLastPage();
    void HideMenuButtons();
    // The More Info / Back panel, above the page picture.
    void ShowMoreInfo();
    // Without a link the summary has no More Info; the detail view keeps its Back.
    void HideMoreInfo();
    void ShowLinkPage();
    // The summary view's line (network name and address; without an adapter, what is
    // missing): shown on the Link page's summary while the link is ready or there is no
    // adapter, and the line has a text.
    void ShowSummaryLine(bool onLinkPage);
    void ShowSurveyPage();
    void ShowProfilesPage();
    void ReturnToProfiles();

    void Img_LinkClick();
    void Img_SiteSurveyClick();
    void Img_ProfilesClick();
    // The keyboard's way through the tabs: the next (step 1) or previous (-1) tab that
    // can be chosen takes the focus and is chosen as by a click.
    void StepTab(int step);
    // A tab click is under way: its page is not shown yet (a later click waits for it).
    bool tabSwitching() const { return tabClicks_.busy(); }

    // The status picture id of a page, 0 for a page without one.
    static int PagePictureId(int page);

    int selectedTab = -1;
    int hoverTab = -1;
    bool menuButtonsHidden = false;
    int lastPage = 0;
    int logoImageId = 0;
    int viewImageId = 0;

private:
    int cardPictureId() const;
    void showQualityBars(bool show);
    void hideAnimation();
    void finishTabClick(int tab);
    void loadStatusPicture(int id);

    FormControls &c_;
    MonitorState &state_;
    Adapter &adapter_;
    StatusTimers &timers_;
    Sounds &sounds_;
    Hover &hover_;
    std::function<void(int)> statusPictureLoader_;
    std::array<PageBuilder, kLastPage + 1> builders_;
    std::function<void(int)> openEditingPage_;
    std::function<void()> surveyPageOpened_;
    TabClicks tabClicks_;
};

} // namespace monitor
