// A phone back from the background whose GL context was lost: SDL says so with a device reset,
// the frame loop every host runs makes each texture again, and every screen looks as before.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <string>

#include "core/Application.h"
#include "fight/GameCtrl.h"
#include "fight/PauseMode.h"
#include "game/menus/MenuTestEnv.h"
#include "host/FrameLoop.h"
#include "menus/DungeonSelectUI.h"
#include "menus/LoadingUI.h"
#include "platform/Log.h"
#include "render/SdlRenderer.h"

namespace {

struct StillApp : eng::Application {
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// Hands the loop its events and takes no step, so the picture can only change by the reset.
struct NoSteps : host::FrameHooks {
    bool beforeStep() override { return false; }
};

class LostDeviceScenario : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        renderer_ = eng::SdlRenderer::createOffscreen(854, 480);
        ASSERT_TRUE(renderer_);
        eng::Director::getInstance().setRenderer(renderer_.get());
        LoadingUI::loadDataNow();
        veteran();
    }
    void TearDown() override {
        eng::setLogSink(nullptr);
        eng::Director::getInstance().reset();
        eng::Director::getInstance().setRenderer(nullptr);
        renderer_.reset();
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        MenuTest::TearDown();
    }

    eng::Image shot() {
        eng::Director::getInstance().drawScene();
        eng::Image image;
        EXPECT_TRUE(renderer_->readPixels(image));
        return image;
    }

    std::unique_ptr<eng::SdlRenderer> renderer_;
};

TEST_F(LostDeviceScenario, EveryScreenLooksTheSameAfterTheDeviceWasReset) {
    struct Screen {
        const char* name;
        std::function<void()> open;
    };
    auto fight = [](int mode) {
        return [mode] {
            eng::Director::getInstance().reset();
            GameCtrl* ctrl = GameCtrl::getInstance();
            show(ctrl->createFightScene(1));
            for (int i = 0; i < 600 && !ctrl->running; ++i) frame();
            frames(120);
            if (mode != PAUSE_NONE) ctrl->pause(mode);
            frames(240);  // the result's figures roll for three seconds
        };
    };
    const Screen screens[] = {
        {"hub", [] { openHub(); }},
        {"chart",
         [] {
             eng::Director::getInstance().reset();
             show(DungeonSelectUI::createScene(CREATE_NORMAL));
             frames(30);
         }},
        {"stage 1 under way", fight(PAUSE_NONE)},
        {"pause menu over the fight", fight(PAUSE_MENU)},
        {"won stage's result", fight(PAUSE_WIN)},
    };
    StillApp app;
    host::SdlInput input;
    NoSteps hooks;
    host::FrameLoop loop(app, *renderer_, input, hooks, host::FrameLoop::Pace::EveryCall);
    std::string said;
    eng::setLogSink([&said](eng::LogLevel, const std::string& tag, const std::string& line) {
        if (tag == "render") said = line;
    });
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        screen.open();
        const eng::Image before = shot();
        said.clear();
        SDL_Event reset{};
        reset.type = SDL_RENDER_DEVICE_RESET;
        ASSERT_EQ(SDL_PushEvent(&reset), 1) << SDL_GetError();
        loop.iterate();
        // "the device was reset: N textures made again, N given their pixels back"
        const size_t made = said.find(" textures made again, ");
        ASSERT_NE(made, std::string::npos) << said;
        const std::string textures = said.substr(said.find(": ") + 2, made - said.find(": ") - 2);
        EXPECT_NE(said.find(", " + textures + " given their pixels back"), std::string::npos)
            << said;
        const eng::Image after = shot();
        EXPECT_TRUE(after.rgba == before.rgba) << "the picture changed";
    }
}

}  // namespace
