// What the pilot's look-ahead copies of the fight (the hero's start, the camera, the end of the
// stage, the fragment it runs on, the rush fruit's reach) must predict the fight frame by
// frame, as the hero step's copy does in HeroStepTest.
#include <algorithm>

#include "anim/Armature.h"
#include "config/ContentTables.h"
#include "config/PkBlob.h"
#include "core/Director.h"
#include "core/EventDispatcher.h"
#include "game/fight/FightTestEnv.h"
#include "pilot/Pilot.h"

namespace {

// The fruits on their places, as the start-up loads them.
class RunModelPinTest : public FightTest {
  protected:
    void SetUp() override {
        FightTest::SetUp();
        CONFIG::readCfgFruit();
    }
};

// A run the pilot plays, each frame stepped ahead on the model first. Frames the model leaves
// to others are not compared: a modal screen, a hit, a fruit other than the rush.
void pinFrames(GameCtrl& ctrl, int frames, int& compared, int& rushes) {
    Pilot pilot;
    for (int f = 0; f < frames && !pilot.finished(ctrl); ++f) {
        GameLayer& layer = *ctrl.gameLayer;
        const bool comparable = !ctrl.frozen && ctrl.getPauseMode() == PAUSE_NONE;
        const unsigned damage = layer.damageTaken, fruits = layer.fruitCount;
        const float scale = GameLayer::roleScale;
        RUN_STATE predicted = Pilot::runNow(ctrl);
        RUN_TRACK track;
        Pilot::trackAhead(ctrl, predicted.hero.x + 2000.f, track);
        for (const auto& [fruit, kind] : layer.getFruits())
            if (kind == FRUIT_RUSH)
                track.rushFruits.push_back({fruit->getPosition(), fruit->getBoundingBox()});
        PILOT_ACTION action = pilot.decide(ctrl);
        if (action.screenKey != eng::KeyCode::None) {
            auto& events = eng::Director::getInstance().getEventDispatcher();
            events.dispatchKeyPressed(action.screenKey);
            events.dispatchKeyReleased(action.screenKey);
            if (!ctrl.frozen) action = pilot.decide(ctrl);
        }
        const bool jump = std::count(action.commands.begin(), action.commands.end(), CMD_JUMP);
        const bool wasRushing = predicted.hero.rushTimer != 0.f;
        stepRun(predicted, track, *cfg, jump);
        for (FIGHT_CMD command : action.commands)
            if (command != CMD_NONE) ctrl.onCmd(command);
        eng::Director::getInstance().mainLoop(false);
        const bool otherFruit = layer.fruitCount != fruits && layer.isRushing() == wasRushing;
        if (!comparable || ctrl.frozen || layer.damageTaken != damage || otherFruit ||
            GameLayer::roleScale != scale || layer.getRoleState() & ROLE_DEAD)
            continue;
        const RUN_STATE now = Pilot::runNow(ctrl);
        ASSERT_EQ(predicted.hero.x, now.hero.x) << "frame " << f;
        ASSERT_EQ(predicted.hero.y, now.hero.y) << "frame " << f;
        ASSERT_EQ(predicted.hero.roleState, now.hero.roleState) << "frame " << f;
        ASSERT_EQ(predicted.hero.rushTimer != 0.f, now.hero.rushTimer != 0.f) << "frame " << f;
        ASSERT_EQ(predicted.cameraState, now.cameraState) << "frame " << f;
        ASSERT_EQ(predicted.cameraX, now.cameraX) << "frame " << f;
        ASSERT_EQ(predicted.endApproachStarted, now.endApproachStarted) << "frame " << f;
        rushes += !wasRushing && now.hero.rushTimer != 0.f;
        ++compared;
    }
}

TEST_F(RunModelPinTest, TheStartIsWhereTheRunDropsTheHeroIn) {
    for (const int role : {0, 1}) {
        SCOPED_TRACE(role);
        pkBlob->curRole = static_cast<uint8_t>(role);
        startFight(1);
        const RUN_STATE start = runStart(*cfg, GameLayer::heroFigure(role == 0));
        const HERO_MOTION placed = layer->motion();
        EXPECT_EQ(start.hero.x, placed.x);
        EXPECT_EQ(start.hero.y, placed.y);
        EXPECT_EQ(start.hero.speed, placed.speed);
        EXPECT_EQ(start.hero.width, placed.width);
        EXPECT_EQ(start.hero.height, placed.height);
        EXPECT_EQ(start.hero.rushDuration, placed.rushDuration);
    }
}

TEST_F(RunModelPinTest, TheLookAheadPredictsTheFightFrameByFrame) {
    // Stage 1 runs to its end, where the camera stops; stage 4's water needs its rush fruit.
    struct Case {
        unsigned stage;
        bool rush;
    };
    for (const Case c : {Case{1, false}, Case{4, true}}) {
        SCOPED_TRACE(c.stage);
        startFight(c.stage);
        int compared = 0, rushes = 0;
        pinFrames(*ctrl, 20000, compared, rushes);
        EXPECT_GT(compared, 1000);
        EXPECT_EQ(rushes > 0, c.rush);
        EXPECT_EQ(ctrl->cameraState, RunRules::CAMERA_STOPPED);
        eng::Director::getInstance().reset();
    }
}

}  // namespace
