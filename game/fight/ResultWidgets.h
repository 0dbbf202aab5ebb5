#pragma once

#include <array>

// The widgets the result after a run looks up in its layout, by the names the layout gives them.
namespace ResultWidgets {

inline constexpr const char* kLayout = "ui/Brindleway_result.json";
inline constexpr const char* kHome = "Panel_627";
inline constexpr const char* kLevelUp = "Panel_3512";
inline constexpr const char* kNext = "Panel_3513";
// "Next" after a win, "Try again" after a loss, on the next button.
inline constexpr const char* kNextCaption = "ImageView_3528";
inline constexpr const char* kHero = "ImageView_1837";
inline constexpr const char* kLossPicture = "ImageView_616";
inline constexpr const char* kOutcomeLogo = "ImageView_617";
inline constexpr const char* kRankHolder = "ImageView_472";

// The rolling figures: run score, kills, damage, coins earned; and their captions.
inline constexpr const char* kRunScore = "LabelAtlas_2345";
inline constexpr const char* kKillScore = "LabelAtlas_2346";
inline constexpr const char* kDamageScore = "LabelAtlas_2347";
inline constexpr const char* kCoinsEarned = "LabelAtlas_2341";
inline constexpr std::array kFigures = {kRunScore, kKillScore, kDamageScore, kCoinsEarned};
inline constexpr const char* kRunCaption = "Label_2342";
inline constexpr const char* kKillCaption = "Label_2343";
inline constexpr const char* kDamageCaption = "Label_2344";
inline constexpr std::array kCaptions = {kRunCaption, kKillCaption, kDamageCaption};

inline constexpr std::array kLookedUp = {kHome,     kLevelUp,     kNext,        kNextCaption,
                                         kHero,     kLossPicture, kOutcomeLogo, kRankHolder,
                                         kRunScore, kKillScore,   kDamageScore, kCoinsEarned};

}  // namespace ResultWidgets
