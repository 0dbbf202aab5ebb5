#pragma once

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audio/Audio.h"
#include "audio/SilentAudio.h"
#include "base/Random.h"
#include "base/Time.h"
#include "config/ContentTables.h"
#include "config/GameCfg.h"
#include "config/PkBlob.h"
#include "core/Director.h"
#include "core/EventDispatcher.h"
#include "core/Scene.h"
#include "platform/FileUtils.h"
#include "ui/Widget.h"
#include "ui/WidgetQuery.h"

// The shipped assets and tables, a throw-away profile, a fixed clock, silent audio and no
// renderer; screens run through the real director and are pressed like a player would.
class MenuTest : public ::testing::Test {
  protected:
    // 2026-03-10 12:00 UTC.
    static constexpr int32_t kNoon = 1773144000;

    void SetUp() override {
        data_ = std::filesystem::temp_directory_path() /
                ("brindleway-menus-" + std::to_string(::getpid()));
        std::filesystem::create_directories(data_);
        auto& files = eng::FileUtils::getInstance();
        files.setAssetRoot(BRINDLEWAY_ASSETS_DIR);
        files.setSearchPaths({"Resources", "arm", "Resources.Sim"});
        files.setWritablePath(data_.string());
        auto silent = std::make_unique<eng::SilentAudio>();
        audio_ = silent.get();
        eng::Audio::setInstance(std::move(silent));
        eng::Director::getInstance().reset();
        eng::Director::getInstance().setRenderer(nullptr);
        now_ = kNoon;
        BASE::setTimeSource([this] { return now_; });
        BASE::seedRandom(1);
        *cfg = GAME_CFG();
        cfg->win_size = {854.f, 480.f};
        CONFIG::defaultInit();
        saved_ = *pkBlob;
        pkBlob->initBlob(false);
    }

    void TearDown() override {
        eng::Director::getInstance().reset();
        BASE::setTimeSource({});
        *pkBlob = saved_;
        eng::Audio::setInstance(nullptr);
        std::filesystem::remove_all(data_);
    }

    static void frame() { eng::Director::getInstance().mainLoop(false); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    static eng::Scene* running() { return eng::Director::getInstance().getRunningScene(); }

    // Runs `scene` and lets the director take it in.
    static void show(std::shared_ptr<eng::Scene> scene) {
        eng::Director::getInstance().runWithScene(std::move(scene));
        frame();
    }

    // Taps the pressable widget `name` of the running scene at its centre; false when there
    // is none.
    static bool press(const std::string& name) {
        eng::ui::Widget* w = eng::ui::findPressableWidget(running(), name);
        if (!w) return false;
        eng::Vec2 at = eng::ui::widgetCentre(*w);
        auto& events = eng::Director::getInstance().getEventDispatcher();
        events.dispatchTouchBegan(0, at);
        events.dispatchTouchEnded(0, at);
        frame();
        return true;
    }
    static bool pressable(const std::string& name) {
        return eng::ui::findPressableWidget(running(), name) != nullptr;
    }
    static std::vector<std::string> pressables() {
        return eng::ui::pressableWidgetNames(running());
    }

    std::filesystem::path data_;
    int32_t now_ = kNoon;
    eng::SilentAudio* audio_ = nullptr;
    PK_BLOB saved_;  // the record as the test found it, put back afterwards
};
