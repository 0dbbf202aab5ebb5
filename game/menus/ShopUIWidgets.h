#pragma once

#include <array>

// The widgets the shop looks up in its layouts, by the names the layouts give them.
namespace ShopUIWidgets {

inline constexpr const char* kLayout = "ui/Brindleway_shop.json";
inline constexpr const char* kContinue = "Panel_continue";
inline constexpr const char* kClose = "ImageView_3396";
inline constexpr const char* kList = "ScrollView_3377";

// One row of the list.
inline constexpr const char* kRowLayout = "ui/Brindleway_shop_item.json";
inline constexpr const char* kIcon = "ImageView_icon";
inline constexpr const char* kDescription = "Label_des";
inline constexpr const char* kPrice = "LabelAtlas_price";
inline constexpr const char* kOwned = "LabelAtlas_nums";
inline constexpr const char* kBuy = "Panel_buy";

inline constexpr std::array kLookedUp = {kContinue, kClose, kList};
inline constexpr std::array kRowLookedUp = {kIcon, kDescription, kPrice, kOwned, kBuy};

}  // namespace ShopUIWidgets
