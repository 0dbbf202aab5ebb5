#pragma once

#include <array>

// The widgets the Controls page looks up in its layout, by the names the layout gives them.
namespace ControlsWidgets {

inline constexpr const char* kLayout = "ui/Brindleway_controls.json";
inline constexpr const char* kClose = "Controls_close";
inline constexpr const char* kHint = "Controls_hint";

// One key cell and one gamepad cell a row, the rows in the order the provider lists the actions.
inline constexpr const char* kJumpKey = "Controls_jump_key";
inline constexpr const char* kAttackKey = "Controls_attack_key";
inline constexpr const char* kSkillKey = "Controls_skill_key";
inline constexpr const char* kPauseKey = "Controls_pause_key";
inline constexpr const char* kBackKey = "Controls_back_key";
inline constexpr const char* kJumpPad = "Controls_jump_pad";
inline constexpr const char* kAttackPad = "Controls_attack_pad";
inline constexpr const char* kSkillPad = "Controls_skill_pad";
inline constexpr const char* kPausePad = "Controls_pause_pad";
inline constexpr const char* kBackPad = "Controls_back_pad";
inline constexpr std::array kKeyCells = {kJumpKey, kAttackKey, kSkillKey, kPauseKey, kBackKey};
inline constexpr std::array kPadCells = {kJumpPad, kAttackPad, kSkillPad, kPausePad, kBackPad};

inline constexpr std::array kLookedUp = {kClose,     kHint,     kJumpKey,  kAttackKey,
                                         kSkillKey,  kPauseKey, kBackKey,  kJumpPad,
                                         kAttackPad, kSkillPad, kPausePad, kBackPad};

}  // namespace ControlsWidgets
