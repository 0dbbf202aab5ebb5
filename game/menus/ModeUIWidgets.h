#pragma once

#include <array>

// The widgets the adventure edition's mode screen looks up in its layouts, by the names the
// layouts give them.
namespace ModeUIWidgets {

inline constexpr const char* kEndlessLayout = "ui/BrindlewaySim_endless.json";
inline constexpr const char* kBack = "Button_back";  // on the endless and the select page

inline constexpr const char* kSelectLayout = "ui/BrindlewaySim_select.json";
inline constexpr const char* kPreviousPage = "ImageView_7427";
inline constexpr const char* kNextPage = "ImageView_7428";
inline constexpr const char* kCellTemplate = "ImageView_7429";
inline constexpr const char* kCellPicture = "ImageView_7430";  // in each cell
inline constexpr const char* kCellTitle = "Label_7431";        // in each cell
inline constexpr const char* kCellNumber = "Label_7432";       // in each cell

inline constexpr const char* kStartLayout = "ui/BrindlewaySim_start.json";
inline constexpr const char* kStartPicture = "ImageView_7435";
inline constexpr const char* kStartTitle = "Label_7436";
inline constexpr const char* kStartNumber = "Label_7437";
inline constexpr const char* kStartFight = "ImageView_7442";
inline constexpr const char* kStartClose = "ImageView_7438";

inline constexpr std::array kSelectLookedUp = {kPreviousPage, kNextPage,  kCellTemplate,
                                               kCellPicture,  kCellTitle, kCellNumber};
inline constexpr std::array kStartLookedUp = {kStartPicture, kStartTitle, kStartNumber, kStartFight,
                                              kStartClose};

}  // namespace ModeUIWidgets
