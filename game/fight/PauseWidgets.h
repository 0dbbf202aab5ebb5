#pragma once

// The widgets the fight's pause menu and revival board look up in their layouts, by the names the
// layouts give them.
namespace PauseWidgets {

inline constexpr const char* kPauseLayout = "ui/Brindleway_pause.json";
inline constexpr const char* kResume = "Panel_567";
inline constexpr const char* kLeave = "Panel_568";

inline constexpr const char* kRevivalLayout = "ui/Brindleway_continue.json";
inline constexpr const char* kRevive = "Panel_589";
inline constexpr const char* kGiveUp = "ImageView_591";
inline constexpr const char* kQuestion = "Label_ask";

}  // namespace PauseWidgets
