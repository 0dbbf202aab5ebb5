/*
 * Shows the daily-award screen and hands out the day's award. The constructor loads the layout,
 * binds the claim panel and has initLayout paint covers and marks from the saved record. A tap
 * works out the day afresh, sets its bit in pkBlob->dailyClaimed, passes the item to GameCtrl,
 * repaints and opens a dialog that leads on to the hub. When there is no award to give, the tap
 * goes to the hub directly.
 */
#include "menus/DailyUI.h"

#include <cstdint>
#include <limits>

#include "base/MsgFormat.h"
#include "base/Time.h"
#include "config/ContentTables.h"
#include "config/MsgTable.h"
#include "config/PkBlob.h"
#include "core/Scene.h"
#include "fight/GameCtrl.h"
#include "menus/CommonDlg.h"
#include "menus/DailyUIWidgets.h"
#include "menus/MenuWidgets.h"
#include "menus/ScreenSwitch.h"
#include "ui/LayoutReader.h"

using eng::ui::TouchEventType;
using eng::ui::Widget;

namespace {

constexpr int32_t kDay = 86400;
using DailyUIWidgets::kCovers;
using DailyUIWidgets::kMarks;
// Covers and marks are looked up by day index, so both arrays need exactly one name per day; a
// mismatch stops the build.
static_assert(kCovers.size() == DailyUI::kCycleDays && kMarks.size() == DailyUI::kCycleDays);

// Whether `now` falls on day i of the cycle; a day past the end of the clock never does.
bool isCycleDay(int32_t dailyStart, int i, int32_t now) {
    // Summed in 64 bits because a start near the int32_t limit plus up to 6 * 86400 = 518400
    // seconds would overflow.
    const int64_t day = int64_t(dailyStart) + int64_t(i) * kDay;
    if (day > std::numeric_limits<int32_t>::max()) return false;
    return BASE::inTheSameDay(now, static_cast<int32_t>(day));
}

bool claimed(int i) {
    // Bit i stands for day i: a value of 5 (binary 101) means days 0 and 2 are claimed.
    return (uint32_t(pkBlob->dailyClaimed) >> i) & 1u;
}

}  // namespace

std::shared_ptr<eng::Scene> DailyUI::createScene() {
    auto scene = eng::Scene::create();
    scene->addChild(std::make_shared<DailyUI>());
    return scene;
}

DailyUI::DailyUI() {
    initCommonUI(false, false);
    initUI();
}

void DailyUI::initUI() {
    auto root = eng::ui::loadLayout(DailyUIWidgets::kLayout);
    if (!root) return;
    dailyRoot = root.get();
    addChild(root);
    MenuWidgets::bind(dailyRoot, DailyUIWidgets::kClaim,
                      [this](Widget* w, TouchEventType t) { getPrizeBtnClicked(w, t); });
    initLayout();
}

int DailyUI::todayInCycle(int32_t dailyStart, int32_t now) {
    for (int i = 0; i < kCycleDays; ++i)
        if (isCycleDay(dailyStart, i, now)) return i;
    return -1;
}

void DailyUI::initLayout() {
    const int32_t now = BASE::now();
    for (int i = 0; i < kCycleDays; ++i) {
        if (Widget* cover = MenuWidgets::find(dailyRoot, kCovers[i]))
            cover->setVisible(!isCycleDay(pkBlob->dailyStart, i, now));
        if (Widget* mark = MenuWidgets::find(dailyRoot, kMarks[i])) {
            // Marks are pictures that take no touch, whether shown or not.
            mark->setEnabled(claimed(i));
            mark->setVisible(claimed(i));
        }
    }
}

void DailyUI::getPrizeBtnClicked(Widget* sender, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    MenuWidgets::playButtonEffect();
    sender->setTouchEnabled(false);  // one claim per visit
    // Worked out at the tap, so a screen left open past midnight claims for the new day.
    const int i = todayInCycle(pkBlob->dailyStart, BASE::now());
    const DAILY_PRIZE_CFG* row = i >= 0 ? CONFIG::getDailyCfg(static_cast<size_t>(i)) : nullptr;
    // With i at -1 the row is null, so claimed is not asked to shift by a negative count.
    if (!row || claimed(i)) {
        ScreenSwitch::backToMainUI();
        return;
    }
    // The bit has to be set before initLayout below, which draws the marks from it.
    pkBlob->dailyClaimed = uint32_t(pkBlob->dailyClaimed) | (1u << i);
    GameCtrl::getInstance()->doBuy(static_cast<uint16_t>(row->itemId), 1, true);
    initLayout();
    const std::string text = BASE::formatMsg(CONFIG::msgText(28), i + 1, "\n", row->name);
    CommonDlg::createDlg(this, text, 1,
                         [](Widget*, TouchEventType) { ScreenSwitch::backToMainUI(); });
}
