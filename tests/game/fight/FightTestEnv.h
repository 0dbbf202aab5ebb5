#pragma once

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "audio/Audio.h"
#include "audio/SilentAudio.h"
#include "base/Random.h"
#include "base/Time.h"
#include "config/ContentTables.h"
#include "config/GameCfg.h"
#include "config/PkBlob.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "fight/GameCtrl.h"
#include "fight/PkStatusLayer.h"
#include "menus/LoadingUI.h"
#include "platform/FileUtils.h"
#include "play/GameLayer.h"

// The shipped assets, a throw-away profile, the tuning at its defaults, silent audio and no
// renderer: fights run through the real director one frame per mainLoop.
class FightTest : public ::testing::Test {
  protected:
    static constexpr int kMaxLoadingFrames = 600;

    void SetUp() override {
        data_ = std::filesystem::temp_directory_path() /
                ("brindleway-fight-" + std::to_string(::getpid()));
        std::filesystem::create_directories(data_);
        auto& files = eng::FileUtils::getInstance();
        files.setAssetRoot(BRINDLEWAY_ASSETS_DIR);
        files.setSearchPaths({"Resources", "arm", "Resources.Sim"});
        files.setWritablePath(data_.string());
        eng::Audio::setInstance(std::make_unique<eng::SilentAudio>());
        eng::Director::getInstance().reset();
        eng::Director::getInstance().setRenderer(nullptr);
        BASE::seedRandom(1);
        *cfg = GAME_CFG();
        cfg->win_size = {854.f, 480.f};
        CONFIG::defaultInit();
        blob_ = *pkBlob;
        LoadingUI::loadDataNow();
        ctrl = GameCtrl::getInstance();
    }

    void TearDown() override {
        eng::Director::getInstance().reset();
        BASE::setTimeSource({});
        *pkBlob = blob_;
        eng::Audio::setInstance(nullptr);
        std::filesystem::remove_all(data_);
    }

    static void frame() { eng::Director::getInstance().mainLoop(false); }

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
    std::filesystem::path data_;
    PK_BLOB blob_;  // the record as the test found it, put back afterwards
};
