#pragma once

#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audio/Audio.h"
#include "audio/SilentAudio.h"
#include "base/AssetFolders.h"
#include "base/Random.h"
#include "config/ContentTables.h"
#include "config/GameCfg.h"
#include "config/PkBlob.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "fight/GameCtrl.h"
#include "menus/LoadingUI.h"
#include "platform/FileUtils.h"
#include "play/GameLayer.h"

// The shipped assets plus the play fixtures on the search path, a throw-away profile, the
// tuning record at its defaults and silent audio. Maps named "play/..." are the fixtures.
class PlayTest : public ::testing::Test {
  protected:
    static constexpr float kDt = 1.f / 60.f;
    static constexpr float kGroundTop = 64.f;  // every fixture's ground

    void SetUp() override {
        data_ = std::filesystem::temp_directory_path() /
                ("brindleway-play-" + std::to_string(::getpid()));
        std::filesystem::create_directories(data_);
        auto& files = eng::FileUtils::getInstance();
        files.setAssetRoot(BRINDLEWAY_ASSETS_DIR);
        files.setSearchPaths(BASE::assetSearchPaths());
        files.addSearchPath(BRINDLEWAY_FIXTURES_DIR);
        files.setWritablePath(data_.string());
        eng::Audio::setInstance(std::make_unique<eng::SilentAudio>());
        BASE::seedRandom(1);
        *cfg = GAME_CFG();
        cfg->win_size = {854.f, 480.f};
        CONFIG::defaultInit();
        blob_ = *pkBlob;
        LoadingUI::loadDataNow();
        GameCtrl* ctrl = GameCtrl::getInstance();
        ctrl->stageLength = 0.f;
        ctrl->reviveCount = 0;
    }

    void TearDown() override {
        layer.reset();
        eng::Director::getInstance().reset();  // drops the modal screens the run asked for
        *pkBlob = blob_;
        eng::Audio::setInstance(nullptr);
        std::filesystem::remove_all(data_);
    }

    // A started run over the given fragments.
    GameLayer& start(const std::vector<std::string>& paths, unsigned stage = 1) {
        layer = GameLayer::create(stage, paths, *GameCtrl::getInstance());
        layer->reset();
        return *layer;
    }

    // Puts the hero's feet at `feet` at x, in the given state.
    void place(float x, float feet, int state = ROLE_GROUNDED, float ySpeed = 0.f) {
        layer->setRolePos({x, feet + cfg->role_height});
        layer->setRoleState(state);
        layer->setYSpeed(ySpeed);
    }

    float feet() const { return layer->getRoleY() - cfg->role_height * GameLayer::roleScale; }

    // One hero step; the camera follows the hero at the usual offset.
    float step() {
        float dx = layer->updateRole(kDt);
        layer->updateTmx(std::max(0.f, layer->getRoleX() - cfg->role_offset_x));
        return dx;
    }

    // Puts the layer in a running scene, so its actions and animations play.
    void runInScene() {
        auto scene = eng::Scene::create();
        scene->addChild(layer);
        eng::Director::getInstance().runWithScene(scene);
        eng::Director::getInstance().mainLoop(false);
    }

    // A hero step followed by one frame of the scene's actions and animations.
    float frame() {
        float dx = step();
        eng::Director::getInstance().mainLoop(false);
        return dx;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    std::shared_ptr<GameLayer> layer;
    std::filesystem::path data_;
    PK_BLOB blob_;  // the record as the test found it, put back afterwards
};
