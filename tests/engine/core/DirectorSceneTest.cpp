/*
 * Checks how the director changes scenes and what a frame does. Run, push, pop and replace
 * requests are queued and take effect at the start of the next frame, so tests make a request, run
 * frames and then look at the running scene. Scenes that log entering and leaving into a shared
 * list show the order of the changes. The later tests cover pausing, the statistics drawer and
 * reset, partly by counting frames on a recording renderer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventDispatcher.h"
#include "core/EventListener.h"
#include "core/Scene.h"
#include "core/Scheduler.h"
#include "engine/core/DirectorFixture.h"
#include "engine/core/RecordingRenderer.h"

using namespace eng;

namespace {

std::vector<std::string> gLog;

// Logs entry before the base class acts and exit after it has finished, so the two lines bracket
// the scene's whole running time.
class LoggingScene : public Scene {
  public:
    explicit LoggingScene(std::string n) : label(std::move(n)) {}
    void onEnter() override {
        gLog.push_back("enter " + label);
        Scene::onEnter();
    }
    void onExit() override {
        Scene::onExit();
        gLog.push_back("exit " + label);
    }
    std::string label;
};

std::shared_ptr<LoggingScene> scene(const std::string& n) {
    return std::make_shared<LoggingScene>(n);
}

}  // namespace

class DirectorSceneTest : public DirectorTest {
  protected:
    void SetUp() override {
        // The base reset comes first because it may make a leftover scene exit and log; clearing
        // afterwards gives the test an empty list.
        DirectorTest::SetUp();
        gLog.clear();
    }
};

TEST_F(DirectorSceneTest, QueuedChangesApplyAtTheStartOfTheNextFrame) {
    auto a = scene("a"), b = scene("b");
    director().runWithScene(a);
    EXPECT_EQ(director().getRunningScene(), nullptr);
    frames(1);
    EXPECT_EQ(director().getRunningScene(), a.get());
    director().replaceScene(b);
    EXPECT_EQ(director().getRunningScene(), a.get());
    EXPECT_TRUE(a->isRunning());
    frames(1);
    EXPECT_EQ(director().getRunningScene(), b.get());
    EXPECT_FALSE(a->isRunning());
    // The old scene leaves before the new one enters, so the two are not running at the same time.
    EXPECT_EQ(gLog, (std::vector<std::string>{"enter a", "exit a", "enter b"}));
}

TEST_F(DirectorSceneTest, PushKeepsTheSceneBelowAliveAndPopResumesIt) {
    auto game = scene("game"), modal = scene("modal");
    director().runWithScene(game);
    frames(1);
    int gameTicks = 0;
    game->schedule([&](float) { ++gameTicks; }, 0.f, "loop");
    // Watches without owning: once the test drops its own pointer below, the director alone keeps
    // the scene alive.
    std::weak_ptr<Scene> watch = game;
    director().pushScene(modal);
    game.reset();
    // The push applies before the first of these frames ticks, so the scene below gets no tick
    // from them.
    frames(3);
    EXPECT_EQ(director().getRunningScene(), modal.get());
    EXPECT_EQ(director().getSceneCount(), 2u);
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(gameTicks, 0);  // not running underneath
    director().popScene();
    // The pop applies at the start of the first frame and the scene ticks in that same frame,
    // hence 2 ticks and not 1.
    frames(2);
    EXPECT_EQ(director().getRunningScene(), watch.lock().get());
    EXPECT_EQ(gameTicks, 2);  // its schedules survived the push
    EXPECT_EQ(gLog, (std::vector<std::string>{"enter game", "exit game", "enter modal",
                                              "exit modal", "enter game"}));
}

TEST_F(DirectorSceneTest, AModalScreenPopsItselfAndReplacesFromItsOwnButton) {
    auto game = scene("game"), modal = scene("modal"), menu = scene("menu");
    director().runWithScene(game);
    director().pushScene(modal);
    frames(1);
    auto button = Node::create();
    modal->addChild(button);
    auto listener = EventListenerTouchOneByOne::create();
    // Returning true claims the touch; the end of the touch is then delivered to this listener.
    listener->onTouchBegan = [](Touch&) { return true; };
    listener->onTouchEnded = [&](Touch&) {
        // The order of the two requests counts: the pop uncovers the game, which the menu then
        // replaces, leaving one scene. The other way round, the menu would replace the modal and
        // be popped, leaving the game.
        director().popScene();
        director().replaceScene(menu);  // replaces what the pop uncovers
    };
    button->addEventListener(listener);
    auto& events = director().getEventDispatcher();
    events.dispatchTouchBegan(0, {10.f, 10.f});
    events.dispatchTouchEnded(0, {10.f, 10.f});
    // Nothing changes while the touch is being handled, so the button's own scene stays in place
    // until its callback has returned.
    EXPECT_EQ(director().getRunningScene(), modal.get());
    frames(1);
    EXPECT_EQ(director().getRunningScene(), menu.get());
    EXPECT_EQ(director().getSceneCount(), 1u);
    EXPECT_FALSE(game->isRunning());
    EXPECT_FALSE(modal->isRunning());
}

TEST_F(DirectorSceneTest, PopToRootAndPoppingTheLastSceneEnds) {
    auto root = scene("root");
    director().runWithScene(root);
    director().pushScene(scene("one"));
    director().pushScene(scene("two"));
    frames(1);
    EXPECT_EQ(director().getSceneCount(), 3u);
    director().popToRootScene();
    frames(1);
    EXPECT_EQ(director().getRunningScene(), root.get());
    EXPECT_TRUE(root->isRunning());
    EXPECT_FALSE(director().isEnded());
    // Popping the only scene left ends the director instead of leaving an empty stack running.
    director().popScene();
    frames(1);
    EXPECT_TRUE(director().isEnded());
    EXPECT_EQ(director().getRunningScene(), nullptr);
}

TEST_F(DirectorSceneTest, PauseStopsTicksButNotDrawing) {
    testing_support::RecordingRenderer renderer;
    director().setRenderer(&renderer);
    // The design size reaches the renderer as soon as it is set, before a frame runs.
    EXPECT_EQ(renderer.design, Size(854.f, 480.f));
    auto s = scene("s");
    director().runWithScene(s);
    int ticks = 0;
    director().getScheduler().scheduleGlobal("count", [&](float) { ++ticks; });
    director().pause();
    frames(3);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(renderer.frames, 3);
    // Queued scene changes still apply while paused; only the ticks stop.
    EXPECT_EQ(director().getRunningScene(), s.get());
    director().resume();
    frames(1);
    EXPECT_EQ(ticks, 1);
    // Passing false runs the frame without drawing: the renderer stays at 3 + 1 = 4 frames while
    // the director counts 5.
    director().mainLoop(false);
    EXPECT_EQ(renderer.frames, 4);
    EXPECT_EQ(director().getTotalFrames(), 5u);
}

TEST_F(DirectorSceneTest, StatsDrawerRunsLastWhenShown) {
    testing_support::RecordingRenderer renderer;
    director().setRenderer(&renderer);
    director().runWithScene(scene("s"));
    int drawn = 0;
    director().setStatsDrawer([&](Renderer&) { ++drawn; });
    frames(1);
    EXPECT_EQ(drawn, 0);
    director().setDisplayStats(true);
    frames(2);
    // The frame before the statistics were switched on adds nothing, so two shown frames give 2.
    EXPECT_EQ(drawn, 2);
}

TEST_F(DirectorSceneTest, ResetExitsTheRunningSceneAndDropsEverything) {
    auto s = scene("s");
    director().runWithScene(s);
    frames(1);
    // Still queued when the reset comes, so this scene must not enter.
    director().replaceScene(scene("never"));
    director().reset();
    EXPECT_FALSE(s->isRunning());
    EXPECT_EQ(director().getRunningScene(), nullptr);
    // A further frame proves that the queue was emptied as well, not just the running scene.
    frames(1);
    EXPECT_EQ(director().getRunningScene(), nullptr);
    EXPECT_EQ(gLog, (std::vector<std::string>{"enter s", "exit s"}));
}
