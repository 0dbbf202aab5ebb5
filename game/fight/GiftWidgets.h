#pragma once

#include <array>

// The widgets the fight's gift dialogs look up in their layouts, by the names the layouts give
// them. The three dialogs share the names.
namespace GiftWidgets {

// The tutorial's vitality gift: the full gift and the small one.
inline constexpr const char* kFullTeachLayout = "ui/Brindleway_common_dialog3.json";
inline constexpr const char* kSmallTeachLayout = "ui/Brindleway_common_dialog4.json";
// The in-run gift.
inline constexpr const char* kRunLayout = "ui/Brindleway_common_dialog5.json";

inline constexpr const char* kTitle = "Label_7426";
inline constexpr const char* kText = "Label_7427";
inline constexpr const char* kTake = "ImageView_7424";
inline constexpr const char* kClose = "ImageView_7433";
inline constexpr const char* kFrame = "ImageView_7434";

// The gift's pictures: vitality, then (the in-run gift) coins and the rush item.
inline constexpr const char* kVitalityPicture = "ImageView_7436";
inline constexpr const char* kCoinPicture = "ImageView_7436_0_1";
inline constexpr const char* kItemPicture = "ImageView_7436_0_0_0";
inline constexpr std::array kRunPictures = {kVitalityPicture, kCoinPicture, kItemPicture};
// Pictures of the tutorial's layouts that its gift hides.
inline constexpr const char* kTeachExtraPicture = "ImageView_7436_0";
inline constexpr const char* kTeachSecondExtraPicture = "ImageView_7436_0_0";

inline constexpr std::array kLookedUp = {kTitle, kText, kTake, kClose, kVitalityPicture};

}  // namespace GiftWidgets
