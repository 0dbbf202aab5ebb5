#pragma once

#include <array>

// The widgets the daily-award screen looks up in its layout, by the names the layout gives them.
namespace DailyUIWidgets {

inline constexpr const char* kLayout = "ui/Brindleway_daily_awards.json";
inline constexpr const char* kClaim = "Panel_4122";
// Per day of the seven-day cycle: the cover shown on other days, and the mark of a claimed award.
inline constexpr std::array kCovers = {"Panel_4083", "Panel_4086", "Panel_4092", "Panel_4098",
                                       "Panel_4104", "Panel_4110", "Panel_4117"};
inline constexpr std::array kMarks = {"ImageView_4078", "ImageView_4089", "ImageView_4095",
                                      "ImageView_4101", "ImageView_4107", "ImageView_4114",
                                      "ImageView_4120"};

}  // namespace DailyUIWidgets
