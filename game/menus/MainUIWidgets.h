/*
 * Ties the hub, settings, level-up, pack and daily task screens to their JSON layouts through
 * string constants; nothing here runs. A screen loads a layout by its path and then looks widgets
 * up under that root by name, so a string must match the layout character for character, and the
 * compiler cannot catch a mismatch. MenuWidgets::find answers an unmatched name with a log entry
 * and null. The arrays gather names so that code can walk them in a loop; a new constant joins an
 * array only when it is added there by hand.
 */
#pragma once

#include <array>

// The widgets the hub looks up in its layouts, by the names the layouts give them.
namespace MainUIWidgets {

inline constexpr const char* kLayout = "ui/Brindleway_1.json";
inline constexpr const char* kBuyVitality = "ImageView_45";  // the "+" by the vitality bar
inline constexpr const char* kSettings = "ImageView_73";
inline constexpr const char* kOtherRole = "ImageView_4181";
inline constexpr const char* kCurrentRole = "ImageView_1239";
inline constexpr const char* kSecondRoleFrame = "ImageView_4182";
// Both locks are named Image_ and not ImageView_ like their neighbours; the shorter prefix is part
// of the name and has to stay.
inline constexpr const char* kSecondRoleLock = "Image_42";  // in kSecondRoleFrame
inline constexpr const char* kOtherRoleLock = "Image_38";   // in kOtherRole
inline constexpr const char* kRoleDecoration = "ImageView_4185";
inline constexpr const char* kLevelUpEntry = "Panel_57";
inline constexpr const char* kSail = "Panel_65";
inline constexpr const char* kTasks = "ImageView_5950";
inline constexpr const char* kShop = "ImageView_4180";
inline constexpr const char* kSwitchRole = "ImageView_4183";
inline constexpr const char* kMoreRoles = "ImageView_4184";
// The root for the names marked as lying in it: a search started here covers this subtree, while
// one from the layout root covers the whole hub.
inline constexpr const char* kVitalityBar = "Panel_37";
// Pip names count up from ImageView_39, so five pips end at ImageView_43 and a sixth would be
// ImageView_44, this very widget; a seventh would hit kBuyVitality at 45. More pips would need
// other names in the layout.
inline constexpr const char* kVitalityFull = "ImageView_44";           // in kVitalityBar
inline constexpr const char* kTaskBadge = "ImageView_6678";            // in kVitalityBar
inline constexpr const char* kNextPointTime = "LabelAtlas_907";        // in kVitalityBar
inline constexpr const char* kNextPointCaption = "Label_907_caption";  // in kVitalityBar
inline constexpr const char* kCoins = "LabelAtlas_47";
// Vitality pips in kVitalityBar: this prefix and a number from 39.
inline constexpr const char* kPipPrefix = "ImageView_";

// The adventure edition's hub.
inline constexpr const char* kAdventureLayout = "ui/BrindlewaySim_main.json";
// Belongs to kAdventureLayout, so neither this name nor kAlternateMode is listed in kLookedUp,
// which covers the main layout.
inline constexpr const char* kNormalMode = "ImageView_7410";
inline constexpr const char* kAlternateMode = "ImageView_7411";

// The settings page.
inline constexpr const char* kSettingsLayout = "ui/Brindleway_setting.json";
// The settings names are in none of the arrays, so a loop over the arrays does not reach them.
inline constexpr const char* kSettingsClose = "Panel_1192";
inline constexpr const char* kMusicTitle = "Label_1173";
inline constexpr const char* kMusicSwitch = "Label_1174";
inline constexpr const char* kEffectsTitle = "Label_1181";
inline constexpr const char* kEffectsSwitch = "Label_1182";
inline constexpr const char* kTapSidesTitle = "Label_1189";
inline constexpr const char* kTapSidesSwitch = "Label_1190";
inline constexpr const char* kControlsEntry = "ControlsButton";
inline constexpr const char* kScalingSwitch = "ScalingButton";

// The level-up page.
inline constexpr const char* kLevelUpLayout = "ui/Brindleway_level_up.json";
inline constexpr const char* kLevelUpRole = "ImageView_1203";
inline constexpr const char* kLevelUpClose = "Panel_1231";
inline constexpr const char* kLevelUpButton = "Panel_1219";
inline constexpr const char* kLevelUpGain = "Label_1218";
inline constexpr const char* kLevelUpRoleLevel = "Label_1217";
inline constexpr const char* kLevelUpCost = "Label_1229";
// Captions and, per stat (hit points, attack, reach), its marker, bar and value.
inline constexpr std::array kLevelUpCaptions = {"Label_1211", "Label_1212", "Label_1213"};
// The numbers follow a pattern per stat: the bar is the marker plus 3 and the value the marker
// plus 9. Hit points go 1205, 1208, 1214, attack 1206, 1209, 1215 and reach 1207, 1210, 1216.
inline constexpr const char* kHpMarker = "ImageView_1205";
inline constexpr const char* kHpBar = "LoadingBar_1208";
inline constexpr const char* kHpValue = "Label_1214";
inline constexpr const char* kAtkMarker = "ImageView_1206";
inline constexpr const char* kAtkBar = "LoadingBar_1209";
inline constexpr const char* kAtkValue = "Label_1215";
inline constexpr const char* kReachMarker = "ImageView_1207";
inline constexpr const char* kReachBar = "LoadingBar_1210";
inline constexpr const char* kReachValue = "Label_1216";

// Element type and length come from the initialiser, here 15 names, so a new entry needs no size
// change. The captions stay in kLevelUpCaptions, and a loop over this array alone misses them.
inline constexpr std::array kLevelUpLookedUp = {
    kLevelUpRole, kLevelUpClose, kLevelUpButton, kLevelUpGain, kLevelUpRoleLevel,
    kLevelUpCost, kHpMarker,     kHpBar,         kHpValue,     kAtkMarker,
    kAtkBar,      kAtkValue,     kReachMarker,   kReachBar,    kReachValue};

// The pack page: a cell per item made from a template, and the detail window of a bought item.
inline constexpr const char* kPackLayout = "ui/Brindleway_pack.json";
inline constexpr const char* kPackClose = "ImageView_5384";
inline constexpr const char* kPackCell = "ImageView_5379";
inline constexpr const char* kPackPlaceholder = "ImageView_5441";
// The name repeats in each cell, so a lookup has to start at the cell in hand; from the page root
// it would return one match, whichever cell that is in.
inline constexpr const char* kPackCellIcon = "ImageView_5381";     // in each cell
inline constexpr const char* kPackCellDescription = "Label_5398";  // in each cell
inline constexpr const char* kPackCellName = "Label_5391";         // in each cell
inline constexpr const char* kPackCellCount = "LabelAtlas_5397";   // in each cell
inline constexpr const char* kPackCoins = "LabelAtlas_5401";
inline constexpr const char* kPackDetail = "Panel_5402";
// The window's widgets have names of their own, such as ImageView_5408 for its icon against
// ImageView_5381 in a cell, so the two sets cannot be confused in a search from the page root.
inline constexpr const char* kPackDetailClose = "ImageView_5404";    // in kPackDetail
inline constexpr const char* kPackDetailIcon = "ImageView_5408";     // in kPackDetail
inline constexpr const char* kPackDetailBuy = "ImageView_5419";      // in kPackDetail
inline constexpr const char* kPackDetailCoin = "ImageView_5410";     // in kPackDetail
inline constexpr const char* kPackDetailPrice = "LabelAtlas_5411";   // in kPackDetail
inline constexpr const char* kPackDetailOwned = "LabelAtlas_5416";   // in kPackDetail
inline constexpr const char* kPackDetailName = "Label_5413";         // in kPackDetail
inline constexpr const char* kPackDetailCaption = "Label_5415";      // in kPackDetail
inline constexpr const char* kPackDetailDescription = "Label_5418";  // in kPackDetail

// Mixes names of the page, of a cell and of the detail window, 18 in all. An entry tells that a
// name is looked up, not under which root.
inline constexpr std::array kPackLookedUp = {kPackClose,           kPackCell,
                                             kPackPlaceholder,     kPackCellIcon,
                                             kPackCellDescription, kPackCellName,
                                             kPackCellCount,       kPackCoins,
                                             kPackDetail,          kPackDetailClose,
                                             kPackDetailIcon,      kPackDetailBuy,
                                             kPackDetailCoin,      kPackDetailPrice,
                                             kPackDetailOwned,     kPackDetailName,
                                             kPackDetailCaption,   kPackDetailDescription};

// The daily task page.
inline constexpr const char* kTaskLayout = "ui/Brindleway_task.json";
inline constexpr const char* kTaskClose = "ImageView_5956";
inline constexpr const char* kTaskClaim = "ImageView_5968";
// Not a run of numbers: 5968 is missing because kTaskClaim has it, so these names cannot be built
// by counting.
inline constexpr std::array kTaskCaptions = {"Label_5967", "Label_5969", "Label_5970"};
inline constexpr const char* kTaskPrizePicture = "ImageView_5973";
inline constexpr const char* kTaskProgress = "LoadingBar_5965";
inline constexpr const char* kTaskDescription = "Label_5971";
inline constexpr const char* kTaskProgressText = "Label_5972";

// Leaves out the captions, which have their own array; code that must cover the whole page walks
// both.
inline constexpr std::array kTaskLookedUp = {kTaskClose,    kTaskClaim,       kTaskPrizePicture,
                                             kTaskProgress, kTaskDescription, kTaskProgressText};

// Every fixed name of the hub's main layout above.
inline constexpr std::array kLookedUp = {
    kBuyVitality,    kSettings,      kOtherRole,      kCurrentRole,      kSecondRoleFrame,
    kSecondRoleLock, kOtherRoleLock, kRoleDecoration, kLevelUpEntry,     kSail,
    kTasks,          kShop,          kSwitchRole,     kMoreRoles,        kVitalityBar,
    kVitalityFull,   kTaskBadge,     kNextPointTime,  kNextPointCaption, kCoins};

}  // namespace MainUIWidgets
