#pragma once

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "audio/Audio.h"
#include "audio/SilentAudio.h"
#include "base/Time.h"
#include "core/Director.h"
#include "platform/FileUtils.h"

// The game started as the application starts it: the shipped assets with no search paths
// yet (start-up sets them), a throw-away profile named after the suite, silent audio and a
// fresh director.
class AppScenario : public ::testing::Test {
  protected:
    explicit AppScenario(std::string profile) : profile_(std::move(profile)) {}

    void SetUp() override {
        data_ = std::filesystem::temp_directory_path() /
                ("brindleway-" + profile_ + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(data_);
        std::filesystem::create_directories(data_);
        auto& files = eng::FileUtils::getInstance();
        files.setAssetRoot(BRINDLEWAY_ASSETS_DIR);
        files.setSearchPaths({});
        files.setWritablePath(data_.string());
        eng::Audio::setInstance(std::make_unique<eng::SilentAudio>());
        eng::Director::getInstance().reset();
    }
    void TearDown() override {
        eng::Director::getInstance().reset();
        eng::Audio::setInstance(nullptr);
        BASE::setTimeSource({});
        std::filesystem::remove_all(data_);
    }

    std::filesystem::path data_;

  private:
    std::string profile_;
};
