/*
 * Runs scene transitions through the director frame by frame and checks which scene runs, what is
 * drawn and when input works. A frame is a sixtieth of a second, so a transition of 0.5 seconds
 * takes 30 of them. createTransition wraps the incoming scene, the director runs the wrapper in
 * its place, and one frame after the duration is over the incoming scene itself becomes the
 * running one. FlatScene gives the drawing tests something to capture and counts its draws.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "core/EventDispatcher.h"
#include "core/EventListener.h"
#include "core/Renderer.h"
#include "core/Scene.h"
#include "core/TransitionScene.h"
#include "engine/core/DirectorFixture.h"
#include "engine/core/RecordingRenderer.h"
#include "transitions/Transitions.h"

using namespace eng;

namespace {

// A scene that draws one flat quad, so captures have something in them.
class FlatScene : public Scene {
  public:
    // The corners go through the transform, so an effect that moves or scales the scene shows up
    // in the captured positions.
    void draw(Renderer& r, const DrawState& s) override {
        Vertex v[3] = {{s.transform.apply({0, 0}), {}, {}},
                       {s.transform.apply({10, 0}), {}, {}},
                       {s.transform.apply({0, 10}), {}, {}}};
        r.drawTriangles(nullptr, v, 3, BlendMode::Alpha);
        ++draws;
    }
    int draws = 0;
};

// What reached the output in the last frame, rounded so float noise does not matter.
std::string outputSignature(const testing_support::RecordingRenderer& r) {
    // Each call gives T or F for textured or not, then x, y, alpha and red per vertex. Only
    // positions are rounded, so two fades that differ in alpha still get different strings.
    std::string sig;
    for (auto* call : r.outputCalls()) {
        sig += call->texture ? "T" : "F";
        for (auto& v : call->vertices) {
            sig += std::to_string(std::lround(v.pos.x)) + "," +
                   std::to_string(std::lround(v.pos.y)) + "," + std::to_string(v.color.a) + "," +
                   std::to_string(v.color.r) + ";";
        }
    }
    return sig;
}

}  // namespace

class TransitionsTest : public DirectorTest {};

TEST_F(TransitionsTest, EveryKindHandsOverToTheNewSceneAfterItsDuration) {
    testing_support::RecordingRenderer renderer;
    director().setRenderer(&renderer);
    for (int kind = kFirstTransitionKind; kind <= kLastTransitionKind; ++kind) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        // Each kind starts on a reset director, so the renderer is set again before any scene
        // runs.
        reset();
        director().setRenderer(&renderer);
        auto old = std::make_shared<FlatScene>();
        director().runWithScene(old);
        frames(1);
        auto next = std::make_shared<FlatScene>();
        auto t = createTransition(kind, 0.5f, next);
        // For a kind outside its range the factory hands back next itself, so a different pointer
        // means that a transition was built.
        ASSERT_NE(t, next);
        ASSERT_NE(dynamic_cast<TransitionScene*>(t.get()), nullptr);
        director().replaceScene(t);
        frames(30);  // applied in the first, done after the 30th tick
        EXPECT_EQ(director().getRunningScene(), t.get());
        EXPECT_TRUE(next->isRunning());  // the new scene enters at the start
        EXPECT_TRUE(old->isRunning());   // the old one leaves at the end
        EXPECT_GT(next->draws, 0);
        // The 31st frame makes the switch: next takes the transition's place and old stops
        // running.
        frames(1);
        EXPECT_EQ(director().getRunningScene(), next.get());
        EXPECT_FALSE(old->isRunning());
        EXPECT_TRUE(next->isRunning());
    }
}

TEST_F(TransitionsTest, EveryKindLooksDifferentHalfway) {
    testing_support::RecordingRenderer renderer;
    std::map<std::string, int> seen;
    for (int kind = kFirstTransitionKind; kind <= kLastTransitionKind; ++kind) {
        reset();
        director().setRenderer(&renderer);
        director().runWithScene(std::make_shared<FlatScene>());
        frames(1);
        auto next = std::make_shared<FlatScene>();
        director().replaceScene(createTransition(kind, 1.f, next));
        frames(24);  // 0.4 of the way: not a symmetric point of any effect
        auto sig = outputSignature(renderer);
        EXPECT_FALSE(sig.empty());
        // emplace leaves an existing entry alone, so on a clash it->second is still the earlier
        // kind that drew the same.
        auto [it, fresh] = seen.emplace(sig, kind);
        EXPECT_TRUE(fresh) << "kind " << kind << " draws like kind " << it->second;
    }
}

TEST_F(TransitionsTest, KindsOutsideTheTableSwitchAtOnce) {
    auto next = Scene::create();
    // The caller gets the very scene it passed in and can hand it to the director like a
    // transition, with no test for a bad kind.
    for (int kind : {0, 34, -1}) EXPECT_EQ(createTransition(kind, 1.f, next), next);
    // With no scene to go to the result is null, even for kind 7, which the next line shows to be
    // valid.
    EXPECT_EQ(createTransition(7, 1.f, nullptr), nullptr);
    EXPECT_NE(dynamic_cast<FadeTransition*>(createTransition(7, 1.f, next).get()), nullptr);
}

TEST_F(TransitionsTest, PushedTransitionKeepsTheSceneBelow) {
    auto game = Scene::create();
    director().runWithScene(game);
    frames(1);
    auto result = Scene::create();
    director().pushScene(createTransition(9, 0.1f, result));
    // 0.1 seconds are 6 ticks, and the seventh frame hands over. result takes the transition's
    // place on the stack, so the count is 2, not 3.
    frames(7);
    EXPECT_EQ(director().getRunningScene(), result.get());
    EXPECT_EQ(director().getSceneCount(), 2u);
    EXPECT_FALSE(game->isRunning());
    director().popScene();
    frames(1);
    EXPECT_EQ(director().getRunningScene(), game.get());
    EXPECT_TRUE(game->isRunning());
}

TEST_F(TransitionsTest, ChangeDuringATransitionCutsItShort) {
    director().runWithScene(Scene::create());
    frames(1);
    auto middle = Scene::create(), last = Scene::create();
    director().replaceScene(createTransition(7, 5.f, middle));
    frames(2);
    // Only two of the fade's 300 frames have passed. The new request does not wait for the rest,
    // and middle has to stop as well.
    director().replaceScene(last);
    frames(1);
    EXPECT_EQ(director().getRunningScene(), last.get());
    EXPECT_FALSE(middle->isRunning());
}

TEST_F(TransitionsTest, WithoutRenderTargetsTheScenesAreDrawnPlainly) {
    testing_support::RecordingRenderer renderer;
    renderer.allowTargets = false;
    director().setRenderer(&renderer);
    auto old = std::make_shared<FlatScene>(), next = std::make_shared<FlatScene>();
    director().runWithScene(old);
    frames(1);
    director().replaceScene(createTransition(24, 1.f, next));
    // One draw before the transition and ten during it make 11 for old and none for next. After 40
    // of the 60 frames next has been drawn, so without targets the scenes follow each other.
    frames(10);
    EXPECT_GT(old->draws, 10);
    EXPECT_EQ(next->draws, 0);
    frames(30);
    EXPECT_GT(next->draws, 0);
}

TEST_F(TransitionsTest, InputIsOffWhileATransitionRuns) {
    auto next = Scene::create();
    auto l = EventListenerKeyboard::create();
    int keys = 0;
    l->onKeyPressed = [&](KeyCode) { ++keys; };
    next->addEventListener(l);
    director().runWithScene(createTransition(3, 0.5f, next));
    frames(2);
    // The listener's scene enters at the start of a transition, so a count of 0 comes from input
    // being held back, not from a scene that is not there yet.
    director().getEventDispatcher().dispatchKeyPressed(KeyCode::Space);
    EXPECT_EQ(keys, 0);
    // This makes 32 frames in all, past the 31 that 0.5 seconds and the handover need.
    frames(30);
    director().getEventDispatcher().dispatchKeyPressed(KeyCode::Space);
    EXPECT_EQ(keys, 1);
}
