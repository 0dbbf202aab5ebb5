#pragma once

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "audio/Audio.h"
#include "audio/SilentAudio.h"
#include "base/AssetFolders.h"
#include "base/Random.h"
#include "base/Time.h"
#include "config/ContentTables.h"
#include "config/GameCfg.h"
#include "config/PkBlob.h"
#include "core/Director.h"
#include "platform/FileUtils.h"

// The shipped assets and tables, a throw-away profile named after the suite, the tuning at
// its defaults, silent audio and no renderer: the game runs through the real director one
// frame per mainLoop. The record in memory is put back as the test found it.
class GameTest : public ::testing::Test {
  protected:
    explicit GameTest(std::string profile) : profile_(std::move(profile)) {}

    void SetUp() override {
        data_ = std::filesystem::temp_directory_path() /
                ("brindleway-" + profile_ + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(data_);
        auto& files = eng::FileUtils::getInstance();
        files.setAssetRoot(BRINDLEWAY_ASSETS_DIR);
        files.setSearchPaths(BASE::assetSearchPaths());
        files.setWritablePath(data_.string());
        auto silent = std::make_unique<eng::SilentAudio>();
        audio_ = silent.get();
        eng::Audio::setInstance(std::move(silent));
        eng::Director::getInstance().reset();
        eng::Director::getInstance().setRenderer(nullptr);
        BASE::seedRandom(1);
        *cfg = GAME_CFG();
        cfg->win_size = {854.f, 480.f};
        CONFIG::defaultInit();
        saved_ = *pkBlob;
    }

    void TearDown() override {
        eng::Director::getInstance().reset();
        BASE::setTimeSource({});
        *pkBlob = saved_;
        eng::Audio::setInstance(nullptr);
        std::filesystem::remove_all(data_);
    }

    static void frame() { eng::Director::getInstance().mainLoop(false); }

    std::filesystem::path data_;
    eng::SilentAudio* audio_ = nullptr;

  private:
    std::string profile_;
    PK_BLOB saved_;
};
