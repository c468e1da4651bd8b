// The connection marks of the survey rows (plain, red cross, blue ring) and the
// decisions the connection check takes on them.
#pragma once

#include <optional>
#include <vector>

#include "rules/survey_rows.h"
#include "wlan_records.h"

namespace monitor {

enum class MarkState { Plain, Cross, Ring };

MarkState MarkOf(int picture);
int PlainPicture(int picture);

// ClearConnectMarks: a ring goes back to its plain picture; a cross stays.
int ClearedPicture(int picture);

// Whether a row stands for the network of the status record: an access point row
// by its address text while the status is in infrastructure mode, any other row by
// its caption while the status is in ad hoc mode.
bool IsJoinedRow(const SurveyRow &row, const WLAN_Info &status);

// The status the marks are decided on. A status without a ready link names no network,
// so the network the last survey connect asked the card to join (its configuration)
// stands in for it: without it a join the network refuses could never get its cross.
WLAN_Info MarkingStatus(const WLAN_Info &status, const std::optional<WLAN_Info> &connectTarget);

// Checks without a ready link after which the joined row gets its cross.
constexpr int MARK_WAIT_LIMIT = 20;

// What UpdateConnectMarks does with the joined network's row.
struct JoinedMarkStep {
    int picture;      // the row's new picture
    int pauseMs;      // pause before going on (0: none)
    bool selectRow;   // select and focus the row
    bool disarmCheck; // clear connectCheckArmed
};
JoinedMarkStep NextJoinedMark(int picture, bool linkReady, int &markWaitCount);

// What EnsureLinkInSurvey does once the status names a joined network.
enum class LinkRowAction { None, AddToList, Refresh };
LinkRowAction DecideLinkRow(const std::vector<SurveyRow> &rows, const WLAN_Info &info, bool surveyRunning);

} // namespace monitor
