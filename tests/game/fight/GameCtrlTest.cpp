/*
 * Plays whole fights through GameCtrl, frame by frame: loading, commands, camera, deaths, gifts,
 * stage end and boss alert. Most tests start a fight, run the hero past the camera offset, then
 * place it where one rule should apply and read the pause mode. A screen that a frame asks for is
 * on top only after another frame, so tests run one before they look for it. The last tests call
 * buying, task prizes and the back key directly, without a running fight.
 */
#include "FightTestEnv.h"
#include "anim/Armature.h"
#include "config/MsgTable.h"
#include "config/PkBlobFile.h"
#include "config/Tasks.h"
#include "core/EventDispatcher.h"
#include "fight/GiftWidgets.h"
#include "fight/PauseUI.h"
#include "fight/PauseWidgets.h"
#include "nodes/ColorLayer.h"
#include "nodes/Sprite.h"
#include "ui/Widget.h"

namespace {

using GameCtrlTest = FightTest;

// Gives null when no scene runs or the one on top holds no pause screen.
PauseUI* pauseUiOnTop() {
    eng::Scene* top = eng::Director::getInstance().getRunningScene();
    return top ? top->getChildByTag<PauseUI>(GameCtrl::TAG_PAUSE_UI) : nullptr;
}

TEST_F(GameCtrlTest, LoadingTicksBehindTheCoverThenTheReadyGoStartsTheRun) {
    auto scene = ctrl->createFightScene(1);
    eng::Director::getInstance().runWithScene(scene);
    EXPECT_EQ(scene->getName(), "GameCtrl");
    EXPECT_EQ(ctrl->bgLayer->getLocalZOrder(), 0);
    EXPECT_EQ(ctrl->midLayer->getLocalZOrder(), 1);
    ASSERT_EQ(scene->getChildByTag(GameCtrl::TAG_HUD), ctrl->hud);
    EXPECT_EQ(ctrl->hud->getLocalZOrder(), 3);
    ASSERT_NE(ctrl->coverLayer, nullptr);
    EXPECT_EQ(ctrl->coverLayer->getLocalZOrder(), 10000);

    int frames = 0;
    // The frame limit keeps a loading that never ends from hanging the test; the count check after
    // the loop then fails.
    while (!ctrl->gameLayer && frames < kMaxLoadingFrames) {
        frame();
        ++frames;
    }
    // Four lines a second apart, the first at once: the layer comes about three seconds in.
    EXPECT_NEAR(frames, 3 * 60, 6);
    EXPECT_EQ(ctrl->coverLineCount, 4u);
    ASSERT_NE(ctrl->coverLayer, nullptr);  // the layer gets a frame of its own
    EXPECT_EQ(scene->getChildByTag(GameCtrl::TAG_GAME_LAYER), ctrl->gameLayer);
    EXPECT_EQ(ctrl->gameLayer->getLocalZOrder(), 2);

    frame();
    EXPECT_EQ(ctrl->coverLayer, nullptr);
    EXPECT_TRUE(ctrl->readyGoStarted);
    EXPECT_FALSE(ctrl->running);
    int readyFrames = 0;
    // The ready-go gets the same frame limit, and running is checked again after the loop.
    while (!ctrl->running && readyFrames < kMaxLoadingFrames) {
        frame();
        ++readyFrames;
    }
    EXPECT_TRUE(ctrl->running);
    EXPECT_GT(readyFrames, 30) << "the ready-go must be seen before the run starts";
}

TEST_F(GameCtrlTest, CommandsWaitForTheRunThenReachTheGameLayer) {
    eng::Director::getInstance().runWithScene(ctrl->createFightScene(1));
    frame();
    // One frame in, loading is still going on and running is not set, so the command is dropped
    // and not kept for later.
    ctrl->onCmd(CMD_PAUSE);
    EXPECT_EQ(ctrl->getPauseMode(), PAUSE_NONE);
    startFight(1);
    ctrl->onCmd(CMD_PAUSE);
    EXPECT_EQ(ctrl->getPauseMode(), PAUSE_MENU);
    EXPECT_TRUE(ctrl->frozen);
    // The mode changes at once, but the pause scene becomes the running one only with the next
    // frame.
    frame();
    EXPECT_EQ(eng::Director::getInstance().getRunningScene()->getName(), "PauseUI");
}

TEST_F(GameCtrlTest, CommandsAreIgnoredWhileFrozenByAWin) {
    startFight(1);
    ctrl->frozen = 1;  // as the stage end does before the win screen opens
    // The run is still on here, so it is frozen alone that makes the command fall away.
    ctrl->onCmd(CMD_PAUSE);
    EXPECT_EQ(ctrl->getPauseMode(), PAUSE_NONE);
}

TEST_F(GameCtrlTest, KeysAndTapsReachTheFightAndThePauseScreen) {
    startFight(1);
    runTo(cfg->role_offset_x + 10.f);
    auto& events = eng::Director::getInstance().getEventDispatcher();
    events.dispatchKeyPressed(eng::KeyCode::Space);
    frame();
    EXPECT_TRUE(layer->getRoleState() & ROLE_AIRBORNE);

    const eng::Vec2 pauseButton = ctrl->hud->pauseButton->getPosition();
    events.dispatchTouchBegan(1, pauseButton);
    events.dispatchTouchEnded(1, pauseButton);
    EXPECT_EQ(ctrl->getPauseMode(), PAUSE_MENU);
    frame();
    // The continue button, then the countdown.
    const eng::Vec2 resume =
        pauseUiOnTop()->findWidget(PauseWidgets::kResume)->convertToWorldSpace({110.f, 32.f});
    events.dispatchTouchBegan(2, resume);
    events.dispatchTouchEnded(2, resume);
    // The tap only starts the countdown; the mode stays on the menu until that has run out.
    EXPECT_EQ(ctrl->getPauseMode(), PAUSE_MENU);
    for (int i = 0; i < 600 && ctrl->getPauseMode() != PAUSE_NONE; ++i) frame();
    EXPECT_EQ(ctrl->getPauseMode(), PAUSE_NONE);
    EXPECT_FALSE(ctrl->frozen);

    // P pauses, and on the pause menu starts the countdown.
    events.dispatchKeyPressed(eng::KeyCode('p'));
    EXPECT_EQ(ctrl->getPauseMode(), PAUSE_MENU);
    // The key is released between the two presses, so the second is a new press and not a held
    // key.
    events.dispatchKeyReleased(eng::KeyCode('p'));
    frame();
    events.dispatchKeyPressed(eng::KeyCode('p'));
    for (int i = 0; i < 600 && ctrl->getPauseMode() != PAUSE_NONE; ++i) frame();
    EXPECT_EQ(ctrl->getPauseMode(), PAUSE_NONE);
}

TEST_F(GameCtrlTest, SkillWaitsForTheCooldownFromKeyAndCommandAlike) {
    startFight(1);
    runTo(cfg->role_offset_x + 10.f);
    auto& events = eng::Director::getInstance().getEventDispatcher();
    // A fight begins with the skill cooling down, which the first half of this test depends on.
    ASSERT_FALSE(ctrl->hud->skillReady());
    events.dispatchKeyPressed(eng::KeyCode('c'));
    ctrl->onCmd(CMD_SKILL);
    frame();
    EXPECT_EQ(ctrl->getPauseMode(), PAUSE_NONE);
    EXPECT_EQ(ctrl->hud->getSkillPercent(), 100);
    // The hero's visible armature is taken as the sign that no skill is playing.
    EXPECT_TRUE(layer->getRoleArm()->isVisible()) << "a skill fired while cooling down";

    // A remaining time of 0 makes the skill ready without waiting out the cooldown.
    ctrl->hud->updateSkillTimer(0);
    events.dispatchKeyPressed(eng::KeyCode('c'));
    EXPECT_EQ(ctrl->hud->getSkillPercent(), 100) << "the ready skill fires and cools down again";
}

TEST_F(GameCtrlTest, CameraWaitsForTheHeroThenFollowsAndPullsItForward) {
    startFight(1);
    EXPECT_EQ(ctrl->cameraState, 1);
    // Until the hero reaches the offset, the camera must stay at 0 in every frame and the
    // backdrops must not be scheduled.
    while (layer->getRoleX() < cfg->role_offset_x) {
        EXPECT_EQ(ctrl->cameraX, 0.f);
        EXPECT_FALSE(ctrl->isScheduled("updateBgLayer")) << "backdrops wait for the camera";
        frame();
    }
    EXPECT_EQ(ctrl->cameraState, 2);
    EXPECT_EQ(ctrl->cameraX, 0.f);  // not in the frame the camera starts
    EXPECT_TRUE(ctrl->isScheduled("updateBgLayer"));
    EXPECT_TRUE(ctrl->isScheduled("updateMidLayer"));

    runTo(cfg->role_offset_x + 100.f);
    // The camera keeps the lead the hero had when it started following.
    const float lead = layer->getRoleX() - ctrl->cameraX;
    EXPECT_GE(lead, cfg->role_offset_x);
    // The hero passes the offset somewhere inside a frame, so the lead can exceed it by up to one
    // frame's movement.
    EXPECT_LE(lead, cfg->role_offset_x + cfg->speed * cfg->air_friction);
    // Held back by 100: regains 2 units a frame.
    layer->setRolePos({ctrl->cameraX + cfg->role_offset_x - 100.f, layer->getRoleY()});
    for (int i = 1; i <= 3; ++i) {
        frame();
        // A blocked hero would not gain on the camera, so the distances checked next hold only
        // while nothing is in its way.
        ASSERT_FALSE(layer->getRoleState() & ROLE_BLOCKED);
        // Starting 100 behind its place, the hero is 98, 96 and then 94 behind after the three
        // frames.
        EXPECT_NEAR(layer->getRoleX() - ctrl->cameraX, cfg->role_offset_x - 100.f + 2.f * i, 0.01f);
    }
}

TEST_F(GameCtrlTest, FrameWithoutAdvanceDoesNothingElse) {
    startFight(1);
    runTo(cfg->role_offset_x + 50.f);
    const float camera = ctrl->cameraX;
    layer->setRolePos({layer->getRoleX(), -1000.f});  // would be a death
    // With the hero already dead the frame does not advance, so the fall set up above is not
    // judged: the camera stays, no mode is set and no second scene is opened.
    layer->setRoleState(ROLE_DEAD);
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(ctrl->cameraX, camera);
    EXPECT_EQ(ctrl->getPauseMode(), PAUSE_NONE);
    EXPECT_EQ(eng::Director::getInstance().getSceneCount(), 1u);
}

// One way to die, given relative to the camera so that it works wherever the run has got to.
struct DeathCase {
    const char* name;
    float dx;  // hero x relative to the camera
    float y;
};

TEST_F(GameCtrlTest, FallingOrDroppingBehindTheViewKillsTheHero) {
    // Both places lie 50 units beyond the limit taken from cfg, so they still kill after the
    // limits are retuned.
    const DeathCase cases[] = {
        {"fell below the screen", 250.f, -cfg->role_dead_y - 50.f},
        {"left behind the view", -cfg->role_dead_x - 50.f, 300.f},
    };
    for (const DeathCase& c : cases) {
        // With die_times at 10 a death offers the revival, with 0 it goes straight to the lose
        // screen.
        for (int dieTimes : {10, 0}) {
            SCOPED_TRACE(std::string(c.name) + (dieTimes ? " with revivals" : " without"));
            cfg->die_times = dieTimes;
            startFight(1);
            runTo(cfg->role_offset_x + 50.f);
            placeHero(ctrl->cameraX + c.dx, c.y);
            frame();
            EXPECT_EQ(ctrl->getPauseMode(), dieTimes ? PAUSE_REVIVE : PAUSE_LOSE);
            EXPECT_TRUE(ctrl->frozen);
            // Clears the scenes left by this case, so the next fight does not start beneath an old
            // pause screen.
            eng::Director::getInstance().reset();
        }
    }
}

TEST_F(GameCtrlTest, RevivalPutsTheHeroAtTheCameraOffsetWhereverItDied) {
    startFight(1);
    runTo(cfg->role_offset_x + 300.f);
    // One revival item is in the pack before the death, ready for the press of the revive button.
    pkBlob->addItem(9, 1);
    placeHero(ctrl->cameraX + 250.f, -cfg->role_dead_y - 50.f);
    // The first frame notices the death, the second brings up the screen.
    frame();
    frame();  // the revival screen is on top
    PauseUI* ui = pauseUiOnTop();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->getMode(), PAUSE_REVIVE);
    ASSERT_TRUE(ui->press(PauseWidgets::kRevive));
    frame();  // back in the fight: the revival is applied before the hero step
    EXPECT_EQ(ctrl->reviveCount, 1u);
    EXPECT_FALSE(ctrl->frozen);
    EXPECT_FALSE(layer->getRoleState() & ROLE_DEAD);
    // The hero step still runs in the frame of the revival, so the distance may be off by a little
    // movement.
    EXPECT_NEAR(layer->getRoleX() - ctrl->cameraX, cfg->role_offset_x, 2.f);
    EXPECT_GT(layer->getRoleY(), 300.f);
}

TEST_F(GameCtrlTest, GiftsAtOneAndTwoThirdsOnceEachAndNeverInTraining) {
    for (unsigned stage : {1u, 0u}) {
        SCOPED_TRACE(stage);
        startFight(stage);
        runTo(cfg->role_offset_x + 10.f);
        const float third = ctrl->stageLength / 3;
        int gifts = 0;
        // Each threshold is crossed twice. With a length of 9000 the hero goes to 3005, 3020, 6005
        // and 6020, and only 3005 and 6005 may bring a gift.
        for (float x : {third + 5.f, third + 20.f, 2 * third + 5.f, 2 * third + 20.f}) {
            placeHero(x, 300.f);
            frame();
            int mode = ctrl->getPauseMode();
            if (mode == PAUSE_NONE) continue;
            ++gifts;
            EXPECT_TRUE(mode == PAUSE_GIFT_VIT || mode == PAUSE_GIFT_COIN ||
                        mode == PAUSE_GIFT_ITEM);
            frame();
            ASSERT_NE(pauseUiOnTop(), nullptr);
            ASSERT_TRUE(pauseUiOnTop()->press(GiftWidgets::kClose));
            // Closing takes effect with this frame; the fight must be back on top before the hero
            // is placed again.
            frame();
        }
        // Stage 0 is the training, where neither gift may come.
        EXPECT_EQ(gifts, stage ? 2 : 0);
        EXPECT_EQ(ctrl->giftTwoThirdsShown, stage ? 1 : 0);
        eng::Director::getInstance().reset();
    }
}

TEST_F(GameCtrlTest, StageEndSlowsStopsTheCameraAndWins) {
    startFight(1);
    runTo(cfg->role_offset_x + 10.f);
    // Marks both gifts as shown, since a hero placed near the end has passed both thirds and would
    // open a gift screen instead.
    ctrl->giftOneThirdShown = ctrl->giftTwoThirdsShown = 1;
    const float W = cfg->win_size.width;
    // The approach starts within the screen width less 100 of the end. With a width of 854 that is
    // the last 754 units, and the hero is put 5 units inside.
    placeHero(ctrl->stageLength - (W - 100.f) + 5.f, 300.f);
    frame();
    EXPECT_TRUE(ctrl->endApproachStarted);
    EXPECT_EQ(ctrl->cameraState, 2);  // the first frame only marks the approach
    frame();
    EXPECT_EQ(ctrl->cameraState, 3);
    EXPECT_FLOAT_EQ(layer->getSpeed(), cfg->end_speed);
    const float camera = ctrl->cameraX;
    // At 305 units from the end the fight must freeze with the camera where it stopped.
    placeHero(ctrl->stageLength - 305.f, 300.f);
    frame();
    EXPECT_EQ(ctrl->cameraX, camera);
    EXPECT_TRUE(ctrl->frozen);
    // The win screen comes some time after the freeze, so frames are run until the mode changes,
    // up to the limit.
    for (int i = 0; i < kMaxLoadingFrames && ctrl->getPauseMode() != PAUSE_WIN; ++i) frame();
    EXPECT_EQ(ctrl->getPauseMode(), PAUSE_WIN);
}

TEST_F(GameCtrlTest, BossStageAlertsButNeverEndsItself) {
    startFight(5);
    ASSERT_TRUE(ctrl->bossStage);
    runTo(cfg->role_offset_x + 10.f);
    // As in the stage end test, the gifts are marked as shown so that their screen does not get in
    // the way.
    ctrl->giftOneThirdShown = ctrl->giftTwoThirdsShown = 1;
    // The alert begins three times pop_boss_win_dis before the end; the hero is placed 10 units
    // past that point.
    placeHero(ctrl->stageLength - 3 * cfg->pop_boss_win_dis + 10.f, 300.f);
    frame();
    ASSERT_NE(ctrl->bossAlertLayer, nullptr);
    EXPECT_TRUE(ctrl->bossAlertLayer->isVisible());
    EXPECT_EQ(ctrl->bossAlertPhase, 1u);
    // Three blinks within 2.5 s, then nothing more.
    struct Blink {
        float t;
        bool visible;
        unsigned phase;
    };
    // Times count from the start of the alert. The layer is already on in phase 1; it is off at
    // 0.75, on again at 1.25 in phase 2, and phase 4 means the three blinks are over.
    const Blink blinks[] = {{0.75f, false, 1}, {1.25f, true, 2},  {1.75f, false, 2},
                            {2.25f, true, 3},  {2.75f, false, 4}, {3.5f, false, 4}};
    const float x = ctrl->stageLength - 3 * cfg->pop_boss_win_dis + 10.f;
    for (const Blink& b : blinks) {
        // bossAlert takes the time passed since the last call, so the clock's present value is
        // taken off to land on b.t. Going from 0.75 to 1.25 passes 0.5.
        ctrl->bossAlert(x, ctrl->stageLength, b.t - ctrl->bossAlertTime);
        EXPECT_EQ(ctrl->bossAlertLayer->isVisible(), b.visible) << b.t;
        EXPECT_EQ(ctrl->bossAlertPhase, b.phase) << b.t;
    }
    const float t = ctrl->bossAlertTime;
    ctrl->bossAlert(x, ctrl->stageLength, 0.1f);
    // Once the blinks are over the alert's clock stands still, however often it is called.
    EXPECT_EQ(ctrl->bossAlertTime, t);

    // An ordinary stage would be ending this close to its end; here the camera must go on and no
    // approach may be marked.
    placeHero(ctrl->stageLength - 200.f, 300.f);
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_NE(ctrl->cameraState, 3);
    EXPECT_FALSE(ctrl->endApproachStarted);
}

// One purchase with the save before and after it. For item 5 the stock is the vitality, and for
// coin prizes getItemNums gives the coins.
struct BuyCase {
    const char* name;
    uint16_t item, count;
    bool free;
    uint32_t coins;
    uint16_t stock;  // of the item (or vitality) before
    GameCtrl::Purchase result;
    uint32_t coinsAfter;
    uint32_t stockAfter;  // getItemNums(item) afterwards
};

TEST_F(GameCtrlTest, DoBuyChargesOnceGrantsAndRefusesWithoutChange) {
    using P = GameCtrl::Purchase;
    // Set to 10 so that the cases can start below, at and above the cap.
    cfg->max_vit = 10;
    // The price is for the purchase, not for each piece: three of item 3 cost 500 once. What goes
    // over a cap is cut but still paid in full, so 999 plus 5 ends at 1000 for 400 coins. At the
    // cap a paid purchase is Full and costs nothing, while a free one still counts as Bought. Coin
    // prize 203 turns 100 coins into 600: 100 paid, 600 granted.
    const BuyCase cases[] = {
        {"pack item, too few coins", 1, 1, false, 299, 0, P::Refused, 299, 0},
        {"pack item, free", 1, 2, true, 0, 0, P::Bought, 0, 2},
        {"pack item, one price for three", 3, 3, false, 1000, 0, P::Bought, 500, 3},
        {"pack item below its cap", 2, 5, false, 1000, 999, P::Bought, 600, 1000},
        {"pack item at its cap", 2, 1, false, 1000, 1000, P::Full, 1000, 1000},
        {"pack item at its cap, free", 2, 1, true, 0, 1000, P::Bought, 0, 1000},
        {"revival item", 9, 1, false, 800, 0, P::Bought, 0, 1},
        {"revival item at its cap", 9, 1, false, 800, 1000, P::Full, 800, 1000},
        {"coin prize", 203, 1, false, 100, 0, P::Bought, 600, 600},
        {"coin prize at the limit", 205, 1, false, 99999000, 0, P::Bought, 100000000, 100000000},
        {"vitality, too few coins", 5, 10, false, 100, 4, P::Refused, 100, 4},
        {"ten vitality at 4", 5, 10, false, 200, 4, P::Bought, 0, 10},
        {"vitality at the cap", 5, 10, false, 200, 10, P::Full, 200, 10},
        {"vitality above the cap", 5, 10, false, 200, 12, P::Full, 200, 12},
        {"unknown item", 7777, 1, true, 50, 0, P::Refused, 50, 0},
    };
    for (const BuyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a newly set up save, so no coins or items carry over from the one
        // before.
        pkBlob->initBlob(false);
        pkBlob->coins = c.coins;
        pkBlob->vitality = c.item == 5 ? c.stock : 4;
        if (c.item != 5 && c.stock) pkBlob->addItem(c.item, c.stock);
        ctrl->itemsChanged = 0;
        EXPECT_EQ(ctrl->doBuy(c.item, c.count, c.free), c.result);
        EXPECT_EQ(uint32_t(pkBlob->coins), c.coinsAfter);
        // An unknown item has no stock to compare, so only the result, the coins and the flag are
        // checked.
        if (c.item != 7777) {
            EXPECT_EQ(pkBlob->getItemNums(c.item), c.stockAfter);
        }
        // The flag follows the result, not the stock: a free item at the cap sets it though the
        // count stays at 1000.
        EXPECT_EQ(ctrl->itemsChanged, c.result == P::Bought ? 1 : 0);
    }
    EXPECT_EQ(GameCtrl::fullText(5), CONFIG::msgText(75));
    EXPECT_EQ(GameCtrl::fullText(2), "You already carry 1000 of these, as many as you can.");
}

TEST_F(GameCtrlTest, TaskPrizeIsPaidAndNoNewTaskAfterTheThirdOfTheDay) {
    pkBlob->initBlob(false);
    pkBlob->initTask();
    ASSERT_NE(pkBlob->taskId, 0);
    EXPECT_EQ(ctrl->getTaskPrize(), 0);  // nothing done yet
    for (int prize = 1; prize <= 3; ++prize) {
        SCOPED_TRACE(prize);
        const uint16_t task = pkBlob->taskId;
        const TASK_CFG& row = CONFIG::getTaskCfg(task);
        // Setting the progress to the row's count finishes the task without playing it.
        pkBlob->taskProgress = row.count;
        const uint32_t before = pkBlob->getItemNums(row.prizeId);
        EXPECT_NE(ctrl->getTaskPrize(), 0);
        EXPECT_EQ(pkBlob->taskPrizesToday, prize);
        // The amount must really grow, whatever the prize is: a pack item, coins or vitality.
        EXPECT_GT(pkBlob->getItemNums(row.prizeId), before);
        // After the third prize the finished task stays in place and no new one is drawn.
        if (prize == 3) {
            EXPECT_EQ(pkBlob->taskId, task);
        }
        // What was paid and counted is on disk together.
        const PK_BLOB inMemory = *pkBlob;
        ASSERT_EQ(CONFIG::loadPkBlob(), 0);
        EXPECT_EQ(pkBlob->taskPrizesToday, prize);
        EXPECT_EQ(uint16_t(pkBlob->taskId), uint16_t(inMemory.taskId));
        EXPECT_EQ(pkBlob->getItemNums(row.prizeId), inMemory.getItemNums(row.prizeId));
    }
    // The task is still complete at this point, so it is the day's limit of three that refuses the
    // fourth claim.
    EXPECT_EQ(ctrl->getTaskPrize(), 0);
}

TEST_F(GameCtrlTest, BackTwiceWithinASecondQuits) {
    int32_t now = 100000;
    // The lambda holds a reference to now, so changing the variable moves the game's clock.
    BASE::setTimeSource([&now] { return now; });
    eng::Director& director = eng::Director::getInstance();
    for (int32_t gap : {0, 1, 2, 5, -3}) {  // -3: the clock was set back between the presses
        SCOPED_TRACE(gap);
        director.reset();
        // With the last press at 0 and the clock at 100000, the first press is far too late to
        // count as a second one.
        ctrl->lastBackPress = 0;
        now = 100000;
        ctrl->onKeyReleased(eng::KeyCode::Escape);
        EXPECT_FALSE(director.isEnded());
        now += gap;
        ctrl->onKeyReleased(eng::KeyCode::Back);
        // Gaps of 0 and 1 second quit; 2, 5 and the negative gap do not. Escape and Back count as
        // the same key, since the two presses use one each.
        EXPECT_EQ(director.isEnded(), gap == 0 || gap == 1);
    }
    director.reset();
    // A back press has just been noted at the current time, so any key taken for a second one
    // would quit; an ordinary letter must not.
    ctrl->lastBackPress = now;
    ctrl->onKeyReleased(static_cast<eng::KeyCode>('a'));
    EXPECT_FALSE(director.isEnded());
}

}  // namespace
