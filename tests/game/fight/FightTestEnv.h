#pragma once

#include "core/Scene.h"
#include "fight/GameCtrl.h"
#include "fight/PkStatusLayer.h"
#include "game/GameTestEnv.h"
#include "menus/LoadingUI.h"
#include "play/GameLayer.h"

// A fight on top of the game's test set-up: the fight's sheets and armatures are loaded once
// and the controller is at hand.
class FightTest : public GameTest {
  protected:
    static constexpr int kMaxLoadingFrames = 600;

    FightTest() : GameTest("fight") {}

    void SetUp() override {
        GameTest::SetUp();
        LoadingUI::loadDataNow();
        ctrl = GameCtrl::getInstance();
    }

    // A fight of `stage`, run until the ready-go has started the run.
    void startFight(unsigned stage) {
        eng::Director::getInstance().runWithScene(ctrl->createFightScene(stage));
        for (int i = 0; i < kMaxLoadingFrames && !ctrl->running; ++i) frame();
        ASSERT_TRUE(ctrl->running) << "stage " << stage << " never started";
        layer = ctrl->gameLayer;
    }

    // Runs frames until the hero passes `x` (and the camera follows).
    void runTo(float x, int maxFrames = 2000) {
        for (int i = 0; i < maxFrames && layer->getRoleX() < x; ++i) frame();
        ASSERT_GE(layer->getRoleX(), x);
    }

    // Puts the hero standing in the air at x (it falls from there), clear of its last state.
    void placeHero(float x, float y) {
        layer->setRolePos({x, y});
        layer->setRoleState(ROLE_AIRBORNE);
        layer->setYSpeed(0.f);
    }

    GameCtrl* ctrl = nullptr;
    GameLayer* layer = nullptr;
};
