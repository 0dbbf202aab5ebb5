#pragma once

#include <array>

// The widgets every menu screen's shared parts look up in their layouts (the message dialog and
// the vitality refill panel), by the names the layouts give them.
namespace CommonWidgets {

inline constexpr const char* kDialogLayout = "ui/Brindleway_common_dialog.json";
inline constexpr const char* kDialogConfirm = "Panel_805";
inline constexpr const char* kDialogCancel = "Panel_806";
inline constexpr const char* kDialogText = "Label_888";

inline constexpr const char* kVitPanelLayout = "ui/Brindleway_Physical.json";
inline constexpr const char* kVitPanelBody = "ImageView_3378";
inline constexpr const char* kVitPanelBuy = "Panel_3387";  // in kVitPanelBody
inline constexpr const char* kVitPanelClose = "ImageView_3396";

inline constexpr std::array kDialogLookedUp = {kDialogConfirm, kDialogCancel, kDialogText};
inline constexpr std::array kVitPanelLookedUp = {kVitPanelBody, kVitPanelBuy, kVitPanelClose};

}  // namespace CommonWidgets
