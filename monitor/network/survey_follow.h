// Following the joined network in the Site Survey list: every few seconds its row is
// selected and scrolled into view, unless the person is using the list or chose a row.
#pragma once

#include <string>

namespace monitor {

struct MonitorContext;
class SurveyPage;

class SurveyFollow {
public:
    SurveyFollow(MonitorContext &ctx, SurveyPage &page);

    void CheckTimerTimer();
    void FocusSurveyItemByBssid(const std::string &address);
    void FocusSurveyItemBySsid(const std::string &address, const std::string &name);
    // After a poll tick: without rows no row's tip stays up; the Connect button's state,
    // and a scrolled list waits 5 s.
    void FollowListScroll();

    // The network selected in the survey list.
    int selectedApIndex = -1;
    std::string selectedSsid, selectedBssid;

private:
    MonitorContext &ctx_;
    SurveyPage &page_;
    int surveyTopIndex_ = 0;
};

} // namespace monitor
