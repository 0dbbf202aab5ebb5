/*
 * Tests the hub's level-up, pack and task panels by pressing named widgets and then reading the
 * save record, labels, bars and dialogs. A test fills pkBlob, opens the hub and presses a panel's
 * entry button before using the buttons inside it. Costs, prices and messages are mostly read from
 * the CONFIG tables, so the expectations follow the game's data. Where saving matters, the field
 * is spoiled in memory and read back with CONFIG::loadPkBlob().
 */
#include <string>

#include "anim/Armature.h"
#include "base/CocoUtilScreen.h"
#include "config/ContentTables.h"
#include "config/MsgTable.h"
#include "config/PkBlobFile.h"
#include "config/Tasks.h"
#include "fight/GameCtrl.h"
#include "game/menus/MenuTestEnv.h"
#include "menus/CommonDlg.h"
#include "menus/MainUI.h"
#include "menus/MenuWidgets.h"
#include "ui/LoadingBar.h"
#include "ui/Text.h"
#include "ui/TextAtlas.h"

namespace {

using MenuWidgets::find;

// The level-up, pack and task panels of the hub.
class MainUIPanelsTest : public MenuTest {
  protected:
    // A player who has won the training stage; `guideDone` says whether the level-up guide
    // is behind them too.
    void afterFirstWin(bool guideDone) {
        pkBlob->setFlag(PK_BLOB::teachDone, true);
        pkBlob->setFlag(PK_BLOB::firstWinDone, true);
        pkBlob->setFlag(PK_BLOB::levelUpTeachDone, guideDone);
        pkBlob->adventureProgress = 1;
    }
    static std::string text(eng::ui::Widget* root, const char* name) {
        auto* t = MenuWidgets::find<eng::ui::Text>(root, name);
        return t ? t->getString() : "<none>";
    }
    static float percent(eng::ui::Widget* root, const char* name) {
        return MenuWidgets::find<eng::ui::LoadingBar>(root, name)->getPercent();
    }
    // Looks at direct children of the screen and returns the text of the first CommonDlg found. An
    // older dialog that is still attached would therefore be reported before a newer one.
    static std::string dialogText(eng::Node* screen) {
        for (const auto& child : screen->getChildren())
            if (auto* dlg = dynamic_cast<CommonDlg*>(child.get()))
                return text(dlg->dialogRoot, "Label_888");
        return "<no dialog>";
    }
    // The price stored in a level's row is for leaving that level: cost(4) pays for going from 4
    // to 5, after which the panel shows cost(5).
    static uint32_t cost(uint32_t level) { return CONFIG::getRoleBattleCfg(1, level)->upgradeCost; }
};

TEST_F(MainUIPanelsTest, LevelUpWithExactlyTheCostSpendsEveryCoinAndSaves) {
    afterFirstWin(true);
    pkBlob->role1Level = 4;
    // Exactly the cost is the boundary: a balance equal to the price must be enough and must end
    // at 0.
    pkBlob->coins = cost(4);
    MainUI* hub = openHub();
    ASSERT_TRUE(press("Panel_57"));
    const std::string gain = text(hub->levelUpRoot, "Label_1218");
    EXPECT_NE(gain.find(CONFIG::msgText(11)), std::string::npos) << gain;  // hp rises first
    ASSERT_TRUE(press("Panel_1219"));
    EXPECT_EQ(pkBlob->role1Level, 5u);
    EXPECT_EQ(pkBlob->coins, 0u);
    EXPECT_TRUE(hub->lvUpEffect->isVisible());  // the burst plays
    EXPECT_EQ(text(hub->levelUpRoot, "Label_1229"), std::to_string(cost(5)));
    // A wrong level is put in memory so that the 5 seen after loading can have come only from the
    // saved file.
    pkBlob->role1Level = 1;
    CONFIG::loadPkBlob();
    EXPECT_EQ(pkBlob->role1Level, 5u);
    // Sixty frames give the burst time to finish and hide itself before the next press.
    frames(60);
    EXPECT_FALSE(hub->lvUpEffect->isVisible());
    // Too few coins now: nothing changes.
    ASSERT_TRUE(press("Panel_1219"));
    EXPECT_EQ(pkBlob->role1Level, 5u);
}

TEST_F(MainUIPanelsTest, AtTheTopLevelTheBarsAreFullAndLevellingUpOnlySaysSo) {
    afterFirstWin(true);
    // curRole counts from 0, so 1 selects the second hero and role2Level is the level the panel
    // works with.
    pkBlob->curRole = 1;
    pkBlob->role2Level = 30;  // the last row: hp 255, reach 300
    // Plenty of coins, so the refusal below must come from the level limit and not from the price.
    pkBlob->coins = 100000;
    MainUI* hub = openHub();
    ASSERT_TRUE(press("Panel_57"));
    EXPECT_EQ(text(hub->levelUpRoot, "Label_1218"), CONFIG::msgText(10));
    EXPECT_FLOAT_EQ(percent(hub->levelUpRoot, "LoadingBar_1208"), 100.f);
    EXPECT_FLOAT_EQ(percent(hub->levelUpRoot, "LoadingBar_1210"), 100.f);
    EXPECT_EQ(text(hub->levelUpRoot, "Label_1214"), "255");
    ASSERT_TRUE(press("Panel_1219"));
    EXPECT_EQ(dialogText(hub), CONFIG::msgText(10));
    EXPECT_TRUE(pressable("Panel_806"));  // the two-button form
    EXPECT_EQ(pkBlob->role2Level, 30u);
    EXPECT_EQ(pkBlob->coins, 100000u);
}

TEST_F(MainUIPanelsTest, TheGuideLeadsToLevelThreeThenToTheCloseButtonAndUnlocksTheHub) {
    afterFirstWin(false);
    pkBlob->role1Level = 2;
    // Five coins more than the step from 2 to 3 costs, so the guided press succeeds.
    pkBlob->coins = cost(2) + 5;
    MainUI* hub = openHub(CREATE_LEVEL_UP_GUIDE);
    EXPECT_TRUE(pressable("Panel_57"));
    EXPECT_FALSE(pressable("Panel_65"));
    EXPECT_FALSE(pressable("Panel_buy"));     // the shop waits for the guide too
    EXPECT_FALSE(pressable("ImageView_45"));  // and the "+", whose dialog the tip would hide
    ASSERT_TRUE(press("Panel_57"));
    EXPECT_FALSE(pressable("Panel_1231"));  // no way out but up
    ASSERT_NE(hub->getChildByTag(CocoUtil::TAG_MASK), nullptr);

    ASSERT_TRUE(press("Panel_1219"));
    EXPECT_EQ(pkBlob->role1Level, 3u);
    EXPECT_TRUE(pkBlob->hasFlag(PK_BLOB::levelUpTeachDone));
    // With level 3 reached, the level-up button is locked and the close button released, which
    // leaves the player one way on.
    EXPECT_FALSE(pressable("Panel_1219"));
    EXPECT_TRUE(pressable("Panel_1231"));
    auto* arrow = hub->getChildByTag(CocoUtil::TAG_ARROW);
    ASSERT_NE(arrow, nullptr);
    EXPECT_FLOAT_EQ(arrow->getScaleY(), -1.f);  // flipped, pointing up at the close button
    // These hub buttons are already unlocked while the panel is still open. The mask is a separate
    // matter and has to be gone once the close button is pressed.
    for (const char* name : {"ImageView_45", "Panel_65", "ImageView_73", "ImageView_5950",
                             "ImageView_4180", "ImageView_4183", "ImageView_4184", "Panel_buy"})
        EXPECT_TRUE(pressable(name)) << name;
    ASSERT_TRUE(press("Panel_1231"));
    EXPECT_EQ(hub->getChildByTag(CocoUtil::TAG_MASK), nullptr);
    // All flags are wiped first, so the guide's flag can come back only from the file.
    pkBlob->flags = 0;
    CONFIG::loadPkBlob();
    EXPECT_TRUE(pkBlob->hasFlag(PK_BLOB::levelUpTeachDone));
}

TEST_F(MainUIPanelsTest, TooFewCoinsDuringTheGuideGiveItUpUntilNextTime) {
    afterFirstWin(false);
    pkBlob->role1Level = 1;
    // One coin short is the nearest miss. The guide must then let go completely: the mask
    // disappears and the close and sail buttons work, or the player would be stuck. Its flag stays
    // clear, so the guide is not counted as done.
    pkBlob->coins = cost(1) - 1;
    MainUI* hub = openHub(CREATE_LEVEL_UP_GUIDE);
    ASSERT_TRUE(press("Panel_57"));
    ASSERT_TRUE(press("Panel_1219"));
    EXPECT_EQ(pkBlob->role1Level, 1u);
    EXPECT_EQ(pkBlob->coins, cost(1) - 1);
    EXPECT_FALSE(pkBlob->hasFlag(PK_BLOB::levelUpTeachDone));
    EXPECT_EQ(hub->getChildByTag(CocoUtil::TAG_MASK), nullptr);
    EXPECT_TRUE(pressable("Panel_1231"));
    EXPECT_TRUE(pressable("Panel_65"));
}

TEST_F(MainUIPanelsTest, PackCellsRunFourToARowAndABuyTurnsTheCountBlue) {
    afterFirstWin(true);
    pkBlob->coins = 10000;
    MainUI* hub = openHub();
    const auto& ids = CONFIG::getMainShop();
    // Five items are the fewest that fill a row of four and begin a second, which the position
    // check below needs.
    ASSERT_GE(ids.size(), 5u);
    // Cells are tagged with their item id, so a cell is looked up by id and not by its index in
    // the shop list.
    auto* first = dynamic_cast<eng::ui::Widget*>(hub->packRoot->getChildByTag(ids[0]));
    ASSERT_NE(first, nullptr);
    const eng::Size cell = first->getContentSize();
    for (size_t i = 0; i < ids.size(); ++i) {
        auto* c = dynamic_cast<eng::ui::Widget*>(hub->packRoot->getChildByTag(ids[i]));
        ASSERT_NE(c, nullptr) << ids[i];
        // The remainder gives the column and the integer division the row. Cell 5 is in column 1,
        // row 1: x is one cell width plus 136, and y is 400 minus one cell height minus 87. Rows
        // go down as y falls.
        EXPECT_EQ(c->getPosition(), eng::Vec2(float(i % 4) * cell.width + 136.f,
                                              400.f - (float(i / 4) * cell.height + 87.f)))
            << "cell " << i;
    }
    ASSERT_TRUE(press("ImageView_4180"));
    EXPECT_FALSE(pressable("ImageView_5419"));  // the item window waits for a purchase
    auto* count = MenuWidgets::find<eng::ui::TextAtlas>(first, "LabelAtlas_5397");
    EXPECT_EQ(count->getCharMapFile(), "ui/numeric_R.png");
    EXPECT_EQ(count->getString(), "0");
    const unsigned price = CONFIG::getItemCfg(ids[0])->coinValue;
    // Tap the first cell.
    auto& events = eng::Director::getInstance().getEventDispatcher();
    // The cells contain children with the same names, so the tap picks its cell by place. Press
    // and release share one touch id and one point to count as a click.
    const eng::Vec2 at = eng::ui::widgetCentre(*first);
    events.dispatchTouchBegan(0, at);
    events.dispatchTouchEnded(0, at);
    frame();
    EXPECT_EQ(pkBlob->getItemNums(ids[0]), 1u);
    EXPECT_EQ(pkBlob->coins, 10000u - price);
    EXPECT_EQ(count->getCharMapFile(), "ui/numeric_B.png");
    EXPECT_EQ(count->getString(), "1");
    EXPECT_EQ(MenuWidgets::find<eng::ui::TextAtlas>(hub->packRoot, "LabelAtlas_5401")->getString(),
              std::to_string(pkBlob->coins));
    ASSERT_TRUE(press("ImageView_5419"));  // one more from the item window
    EXPECT_EQ(count->getString(), "2");
    // At the cap one more charges nothing, and the hub says why.
    pkBlob->addItem(ids[0], PK_BLOB::kMaxItemCount);
    // Two were held before the full cap was added, so there is no room left. The balance is noted
    // here to show that the refused purchase costs nothing.
    const uint32_t coins = pkBlob->coins;
    ASSERT_TRUE(press("ImageView_5419"));
    EXPECT_EQ(pkBlob->coins, coins);
    EXPECT_EQ(dialogText(hub), GameCtrl::fullText(ids[0]));
    // Vitality is not kept in the pack: no count on its cell.
    auto* vit = dynamic_cast<eng::ui::Widget*>(hub->packRoot->getChildByTag(5));
    ASSERT_NE(vit, nullptr);
    EXPECT_FALSE(find(vit, "LabelAtlas_5397")->isVisible());
}

TEST_F(MainUIPanelsTest, TaskPanelShowsProgressCappedAndThePrizeItsCount) {
    // percent is progress over the task's target, held at 100: 25 of 50 gives 50, 30 of 120 gives
    // 25, and 80 of 50 gives 100 instead of 160. A single prize shows its bare name; two add " X
    // 2".
    struct Case {
        uint16_t task;
        uint32_t progress;
        float percent;
        const char* prize;
    };
    // Task 12: 50 jumps for one coin pouch; task 13: 120 jumps for two bubble shields.
    const Case cases[] = {{12, 25, 50.f, "Coin Pouch"},
                          {12, 80, 100.f, "Coin Pouch"},
                          {13, 30, 25.f, "Bubble Shield X 2"}};
    afterFirstWin(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.task);
        pkBlob->taskId = c.task;
        pkBlob->taskProgress = c.progress;
        // The hub is opened again after the record changes, so the panel is filled from this
        // case's task and not the previous one.
        MainUI* hub = openHub();
        ASSERT_TRUE(press("ImageView_5950"));
        EXPECT_FLOAT_EQ(percent(hub->taskRoot, "LoadingBar_5965"), c.percent);
        EXPECT_EQ(text(hub->taskRoot, "Label_5972"), c.prize);
        EXPECT_EQ(text(hub->taskRoot, "Label_5971"), CONFIG::getCurTaskDesc());
    }
}

TEST_F(MainUIPanelsTest, TheThirdPrizeOfTheDayIsTheLast) {
    afterFirstWin(true);
    pkBlob->taskId = 12;
    // Task 12 needs 50 jumps, so its prize is due. With two already taken today, the claim below
    // is the third.
    pkBlob->taskProgress = 50;
    pkBlob->taskPrizesToday = 2;
    MainUI* hub = openHub();
    EXPECT_TRUE(find(hub->mainRoot, "ImageView_6678")->isVisible());  // a prize waits
    const uint32_t before = pkBlob->coins;
    ASSERT_TRUE(press("ImageView_5950"));
    ASSERT_TRUE(press("ImageView_5968"));
    EXPECT_EQ(pkBlob->taskPrizesToday, 3);
    EXPECT_EQ(pkBlob->taskId, 12);  // no new task after the third
    EXPECT_GT(pkBlob->coins, before);
    EXPECT_FALSE(find(hub->mainRoot, "ImageView_6678")->isVisible());
    EXPECT_FALSE(pressable("ImageView_5968"));  // the panel closed
    ASSERT_TRUE(press("ImageView_5950"));
    // taskId is still 12, yet the panel must not show that task again: both labels switch to
    // messages and the bar drops to 0.
    EXPECT_EQ(text(hub->taskRoot, "Label_5971"), CONFIG::msgText(44));
    EXPECT_EQ(text(hub->taskRoot, "Label_5972"), CONFIG::msgText(43));
    EXPECT_FLOAT_EQ(percent(hub->taskRoot, "LoadingBar_5965"), 0.f);
    // A claim with nothing due grants nothing and just closes.
    ASSERT_TRUE(press("ImageView_5968"));
    EXPECT_EQ(pkBlob->taskPrizesToday, 3);
}

}  // namespace
