#pragma once

#include <memory>

#include "menus/CommonLayer.h"

namespace eng {
class Scene;
}

// The welcome cycle of seven daily awards: day d of the cycle is the calendar day holding
// dailyStart + (d - 1) days, and on each of them one award can be claimed, once. Cards of the
// days other than today are covered; claimed days carry a mark. After the claim (or when there
// is nothing to claim) the player goes on to the hub.
class DailyUI : public CommonLayer {
  public:
    static constexpr int kCycleDays = 7;
    static std::shared_ptr<eng::Scene> createScene();

    DailyUI();
    void initUI();
    // Covers and claimed marks from the saved cycle and today's date.
    void initLayout();
    void getPrizeBtnClicked(eng::ui::Widget* sender, eng::ui::TouchEventType type);
    void updateUI() override {}

    // Index (0-6) of the cycle day that is today, or -1 outside the cycle.
    static int todayInCycle(int32_t dailyStart, int32_t now);

    eng::ui::Widget* dailyRoot = nullptr;
};
