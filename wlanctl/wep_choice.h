// The WEP prompt of a survey connect, from the command line: a key of 10, 26 or 32 hex
// digits or a pass phrase, its level (64, 128, 152) and the key index.
#pragma once

#include <string>

#include "command_line.h"
#include "rules/survey_rows.h"
#include "session.h"

namespace wlanctl {

// The prompt's result for a network that needs WEP; usage failures for a missing,
// malformed or unfitting key.
WLAN_Wep_Info ChooseWep(const CommandLine &line, const monitor::SurveyRow &row, Session &session);

} // namespace wlanctl
