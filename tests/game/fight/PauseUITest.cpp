/*
 * Opens the pause, revival, result, gift and skill screens over a running fight and checks what
 * they leave in the fight, the player's blob and the scene stack. The fixture's open() starts a
 * fight where needed, pauses the controller in a given mode and steps frames until the screen's
 * scene is the running one; a test then presses widgets by name, steps on and reads the state
 * back. Fight, blob and Director are shared by the cases of a test, so a loop sets up again what
 * its next case relies on.
 */
#include "FightTestEnv.h"
#include "base/CocoUtilScreen.h"
#include "config/PkBlobFile.h"
#include "core/EventDispatcher.h"
#include "fight/GiftWidgets.h"
#include "fight/MenuScreens.h"
#include "fight/PauseUI.h"
#include "fight/PauseWidgets.h"
#include "fight/ResultRules.h"
#include "fight/ResultWidgets.h"
#include "nodes/ProgressTimer.h"
#include "ui/FocusNavigator.h"
#include "ui/Text.h"
#include "ui/TextAtlas.h"
#include "ui/Widget.h"

namespace {

// Waits here are counted in frames, with 60 taken as one second, so a test does not depend on
// clock time.
class PauseUITest : public FightTest {
  protected:
    void SetUp() override {
        FightTest::SetUp();
        pkBlob->initBlob(false);
    }

    // Opens the screen of `mode` over a running fight of `stage` and waits for it to show.
    PauseUI* open(int mode, unsigned stage = 1) {
        // A fight under way is kept only if it is running, has the same stage and its scene is on
        // top. The win test needs this: it starts stage 3, writes its figures into the layer and
        // then calls open(PAUSE_WIN, 3), which must not replace that layer with a fresh one.
        if (!ctrl->running || ctrl->stageId != stage || runningScene() != "GameCtrl")
            startFight(stage);
        ctrl->pause(mode);
        return shown();
    }
    PauseUI* shown() {
        // Gives up after 300 frames, five seconds at 60 a second, and then returns null, so check
        // the result before using it.
        for (int i = 0; i < 300; ++i) {
            frame();
            PauseUI* ui = ctrl->getPauseUI();
            // A screen held by the controller need not be on show yet, so its parent must also be
            // the running scene before it is handed out.
            if (ui && eng::Director::getInstance().getRunningScene() == ui->getParent()) return ui;
        }
        return nullptr;
    }
    void runFor(float seconds) {
        // The cast drops a part of a frame and the extra frame makes up for it: 0.1 seconds come
        // to 6 frames, and 7 are run.
        for (int i = 0; i < int(seconds * 60.f) + 1; ++i) frame();
    }
    static std::string runningScene() {
        // With no running scene the name is empty, which differs from "GameCtrl", so open() starts
        // a new fight after a Director reset.
        eng::Scene* s = eng::Director::getInstance().getRunningScene();
        return s ? s->getName() : "";
    }
    static std::string textOf(PauseUI* ui, const char* name) {
        auto* text = dynamic_cast<eng::ui::Text*>(ui->findWidget(name));
        // A missing widget, or one of another type, reads as "?", so the comparison fails with a
        // message instead of going through a null pointer.
        return text ? text->getString() : "?";
    }
    static std::string digits(PauseUI* ui, const char* name) {
        // The rolling figures are TextAtlas widgets, for which the cast in textOf would give null;
        // hence a helper of their own.
        auto* atlas = dynamic_cast<eng::ui::TextAtlas*>(ui->findWidget(name));
        return atlas ? atlas->getString() : "?";
    }
};

// One step of the countdown lasts cfg->countdown. The test looks after two steps, when the menu
// must still hold the fight frozen, and again just past the third.
TEST_F(PauseUITest, PauseMenuCountsDownFromThreeThenTheFightRunsOn) {
    PauseUI* ui = open(PAUSE_MENU);
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(ui->pauseRoot, nullptr);
    EXPECT_EQ(ui->getChildByTag(PauseUI::TAG_COUNTDOWN_DIGIT), nullptr);
    // press() reports whether the widget took the tap, so this also proves that the button was
    // enabled.
    ASSERT_TRUE(ui->press(PauseWidgets::kResume));
    EXPECT_FALSE(ui->pauseRoot->isVisible());
    ASSERT_NE(ui->getChildByTag(PauseUI::TAG_COUNTDOWN_DIAL), nullptr);
    EXPECT_NE(ui->getChildByTag(PauseUI::TAG_COUNTDOWN_DIGIT), nullptr);
    // Still up after two steps, gone after the third.
    runFor(cfg->countdown * 2.f);
    EXPECT_EQ(ctrl->getPauseMode(), PAUSE_MENU);
    EXPECT_TRUE(ctrl->frozen);
    runFor(cfg->countdown + 0.1f);
    EXPECT_EQ(ctrl->getPauseMode(), PAUSE_NONE);
    EXPECT_FALSE(ctrl->frozen);
    EXPECT_EQ(runningScene(), "GameCtrl");
}

TEST_F(PauseUITest, PauseMenuQuitsToTheStageMap) {
    PauseUI* ui = open(PAUSE_MENU);
    ASSERT_TRUE(ui->press(PauseWidgets::kLeave));
    // The wait covers the scene change, whose length comes from the configuration, with 0.2
    // seconds to spare.
    runFor(cfg->scene_jiesuan_2_main_time + 0.2f);
    EXPECT_EQ(runningScene(), "DungeonSelectUI");
    // A count of one shows that neither the fight nor the pause screen is left lying under the
    // map.
    EXPECT_EQ(eng::Director::getInstance().getSceneCount(), 1u);
}

// Each case gives the player some revival items (id 9), then taps revive, taps give up or lets the
// countdown run out. With an item in stock the countdown's end revives, without one it loses, and
// giving up loses at once but keeps the items.
TEST_F(PauseUITest, RevivalWithAndWithoutTheRevivalItem) {
    struct Case {
        const char* name;
        uint16_t items;
        bool tapRevive, tapGiveUp;
        bool revived;
        const char* says;
    };
    const Case cases[] = {
        {"no item: revive takes no tap and the countdown loses", 0, true, false, false,
         "You have no Spare Heart. The shop sells one for 800 coins."},
        {"no item, left alone", 0, false, false, false, nullptr},
        {"item, revive tapped", 2, true, false, true, "Use a Spare Heart to sail on? You have 2."},
        {"item, the countdown's end revives", 2, false, false, true, nullptr},
        {"item, given up", 2, false, true, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pkBlob->initBlob(false);
        if (c.items) pkBlob->addItem(9, c.items);
        PauseUI* ui = open(PAUSE_REVIVE);
        ASSERT_NE(ui, nullptr);
        // The flag must be clear when the board opens, even though an earlier case may have been
        // granted a revival.
        EXPECT_FALSE(ctrl->reviveGranted);
        eng::ui::Widget* revive = ui->findWidget(PauseWidgets::kRevive);
        ASSERT_NE(revive, nullptr);
        EXPECT_EQ(revive->isGrey(), c.items == 0);
        if (c.says) {
            EXPECT_EQ(textOf(ui, PauseWidgets::kQuestion), c.says);
        }
        if (c.tapRevive) {
            // Without an item the tap is refused and the board stays visible; with one it is taken
            // and the board is hidden at once.
            EXPECT_EQ(ui->press(PauseWidgets::kRevive), c.items > 0);
            EXPECT_EQ(ui->reviveRoot->isVisible(), c.items == 0) << "the board stays to say why";
        }
        if (c.tapGiveUp) {
            ASSERT_TRUE(ui->press(PauseWidgets::kGiveUp));
        }
        // A tap that was taken needs a few frames, an untouched board three full countdown steps.
        // The refused tap of the first case also takes the short wait, and the loop below then
        // sits out its countdown, for up to 300 frames.
        runFor(c.tapRevive || c.tapGiveUp ? 0.1f : 3.f * cfg->countdown + 0.1f);
        for (int i = 0; i < 300 && ctrl->getPauseMode() == PAUSE_REVIVE; ++i) frame();
        EXPECT_EQ(ctrl->getPauseMode(), c.revived ? PAUSE_NONE : PAUSE_LOSE);
        EXPECT_EQ(ctrl->reviveGranted, c.revived ? 1 : 0);
        // A revival costs one item, so 2 become 1. The unsigned 1u keeps the result unsigned, as a
        // comparison of counts needs.
        EXPECT_EQ(pkBlob->getItemNums(9), c.revived ? c.items - 1u : c.items);
        if (c.revived) {
            EXPECT_EQ(ctrl->reviveCount, 1u);
            EXPECT_FALSE(ctrl->frozen);
        }
        // Clearing the scenes makes the next open() begin a new fight instead of going on with one
        // that was revived or lost.
        eng::Director::getInstance().reset();
    }
}

// The payment, the stage progress and the flags are settled when the screen opens; what takes
// three seconds is the roll of the displayed figures. They are therefore checked before any
// further frame is run.
TEST_F(PauseUITest, WinResultRollsTheFiguresPaysTheCoinsAndRanks) {
    startFight(3);
    layer->coinCountA = 12;
    layer->coinCountB = 7;
    layer->fruitCount = 1;
    layer->killCount = 4;
    layer->damageTaken = 0;
    pkBlob->coins = 1000;
    // Winning stage 3 with progress at 3 moves the progress on to 4.
    pkBlob->adventureProgress = 3;
    PauseUI* ui = open(PAUSE_WIN, 3);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->scoreRun, 2000u);
    EXPECT_EQ(ui->scoreKills, 400u);
    EXPECT_EQ(ui->scoreDamage, 0u);
    EXPECT_EQ(ui->coinsEarned, 1207u);
    // The 1000 coins held before and the 1207 earned give 2207.
    EXPECT_EQ(uint32_t(pkBlob->coins), 2207u);
    EXPECT_EQ(pkBlob->adventureProgress, 4);
    EXPECT_TRUE(pkBlob->hasFlag(PK_BLOB::mapRevealPending));
    EXPECT_TRUE(pkBlob->hasFlag(PK_BLOB::teachDone));
    EXPECT_TRUE(pkBlob->hasFlag(PK_BLOB::firstWinDone));
    EXPECT_FALSE(ui->findWidget(ResultWidgets::kLossPicture)->isVisible());
    // Saved with the payment.
    ASSERT_EQ(CONFIG::loadPkBlob(), 0);
    // The blob has just been read back from the file, so this figure shows what was stored and not
    // what was left in memory.
    EXPECT_EQ(uint32_t(pkBlob->coins), 2207u);

    // Half way the figures show half, right-aligned in eight places.
    while (ui->scrollTime < 1.5f) frame();
    // The expected figure is worked out from the time really reached, since the last frame can
    // pass 1.5 by a little. At exactly 1.5 it would be 2000 * 1.5 / 3 = 1000, and the cast drops
    // the fraction.
    const uint32_t half = static_cast<uint32_t>(2000 * ui->scrollTime / 3.f);
    char expected[16];
    std::snprintf(expected, sizeof expected, "%8u", half);
    EXPECT_EQ(digits(ui, ResultWidgets::kRunScore), expected);
    EXPECT_EQ(ui->getRankLetter(), "");
    // Together with the 1.5 seconds already rolled this makes 3.2, past the end of the roll. The
    // rank letter, empty until now, is then shown.
    runFor(1.7f);
    EXPECT_EQ(digits(ui, ResultWidgets::kRunScore), "    2000");
    EXPECT_EQ(digits(ui, ResultWidgets::kCoinsEarned), "    1207");
    EXPECT_EQ(ui->getRankLetter(), "S");  // no damage
}

// The two flags decide what a loss shows. A player without a win gets no hint, one with a win but
// without the guide gets the mask, and one who has seen the guide gets the hint without it.
TEST_F(PauseUITest, LossResultShowsTheLevelUpHintOrItsGuide) {
    struct Case {
        const char* name;
        bool teachDone, levelUpTeachDone;
        bool mask, nextTouchable;
    };
    const Case cases[] = {
        {"first loss in training: neither", false, false, false, true},
        {"after a win: the level-up guide", true, false, true, false},
        {"guide seen: a tip only", true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pkBlob->initBlob(false);
        pkBlob->setFlag(PK_BLOB::teachDone, c.teachDone);
        pkBlob->setFlag(PK_BLOB::levelUpTeachDone, c.levelUpTeachDone);
        PauseUI* ui = open(PAUSE_LOSE);
        ASSERT_NE(ui, nullptr);
        EXPECT_TRUE(ui->findWidget(ResultWidgets::kLossPicture)->isVisible());
        // In these cases the mask and the Next button exclude each other: with the mask up, Next
        // takes no touch, which keeps the player on the guide.
        EXPECT_EQ(ui->getChildByTag(39612) != nullptr, c.mask);
        // This child depends on teachDone alone, so it is there with the mask and without it.
        EXPECT_EQ(ui->getChildByTag(4660) != nullptr, c.teachDone);
        EXPECT_EQ(ui->findWidget(ResultWidgets::kNext)->isTouchEnabled(), c.nextTouchable);
        EXPECT_EQ(pkBlob->hasFlag(PK_BLOB::firstWinDone), false);
        eng::Director::getInstance().reset();
    }
}

TEST_F(PauseUITest, ResultCoinsStopAtTheLargestCountInsteadOfWrapping) {
    // The true sum is 4294968000, which is more than 32 bits hold; wrapped, it would leave the
    // player with 704 coins.
    EXPECT_EQ(ResultRules::payIn(4294967000u, 1000u), 4294967295u);
    // A total above 100000000 passes unchanged here, whereas the coin gift during a run stops at
    // that number.
    EXPECT_EQ(ResultRules::payIn(100000000u, 5u), 100000005u);  // no gift cap here
}

TEST_F(PauseUITest, RankLetters) {
    DUNGEON_CFG stage;
    stage.coinDiv = 10.f;
    stage.killDiv = 2.f;
    stage.rankRef = 12.f;
    struct Case {
        const char* name;
        RUN_FIGURES run;
        bool won;
        const char* letter;
    };
    const Case cases[] = {
        {"nothing at all", {}, true, "B"},
        {"a coin and no damage", {1, 0, 0, 0, 0}, true, "S"},
        {"a kill and no damage", {0, 0, 0, 1, 0}, true, "S"},
        {"r = 0.8", {30, 0, 0, 0, 5}, true, "B"},  // 12 / 5 / 3
        {"r = 1.0", {30, 0, 0, 0, 4}, true, "A"},  // 12 / 4 / 3
        {"r above 1", {30, 0, 0, 0, 3}, true, "S"},
        {"damage alone", {0, 0, 0, 0, 10}, true, "B"},
        // A lost run shows no letter above B, a fall at the first gap without a scratch too.
        {"lost unhurt", {5, 0, 0, 0, 0}, false, "B"},
        {"lost with r above 1", {30, 0, 0, 2, 3}, false, "B"},
        {"lost knocked out", {30, 0, 0, 0, 100}, false, "B"},
        {"lost with nothing", {}, false, "B"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(ResultRules::rankLetter(c.run, &stage, c.won), c.letter) << c.name;
    // A stage without a configuration must still give a letter.
    EXPECT_STREQ(ResultRules::rankLetter({}, nullptr, true), "B");
}

// Next costs one vitality and starts a fight, the following stage after a win and the same one
// after a loss. With no vitality it leads to the map and the controller keeps its stage.
TEST_F(PauseUITest, NextStageSpendsVitalityOrLeadsToTheMap) {
    struct Case {
        const char* name;
        unsigned stage;
        bool won;
        uint16_t vitality;
        const char* scene;
        unsigned nextStage;
    };
    const Case cases[] = {
        {"loss, vitality: the same stage", 3, false, 2, "GameCtrl", 3},
        {"win, vitality: the next stage", 3, true, 2, "GameCtrl", 4},
        {"stage 10 won: again", 10, true, 1, "GameCtrl", 10},
        {"loss without vitality: the map", 3, false, 0, "DungeonSelectUI", 3},
        {"win without vitality: the map", 3, true, 0, "DungeonSelectUI", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pkBlob->initBlob(false);
        pkBlob->setFlag(PK_BLOB::teachDone, true);
        // With the guide still unseen, a loss would open with Next locked, and the press below
        // would be refused.
        pkBlob->setFlag(PK_BLOB::levelUpTeachDone, true);
        pkBlob->vitality = c.vitality;
        PauseUI* ui = open(c.won ? PAUSE_WIN : PAUSE_LOSE, c.stage);
        ASSERT_NE(ui, nullptr);
        ASSERT_TRUE(ui->press(ResultWidgets::kNext));
        runFor(cfg->scene_jiesuan_2_main_time + 0.2f);
        EXPECT_EQ(runningScene(), c.scene);
        EXPECT_EQ(eng::Director::getInstance().getSceneCount(), 1u);
        EXPECT_EQ(ctrl->stageId, c.nextStage);
        // One point is spent, 2 becoming 1. Zero has to stay zero, since an unsigned count taken
        // below it would wrap to a huge one.
        EXPECT_EQ(pkBlob->vitality, c.vitality ? c.vitality - 1 : 0);
        eng::Director::getInstance().reset();
    }
    // Stage 9 leads on to 10, the last step up, as the case of stage 10 above stays where it is.
    // The training stage 0 leads to stage 1.
    EXPECT_EQ(ResultRules::nextStage(9, true), 10u);
    EXPECT_EQ(ResultRules::nextStage(0, true), 1u);
}

// After a loss the level-up hint (with or without its guide's mask) leaves the figures, their
// captions and the coins readable, wherever its arrow bobs.
TEST_F(PauseUITest, TheLostRunsHintCardLeavesTheFiguresClear) {
    for (bool guideSeen : {true, false}) {
        SCOPED_TRACE(guideSeen ? "hint" : "level-up guide");
        pkBlob->setFlag(PK_BLOB::teachDone, true);
        pkBlob->setFlag(PK_BLOB::levelUpTeachDone, guideSeen);
        PauseUI* ui = open(PAUSE_LOSE);
        ASSERT_NE(ui, nullptr);
        std::vector<eng::Rect> hints;
        for (int tag : {CocoUtil::TAG_TIP, CocoUtil::TAG_ARROW})
            if (eng::Node* n = ui->getChildByTag(tag)) {
                eng::Rect box = n->getBoundingBox();
                // The box keeps its upper limit and reaches 30 further down: one from y 100 to 150
                // is tested as 70 to 150.
                box.size.height += 30.f;  // the arrow bobs up and down
                box.origin.y -= 30.f;
                hints.push_back(box);
            }
        // The count is asserted first because the overlap checks below would pass without testing
        // anything if no hint were found. The guide brings a second box, the hint alone has one.
        ASSERT_EQ(hints.size(), guideSeen ? 1u : 2u);
        for (const char* figure :
             {ResultWidgets::kRunScore, ResultWidgets::kKillScore, ResultWidgets::kDamageScore,
              ResultWidgets::kCoinsEarned, ResultWidgets::kRunCaption, ResultWidgets::kKillCaption,
              ResultWidgets::kDamageCaption, "ImageView_coin"}) {
            const eng::Rect box = eng::worldBox(*ui->findWidget(figure));
            for (const eng::Rect& hint : hints) EXPECT_FALSE(hint.intersectsRect(box)) << figure;
        }
        eng::Director::getInstance().reset();
    }
}

TEST_F(PauseUITest, ResultButtonsToTheMainScreen) {
    std::vector<CREATE_TYPE> opened;
    // The main screen is replaced by an empty scene and a record of the type asked for. The
    // scene's name is what runningScene() is compared with later.
    menuScreens().mainUI = [&opened](CREATE_TYPE type) {
        opened.push_back(type);
        auto scene = eng::Scene::create();
        scene->setName("MainUI");
        return scene;
    };
    // The back key leads home as Home does.
    const std::pair<const char*, bool> presses[] = {{ResultWidgets::kLevelUp, false},
                                                    {ResultWidgets::kLevelUp, true},
                                                    {ResultWidgets::kHome, true},
                                                    {"back", true}};
    for (auto [button, guideSeen] : presses) {
        pkBlob->setFlag(PK_BLOB::levelUpTeachDone, guideSeen);
        PauseUI* ui = open(PAUSE_WIN);
        // A second press does nothing more.
        if (std::string(button) == "back") {
            for (int i = 0; i < 2; ++i)
                eng::Director::getInstance().getEventDispatcher().dispatchKeyPressed(
                    eng::KeyCode::Escape);
        } else {
            ASSERT_TRUE(ui->press(button));
            // The result is ignored on purpose: what counts is that this press adds no entry to
            // the list compared at the end.
            ui->press(ResultWidgets::kHome);
        }
        runFor(cfg->scene_jiesuan_2_main_time + 0.2f);
        EXPECT_EQ(runningScene(), "MainUI");
        eng::Director::getInstance().reset();
    }
    // The function holds a reference to the local list, so it must be removed before the test
    // returns.
    menuScreens().mainUI = nullptr;
    // Four presses leave four entries. Level-up asks for the guide while that is unseen and for
    // the plain screen afterwards; Home and the back key both ask for the normal one.
    EXPECT_EQ(opened, (std::vector<CREATE_TYPE>{CREATE_LEVEL_UP_GUIDE, CREATE_LEVEL_UP,
                                                CREATE_NORMAL, CREATE_NORMAL}));
}

// The first take raises the vitality from 1 to 6. The dialog is then opened twice more on the same
// blob, closed once and taken once, and the value must stay at 6. Reading the file back in between
// makes the later rounds work on the saved state.
TEST_F(PauseUITest, TutorialGiftsAreGrantedOnceOverTheWholeHistory) {
    for (int mode : {PAUSE_TEACH_GIFT_1, PAUSE_TEACH_GIFT_2}) {
        SCOPED_TRACE(mode);
        pkBlob->initBlob(false);
        pkBlob->vitality = 1;
        for (const char* button : {GiftWidgets::kTake, GiftWidgets::kClose, GiftWidgets::kTake}) {
            PauseUI* ui = open(mode, 0);
            ASSERT_NE(ui, nullptr);
            ASSERT_TRUE(ui->press(button));
            frame();
            EXPECT_EQ(ctrl->getPauseMode(), PAUSE_NONE);
            EXPECT_FALSE(ctrl->frozen);
            EXPECT_EQ(pkBlob->vitality, 6) << button;
            // The gift and its mark reach the file together: a restart gives nothing more.
            ASSERT_EQ(CONFIG::loadPkBlob(), 0);
            EXPECT_EQ(pkBlob->vitality, 6);
        }
        EXPECT_TRUE(pkBlob->hasGift(mode == PAUSE_TEACH_GIFT_1 ? PK_BLOB::vitGift1Taken
                                                               : PK_BLOB::vitGift2Taken));
    }
}

// The coin gift adds 100, so 50 become 150, but 99999950 stop at 100000000 instead of reaching
// 100000050. Closing the dialog leaves the coins, the vitality and the items as they were.
TEST_F(PauseUITest, InRunGiftsAcceptedOrDeclined) {
    struct Case {
        int mode;
        const char* button;
        uint32_t coins, coinsAfter;
        uint16_t vitAfter;
        uint32_t rushAfter;
    };
    const Case cases[] = {
        {PAUSE_GIFT_VIT, GiftWidgets::kTake, 0, 0, 2, 0},
        {PAUSE_GIFT_COIN, GiftWidgets::kTake, 50, 150, 1, 0},
        {PAUSE_GIFT_COIN, GiftWidgets::kTake, 99999950, 100000000, 1, 0},
        {PAUSE_GIFT_ITEM, GiftWidgets::kTake, 0, 0, 1, 1},
        {PAUSE_GIFT_COIN, GiftWidgets::kClose, 50, 50, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + c.button + std::to_string(c.coins));
        pkBlob->initBlob(false);
        pkBlob->coins = c.coins;
        PauseUI* ui = open(c.mode);
        ASSERT_NE(ui, nullptr);
        // The distance of the mode from PAUSE_GIFT_VIT is the index of its picture, so the order
        // of kRunPictures has to match the values of the modes.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(ui->findWidget(GiftWidgets::kRunPictures[i])->isVisible(),
                      c.mode - PAUSE_GIFT_VIT == i);
        ASSERT_TRUE(ui->press(c.button));
        frame();
        EXPECT_FALSE(ctrl->frozen);
        EXPECT_EQ(uint32_t(pkBlob->coins), c.coinsAfter);
        EXPECT_EQ(pkBlob->vitality, c.vitAfter);
        EXPECT_EQ(pkBlob->getItemNums(3), c.rushAfter);
    }
}

TEST_F(PauseUITest, SkillCutInPlaysThroughAndHandsTheShotToTheRun) {
    startFight(1);
    runTo(cfg->role_offset_x + 10.f);
    PauseUI* ui = open(PAUSE_SKILL);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->getOpacity(), 125);
    // Nothing is pressed: the cut-in has to end by itself within 600 frames and let the fight go
    // on.
    for (int i = 0; i < 600 && ctrl->getPauseMode() == PAUSE_SKILL; ++i) frame();
    EXPECT_EQ(ctrl->getPauseMode(), PAUSE_NONE);
    EXPECT_FALSE(ctrl->frozen);
}

// An unknown mode must be turned down before the fight is frozen, as there would be no screen to
// release it again.
TEST_F(PauseUITest, UnknownModeOpensNothing) {
    startFight(1);
    ctrl->pause(5);
    EXPECT_FALSE(ctrl->frozen);
    EXPECT_EQ(PauseUI::create(42, nullptr), nullptr);
}

}  // namespace
