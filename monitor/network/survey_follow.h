// Following the joined network in the Site Survey list: every few seconds its row is
// selected and scrolled into view, unless the person is using the list or chose a row.
#pragma once

#include <QString>

namespace monitor {

struct MonitorContext;
class ListAttention;

class SurveyFollow {
public:
    SurveyFollow(MonitorContext &ctx, const ListAttention &attention);

    void CheckTimerTimer();
    void FocusSurveyItemByBssid(const QString &address);
    void FocusSurveyItemBySsid(const QString &address, const QString &name);
    // After a poll tick: the Connect button's state, and a scrolled list waits 5 s.
    void FollowListScroll();

    // The network selected in the survey list.
    int selectedApIndex = -1;
    QString selectedSsid, selectedBssid;

private:
    MonitorContext &ctx_;
    const ListAttention &attention_;
    int surveyTopIndex_ = 0;
};

} // namespace monitor
