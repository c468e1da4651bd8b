// Intervals of the main form's timers, shared by every part that restarts them.
#pragma once

namespace monitor {

inline constexpr int kStatusPollMs = 1000;            // UpdateTimer: one status poll a second
inline constexpr int kSurveyFollowUpMs = 5000;        // CheckTimer: follow the joined network in the list
inline constexpr int kConnectCheckMs = 300;           // ConnectCheckTimer after a connect or a survey
inline constexpr int kConnectCheckAfterLinkUpMs = 100; // ConnectCheckTimer right after a link-up
inline constexpr int kConnectCheckRetryMs = 1000;     // ConnectCheckTimer while the link is not ready yet

} // namespace monitor
