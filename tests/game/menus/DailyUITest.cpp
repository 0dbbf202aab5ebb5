/*
 * Checks the seven-day award screen: which card is open, what a claim grants and where the screen
 * leads. Each case writes a cycle start and a bit mask of claimed days into the shared pkBlob,
 * opens the screen, then compares widgets, record and dialog. Day indexes run from 0 to 6
 * throughout, and bit i of the mask belongs to card i.
 */
#include <string>

#include "base/MsgFormat.h"
#include "config/MsgTable.h"
#include "config/PkBlob.h"
#include "game/menus/ScreenTestEnv.h"
#include "menus/DailyUI.h"

namespace {

using eng::ui::Widget;

constexpr int32_t kDay = 86400;
// Indexed by day like kMarks, so entry i of both arrays belongs to the same card.
const char* const kCovers[] = {"Panel_4083", "Panel_4086", "Panel_4092", "Panel_4098",
                               "Panel_4104", "Panel_4110", "Panel_4117"};
const char* const kMarks[] = {"ImageView_4078", "ImageView_4089", "ImageView_4095",
                              "ImageView_4101", "ImageView_4107", "ImageView_4114",
                              "ImageView_4120"};

class DailyUITest : public ScreenTest {
  protected:
    // A cycle that started `daysAgo` days ago with the claims of `claimed`.
    DailyUI* open(int daysAgo, uint32_t claimed) {
        // The record is filled in before the scene is created, so the screen finds this cycle.
        pkBlob->dailyStart = now_ - daysAgo * kDay;
        pkBlob->dailyClaimed = claimed;
        eng::Director::getInstance().reset();
        show(DailyUI::createScene());
        return screen<DailyUI>();
    }
    static bool shown(DailyUI* daily, const char* name) {
        return MenuWidgets::find(daily->dailyRoot, name)->isVisible();
    }
};

TEST_F(DailyUITest, OnlyTodaysCardIsUncoveredAndClaimedDaysAreMarked) {
    struct Case {
        int daysAgo;
        uint32_t claimed;
    };
    // For {2, 0b001} only cover 2 is hidden and only mark 0 shows. For {8, 0b1} no index equals 8,
    // so all seven covers must stay.
    for (const Case c : {Case{0, 0}, Case{2, 0b001}, Case{6, 0b0111111}, Case{8, 0b1}}) {
        SCOPED_TRACE("day " + std::to_string(c.daysAgo + 1));
        DailyUI* daily = open(c.daysAgo, c.claimed);
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(shown(daily, kCovers[i]), i != c.daysAgo) << kCovers[i];
            EXPECT_EQ(shown(daily, kMarks[i]), ((c.claimed >> i) & 1) != 0) << kMarks[i];
        }
    }
}

TEST_F(DailyUITest, ClaimingGrantsTodaysPrizeOnceAndLeadsToTheHub) {
    struct Case {
        const char* what;
        int daysAgo;
        uint32_t claimedBefore, claimedAfter;
    };
    // Day 3 has index 2, so its claim sets 1 << 2 = 0b100. The two missed days keep their bits
    // clear.
    const Case cases[] = {{"day 1", 0, 0, 0b1}, {"day 3, two days missed", 2, 0, 0b100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pkBlob->coins = 0;
        DailyUI* daily = open(c.daysAgo, c.claimedBefore);
        const DAILY_PRIZE_CFG* prize = CONFIG::getDailyCfg(size_t(c.daysAgo));
        // Counted before the claim, so the check holds for whatever amount the prize table grants.
        const uint32_t before = pkBlob->getItemNums(uint16_t(prize->itemId));
        ASSERT_TRUE(press("Panel_4122"));
        EXPECT_EQ(uint32_t(pkBlob->dailyClaimed), c.claimedAfter);
        EXPECT_GT(pkBlob->getItemNums(uint16_t(prize->itemId)), before) << prize->name;
        EXPECT_TRUE(shown(daily, kMarks[c.daysAgo]));
        EXPECT_EQ(dialogText(daily),
                  BASE::formatMsg(CONFIG::msgText(28), c.daysAgo + 1, "\n", prize->name));
        EXPECT_FALSE(pressable("Panel_4122")) << "one claim per visit";
        ASSERT_TRUE(press("Panel_805"));
        EXPECT_TRUE(reachesHub());
        EXPECT_EQ(hubType, CREATE_NORMAL);
    }
}

TEST_F(DailyUITest, NothingToClaimGoesStraightToTheHub) {
    struct Case {
        const char* what;
        int daysAgo;
        uint32_t claimed;
    };
    // One day into the cycle the index is 1, and 0b10 has that bit set. Seven days in, the index
    // would be 7, past the last card.
    const Case cases[] = {{"claimed today", 1, 0b10}, {"cycle eight days old", 7, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pkBlob->coins = 0;
        DailyUI* daily = open(c.daysAgo, c.claimed);
        ASSERT_TRUE(press("Panel_4122"));
        EXPECT_EQ(uint32_t(pkBlob->dailyClaimed), c.claimed);
        // Coins started at 0, so a coin grant would show here.
        EXPECT_EQ(pkBlob->coins, 0u);
        EXPECT_EQ(dialogText(daily), "");
        EXPECT_TRUE(reachesHub());
    }
    // The edge of the cycle: six days after the start is still its last day, seven days is
    // outside.
    EXPECT_EQ(DailyUI::todayInCycle(now_ - 7 * kDay, now_), -1);
    EXPECT_EQ(DailyUI::todayInCycle(now_ - 6 * kDay, now_), 6);
}

TEST_F(DailyUITest, ACycleAtTheEndOfTheClockMatchesNoLaterDay) {
    EXPECT_EQ(DailyUI::todayInCycle(INT32_MAX - kDay, INT32_MAX), 1);
    // The start lies after the present here, which has to give -1 and not a negative index.
    EXPECT_EQ(DailyUI::todayInCycle(INT32_MAX - 10, 0), -1);
}

}  // namespace
