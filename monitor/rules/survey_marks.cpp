/*
 * Works out which survey row belongs to the card's network and which mark its picture carries.
 * Pictures come in groups of three, plain, cross and ring, so the mark is the remainder by 3 and
 * changing it is a small addition or subtraction. MarkingStatus supplies the record that
 * IsJoinedRow can match rows against, and NextJoinedMark advances the matching row, with its wait
 * counter kept by the caller between calls.
 */
#include "rules/survey_marks.h"

#include <algorithm>

#include "rules/survey_text.h"

namespace monitor {

MarkState MarkOf(int picture)
{
    switch (picture % 3) {
    case 1:
        return MarkState::Cross;
    case 2:
        return MarkState::Ring;
    default:
        return MarkState::Plain;
    }
}

// Picture 8 is a ring in the group that starts at 6, so it gives 6.
int PlainPicture(int picture) { return picture - picture % 3; }

int ClearedPicture(int picture) { return MarkOf(picture) == MarkState::Ring ? picture - 2 : picture; }

bool IsJoinedRow(const SurveyRow &row, const WLAN_Info &status)
{
    if (row.subItems[SURVEY_COL_INFRA] == "1")
        return status.OperatingModeID == WLAN_MODE_INFRASTRUCTURE &&
               row.subItems[SURVEY_COL_BSSID] == BssidText(status.BSSID);
    return status.OperatingModeID == WLAN_MODE_ADHOC && row.caption == SsidText(status.SSID, status.SSID_length);
}

WLAN_Info MarkingStatus(const WLAN_Info &status, const std::optional<WLAN_Info> &connectTarget)
{
    if (status.StationState == WLAN_STATION_STATE_READY || !connectTarget)
        return status;
    WLAN_Info named = status;
    // StationState stays that of the real status, so the substitute still counts as not ready.
    named.OperatingModeID = connectTarget->OperatingModeID;
    named.SSID_length = std::min<uint8_t>(connectTarget->SSID_length, sizeof named.SSID);
    std::copy(std::begin(connectTarget->SSID), std::end(connectTarget->SSID), named.SSID);
    std::copy(std::begin(connectTarget->BSSID), std::end(connectTarget->BSSID), named.BSSID);
    return named;
}

JoinedMarkStep NextJoinedMark(int picture, bool linkReady, int &markWaitCount)
{
    JoinedMarkStep step{picture, 0, false, false};
    switch (MarkOf(picture)) {
    case MarkState::Plain:
        if (linkReady) {
            step = {picture + 2, 1000, true, true};
            markWaitCount = 0;
        } else {
            step.pauseMs = 500;
            // At 500 ms a check, the twentieth failed one comes after about ten seconds; picture 3
            // then becomes 4.
            if (++markWaitCount >= MARK_WAIT_LIMIT) {
                step.picture = picture + 1;
                step.disarmCheck = true;
                markWaitCount = 0;
            }
        }
        break;
    case MarkState::Cross:
        if (linkReady)
            step = {picture + 1, 0, true, true};
        break;
    case MarkState::Ring:
        // A ring survives a lost link here; removing it is left to ClearedPicture.
        step.disarmCheck = linkReady;
        break;
    }
    return step;
}

LinkRowAction DecideLinkRow(const std::vector<SurveyRow> &rows, const WLAN_Info &info, bool surveyRunning)
{
    static const uint8_t noBssid[6] = {};
    if (std::equal(info.BSSID, info.BSSID + 6, noBssid) || info.StationState != WLAN_STATION_STATE_READY)
        return LinkRowAction::None;
    const bool accessPoint = info.OperatingModeID > 0;
    const std::string name = SsidText(info.SSID, info.SSID_length);
    const std::string bssid = BssidText(info.BSSID);
    // For an access point the address must match too, so another one with the same name does not
    // count as found.
    const bool found = std::any_of(rows.begin(), rows.end(), [&](const SurveyRow &row) {
        return row.caption.starts_with(name) && (!accessPoint || row.subItems[SURVEY_COL_BSSID] == bssid);
    });
    if (found || surveyRunning)
        return LinkRowAction::None;
    return accessPoint ? LinkRowAction::AddToList : LinkRowAction::Refresh;
}

} // namespace monitor
