#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Time.h"
#include "config/PkBlob.h"
#include "core/Director.h"
#include "core/EventDispatcher.h"
#include "core/Scene.h"
#include "game/GameTestEnv.h"
#include "menus/MainUI.h"
#include "ui/Widget.h"
#include "ui/WidgetQuery.h"

// Menu screens on top of the game's test set-up, with a fixed clock and a new player's
// record; screens are pressed like a player would.
class MenuTest : public GameTest {
  protected:
    // 2026-03-10 12:00 UTC.
    static constexpr int32_t kNoon = 1773144000;

    MenuTest() : GameTest("menus") {}

    void SetUp() override {
        now_ = kNoon;
        BASE::setTimeSource([this] { return now_; });
        GameTest::SetUp();
        pkBlob->initBlob(false);
    }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    static eng::Scene* running() { return eng::Director::getInstance().getRunningScene(); }

    // A player past the first win, whose hub has every button unlocked.
    static void veteran() {
        pkBlob->setFlag(PK_BLOB::teachDone, true);
        pkBlob->setFlag(PK_BLOB::levelUpTeachDone, true);
        pkBlob->setFlag(PK_BLOB::firstWinDone, true);
        pkBlob->adventureProgress = 2;
    }
    // A fresh main screen opened with `type`, shown and taken in by the director.
    static MainUI* openHub(CREATE_TYPE type = CREATE_NORMAL) {
        eng::Director::getInstance().reset();
        auto scene = MainUI::createScene(type);
        auto* screen = dynamic_cast<MainUI*>(scene->getChildren().front().get());
        show(scene);
        return screen;
    }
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

    int32_t now_ = kNoon;
};
