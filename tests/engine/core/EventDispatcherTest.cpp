/*
 * Builds small node trees under a running scene, dispatches touches and keys by hand and compares
 * a list of strings. Handlers append to that list as they run, so one comparison covers who was
 * called and in what order. SetUp has to make the scene the running one before anything is sent,
 * since listeners elsewhere hear nothing. Touches go out as began, moved and ended under one id,
 * and what a began handler returns decides who gets the rest.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventDispatcher.h"
#include "core/EventListener.h"
#include "core/Scene.h"
#include "engine/core/DirectorFixture.h"

using namespace eng;

class EventDispatcherTest : public DirectorTest {
  protected:
    void SetUp() override {
        DirectorTest::SetUp();
        scene = Scene::create();
        director().runWithScene(scene);
        // Steps a frame so that the scene is in place before a test dispatches.
        frames(1);
    }
    // A node with a touch listener that logs under `name` and claims when `claim` is set.
    std::shared_ptr<Node> toucher(const std::string& name, bool claim, Node* parent, int z = 0,
                                  bool swallow = true) {
        auto n = Node::create();
        auto l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // `name` and `claim` are captured by value because the handlers outlive this call; the log
        // is reached through `this`, so the nodes must not be sent events after the fixture is
        // gone.
        l->onTouchBegan = [this, name, claim](Touch&) {
            log.push_back("began " + name);
            return claim;
        };
        l->onTouchMoved = [this, name](Touch& t) {
            // Only the x delta is logged, cut to an int: a move from x 0 to 5 gives "moved low 5".
            log.push_back("moved " + name + " " + std::to_string(int(t.getDelta().x)));
        };
        l->onTouchEnded = [this, name](Touch&) { log.push_back("ended " + name); };
        n->addEventListener(l);
        parent->addChild(n, z);
        return n;
    }
    EventDispatcher& events() { return director().getEventDispatcher(); }
    std::shared_ptr<Scene> scene;
    std::vector<std::string> log;
};

// "high" is asked first and declines, then "low" claims and swallows, so "child" at z -1 beneath
// it is never asked.
TEST_F(EventDispatcherTest, TopmostIsAskedFirstAndTheClaimerGetsTheRest) {
    auto low = toucher("low", true, scene.get(), 0);
    auto high = toucher("high", false, scene.get(), 0);  // same z, added later: drawn on top
    auto child = toucher("child", true, low.get(), -1);  // drawn below its parent
    events().dispatchTouchBegan(1, {0.f, 0.f});
    events().dispatchTouchMoved(1, {5.f, 0.f});
    events().dispatchTouchEnded(1, {5.f, 0.f});
    events().dispatchTouchMoved(1, {9.f, 0.f});  // over: nobody hears it
    EXPECT_EQ(log,
              (std::vector<std::string>{"began high", "began low", "moved low 5", "ended low"}));
}

// "high" claims without swallowing, so the search goes on to "low"; both then get the end, again
// topmost first.
TEST_F(EventDispatcherTest, NonSwallowingClaimsLetOthersClaimToo) {
    auto low = toucher("low", true, scene.get(), 0);
    auto high = toucher("high", true, scene.get(), 1, false);
    events().dispatchTouchBegan(1, {0.f, 0.f});
    events().dispatchTouchEnded(1, {0.f, 0.f});
    EXPECT_EQ(log,
              (std::vector<std::string>{"began high", "began low", "ended high", "ended low"}));
}

// The silent nodes would each claim and swallow if asked. "open" sits below them at z -5, so its
// line proves that none of them took the touch.
TEST_F(EventDispatcherTest, HiddenPausedDisabledAndDetachedListenersAreSkipped) {
    auto parent = Node::create();
    scene->addChild(parent);
    auto hidden = toucher("hidden", true, parent.get());
    auto paused = toucher("paused", true, scene.get());
    auto disabled = toucher("disabled", true, scene.get());
    auto open = toucher("open", false, scene.get(), -5);
    parent->setVisible(false);
    paused->pause();
    disabled->getEventListeners()[0]->setEnabled(false);
    auto detached = toucher("detached", true, scene.get(), 9);
    detached->removeFromParentAndCleanup(false);
    events().dispatchTouchBegan(1, {0.f, 0.f});
    EXPECT_EQ(log, (std::vector<std::string>{"began open"}));
}

TEST_F(EventDispatcherTest, ClaimerRemovedMidTouchHearsNothingMore) {
    auto n = toucher("n", true, scene.get());
    events().dispatchTouchBegan(3, {0.f, 0.f});
    n->removeFromParent();
    // Drops the test's own reference after the scene's, so the touch is still in progress when its
    // claimer's node goes away.
    n.reset();
    events().dispatchTouchMoved(3, {1.f, 0.f});
    events().dispatchTouchEnded(3, {1.f, 0.f});
    EXPECT_EQ(log, (std::vector<std::string>{"began n"}));
}

TEST_F(EventDispatcherTest, KeysReachEveryEnabledListenerTopmostFirst) {
    std::vector<std::string> keys;
    for (const char* name : {"bottom", "top"}) {
        auto n = Node::create();
        auto l = EventListenerKeyboard::create();
        // Each handler keeps its own copy of the label; `keys` is captured by reference and must
        // outlive the dispatches.
        std::string label = name;
        l->onKeyPressed = [&keys, label](KeyCode k) {
            keys.push_back(label + " down " + std::to_string(int(k)));
        };
        l->onKeyReleased = [&keys, label](KeyCode k) {
            keys.push_back(label + " up " + std::to_string(int(k)));
        };
        n->addEventListener(l);
        scene->addChild(n);
    }
    events().dispatchKeyPressed(KeyCode::Back);
    events().dispatchKeyReleased(KeyCode::Escape);
    EXPECT_EQ(keys, (std::vector<std::string>{"top down 8", "bottom down 8", "top up 27",
                                              "bottom up 27"}));
}

TEST_F(EventDispatcherTest, AKeyDispatchedFromAHandlerLeavesTheOuterOneWhole) {
    // The dispatch lists are kept from one event to the next; one made inside a handler must
    // not take the outer dispatch's list from under it.
    std::vector<std::string> keys;
    std::vector<std::shared_ptr<Node>> nodes;
    for (const char* name : {"a", "b", "c"}) {
        auto n = Node::create();
        auto l = EventListenerKeyboard::create();
        std::string label = name;
        l->onKeyPressed = [this, &keys, label](KeyCode k) {
            keys.push_back(label + " " + std::to_string(int(k)));
            // The check on Back stops the recursion: the inner Escape passes through this handler
            // too, but sends nothing further.
            if (label == "b" && k == KeyCode::Back) events().dispatchKeyPressed(KeyCode::Escape);
        };
        n->addEventListener(l);
        scene->addChild(n);
        nodes.push_back(n);
    }
    // The outer Back reaches c and b, the inner Escape runs through c, b and a, and then Back goes
    // on to a. The second round repeats this on whatever the first one left behind.
    for (int round = 0; round < 2; ++round) {
        keys.clear();
        events().dispatchKeyPressed(KeyCode::Back);
        EXPECT_EQ(keys, (std::vector<std::string>{"c 8", "b 8", "c 27", "b 27", "a 27", "a 8"}))
            << "round " << round;
    }
}

// The node stays attached to the old scene and would claim, but after the push that scene is no
// longer the running one.
TEST_F(EventDispatcherTest, OnlyTheRunningSceneListens) {
    auto n = toucher("old", true, scene.get());
    director().pushScene(Scene::create());
    frames(1);
    events().dispatchTouchBegan(1, {0.f, 0.f});
    EXPECT_TRUE(log.empty());
}
