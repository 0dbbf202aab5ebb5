#pragma once

#include <array>

// The widgets the sea chart looks up in its layout, by the names the layout gives them.
namespace DungeonSelectWidgets {

inline constexpr const char* kLayout = "ui/Brindleway_map.json";
inline constexpr const char* kStageCard = "Panel_438";
inline constexpr const char* kStageName = "TextArea_441";  // on the card
inline constexpr const char* kSetSail = "Panel_442";       // on the card
inline constexpr const char* kCloseCard = "Panel_443";     // on the card
inline constexpr const char* kCostLine = "Label_cost";     // on the card
inline constexpr const char* kBack = "Panel_507";
inline constexpr const char* kTraining = "ImageView_2540";
inline constexpr const char* kPathMarkers = "Panel_561";
// Islands are this prefix and 550 + the stage id; path markers "wp_" and a number.
inline constexpr const char* kIconPrefix = "ImageView_";
inline constexpr const char* kMarkerPrefix = "wp_";

// Every fixed name above that the layout holds.
inline constexpr std::array kLookedUp = {kStageCard, kStageName, kSetSail,  kCloseCard,
                                         kCostLine,  kBack,      kTraining, kPathMarkers};

}  // namespace DungeonSelectWidgets
