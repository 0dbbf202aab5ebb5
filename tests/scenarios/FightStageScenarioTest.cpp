/*
 * Plays stage 1 from launch to its win screen inside the test process, with no recorded input.
 * Each pass of the loop steps the director one frame, then reacts to what is on top: a pause
 * screen gets a button press, while a running fight gets the command LookAheadPlayer picks from
 * the game layer. The random seed is set before the launch. The closing checks read the state the
 * winning frame left behind.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "AppScenarioEnv.h"
#include "LookAheadPlayer.h"
#include "app/GameApplication.h"
#include "audio/Audio.h"
#include "audio/SilentAudio.h"
#include "base/Random.h"
#include "config/GameCfg.h"
#include "config/PkBlob.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "fight/GameCtrl.h"
#include "fight/GiftWidgets.h"
#include "fight/PauseUI.h"
#include "fight/PauseWidgets.h"
#include "platform/FileUtils.h"
#include "play/GameLayer.h"

namespace {

class FightStageScenario : public AppScenario {
  protected:
    FightStageScenario() : AppScenario("scenario") {}
    void SetUp() override {
        AppScenario::SetUp();
        BASE::seedRandom(5);
    }
};

TEST_F(FightStageScenario, StageOneRunsFromStartUpToItsEnd) {
    GameApplication app;
    app.setStartStage(1);
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    eng::Director& director = eng::Director::getInstance();
    EXPECT_EQ(director.getAnimationInterval(), 1.0 / 60.0);
    GameCtrl* ctrl = GameCtrl::getInstance();
    LookAheadPlayer player;
    int frames = 0, revivals = 0, won = 0;
    float furthest = 0.f;
    // Ten minutes of play at most; the stage takes well under two.
    for (; frames < 60 * 600 && !won; ++frames) {
        director.mainLoop(false);
        eng::Scene* top = director.getRunningScene();
        ASSERT_NE(top, nullptr);
        if (auto* ui = top->getChildByTag<PauseUI>(GameCtrl::TAG_PAUSE_UI)) {
            if (ui->getMode() == PAUSE_WIN) won = 1;
            if (ui->getMode() == PAUSE_REVIVE) ++revivals;
            // The win screen is left unpressed, so it is still the running scene when the checks
            // after the loop look at it.
            if (won) continue;
            // Revive with an item, decline the gifts.
            if (ui->getMode() == PAUSE_REVIVE) {
                // Granted right before the press, so reviving does not depend on what the profile
                // owns.
                pkBlob->addItem(9, 1);
                ui->press(PauseWidgets::kRevive);
            } else {
                ui->press(GiftWidgets::kClose);
            }
            continue;
        }
        if (!ctrl->running || !ctrl->gameLayer) continue;
        // Noted before the frozen check, so frozen frames count towards the distance too.
        furthest = std::max(furthest, ctrl->gameLayer->getRoleX());
        if (ctrl->frozen) continue;
        // commandFor counts its jump cooldown down once per call, so paused and frozen frames,
        // which never get here, do not use it up.
        if (FIGHT_CMD cmd = player.commandFor(*ctrl->gameLayer); cmd != CMD_NONE) ctrl->onCmd(cmd);
    }
    ASSERT_TRUE(won) << "stopped at x " << furthest << " of " << ctrl->stageLength << " after "
                     << frames << " frames";
    EXPECT_EQ(director.getRunningScene()->getName(), "PauseUI");
    EXPECT_GE(furthest, ctrl->stageLength - 300.f);
    EXPECT_EQ(ctrl->cameraState, 3);
    EXPECT_LE(revivals, 3) << "the level should be playable by looking ahead";
    std::printf("stage 1 won after %d frames with %d revivals\n", frames, revivals);
}

}  // namespace
