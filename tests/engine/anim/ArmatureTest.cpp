/*
 * Checks armatures as nodes: their size and bounding box, their bones, their drawing and their
 * place in a running scene. Most tests build a small two-bone figure from inline JSON, play a
 * movement and compare the box with values worked out by hand; the drawing test loads real fixture
 * files instead. Content size comes from the setup pose and stays fixed, while the bounding box
 * follows the current pose. Armature data, sprite frames and the director are shared, so the
 * fixture clears them after each test.
 */
#include <gtest/gtest.h>

#include "core/Director.h"
#include "core/Scene.h"
#include "engine/anim/AnimTestSupport.h"
#include "nodes/Sprite.h"
#include "platform/FileUtils.h"
#include "render/NullRenderer.h"
#include "render/SpriteFrameCache.h"

using namespace eng;

namespace {

// A figure standing on its origin: a 40 x 60 body with its joint at the feet and a 20 x 10 hat
// on top; "lean" moves the hat 30 to the right.
const char* const FIGURE = R"({
  "name": "figure",
  "bones": [
    {"name": "body", "displays": [{"frame": "figure/body.png", "pivot": [0.5, 0], "size": [40, 60]}]},
    {"name": "hat", "parent": "body", "y": 60,
     "displays": [{"frame": "figure/hat.png", "pivot": [0.5, 0], "size": [20, 10]}]}
  ],
  "movements": [
    {"name": "lean", "duration": 2, "bones": {"hat": [{"frame": 0, "x": 30}]}},
    {"name": "hide", "duration": 2, "bones": {"hat": [{"frame": 0, "display": -1}]}}
  ]
})";

class ArmatureTest : public ::testing::Test {
  protected:
    void TearDown() override {
        ArmatureDataManager::getInstance().removeAll();
        SpriteFrameCache::getInstance().removeAllSpriteFrames();
        Director::getInstance().reset();
    }
};

TEST_F(ArmatureTest, ContentSizeAndBoundingBoxComeFromTheDisplays) {
    auto a = animtest::makeArmature(FIGURE);
    // The hat sits at height 60 and is 10 tall, giving 70. Its 20 width lies inside the body's 40,
    // so the width stays 40.
    EXPECT_EQ(a->getContentSize(), Size(40.f, 70.f));
    // Anchored at the top centre, as the game places its figures.
    a->setAnchorPoint({0.5f, 1.f});
    a->setPosition(100.f, 200.f);
    // With the anchor at the top centre, the left edge is 100 - 40/2 = 80 and the bottom is 200 -
    // 70 = 130.
    EXPECT_EQ(a->getBoundingBox(), Rect(80.f, 130.f, 40.f, 70.f));

    // The box follows the pose; the content size (and so the anchor) stays put.
    a->getAnimation()->play("lean");
    // Moved by 30, the hat spans 20 to 40 around the origin while the body spans -20 to 20, so the
    // box grows to 60 wide on the right only.
    EXPECT_EQ(a->getBoundingBox(), Rect(80.f, 130.f, 60.f, 70.f));
    a->getAnimation()->play("hide");
    EXPECT_EQ(a->getBoundingBox(), Rect(80.f, 130.f, 40.f, 60.f));
    EXPECT_EQ(a->getContentSize(), Size(40.f, 70.f));

    a->setScale(0.5f);
    // The anchor still uses the full content size: the bottom is 200 - 70 * 0.5 = 165 and the left
    // is 100 - 40 * 0.5 / 2 = 90. The hat is still hidden, so only the body's 40 x 60 is halved.
    EXPECT_EQ(a->getBoundingBox(), Rect(90.f, 165.f, 20.f, 30.f));
}

TEST_F(ArmatureTest, OneResetToTheSetupPoseStandsAndPlaysAsANewArmature) {
    auto used = animtest::makeArmature(FIGURE);
    // Two movements are played in turn, so the reset has to undo both a moved hat and a hidden
    // one.
    used->getAnimation()->play("lean", -1, 1);
    used->getAnimation()->update(1.f / 60.f);
    used->getAnimation()->play("hide", -1, 1);
    used->resetToSetupPose();
    auto fresh = animtest::makeArmature(FIGURE);
    EXPECT_FALSE(used->getAnimation()->isPlaying());
    EXPECT_EQ(used->getBoundingBox(), fresh->getBoundingBox()) << "the hat is back, unmoved";

    for (Armature* a : {used.get(), fresh.get()}) {
        // A blend starts from the current pose, so anything the reset left behind would show as a
        // different box after this one step.
        a->getAnimation()->play("lean", 4, 1);  // blends from where it stands
        a->getAnimation()->update(1.f / 60.f);
    }
    EXPECT_EQ(used->getBoundingBox(), fresh->getBoundingBox());
}

TEST_F(ArmatureTest, BonesKnowTheirArmatureAndParent) {
    auto a = animtest::makeArmature(FIGURE);
    Bone* hat = a->getBone("hat");
    ASSERT_NE(hat, nullptr);
    EXPECT_EQ(hat->getArmature(), a.get());
    EXPECT_EQ(hat->getParentBone(), a->getBone("body"));
    EXPECT_EQ(a->getBone("tail"), nullptr);
    EXPECT_EQ(a->getName(), "figure");
}

TEST_F(ArmatureTest, UnknownNameGivesAnEmptyArmatureAndOneLogLine) {
    animtest::LogCapture log;
    auto a = Armature::create("no-such-armature");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("no-such-armature"), std::string::npos);

    ArmatureAnimation* anim = a->getAnimation();
    anim->play("RUN");
    anim->playWithIndex(0);
    anim->gotoAndPause(3);
    a->update(1.f);
    // Still one line: playing, seeking and updating an empty armature must be silent, or a missing
    // file would log on every frame.
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(anim->getMovementCount(), 0);
    EXPECT_EQ(anim->getCurrentMovementID(), "");
    EXPECT_TRUE(a->getBones().empty());
    a->setPosition(5.f, 6.f);
    // With no displays the box collapses to zero size at the node's position.
    EXPECT_EQ(a->getBoundingBox(), Rect(5.f, 6.f, 0.f, 0.f));
    NullRenderer renderer;
    a->visit(renderer, DrawState{});
    EXPECT_EQ(renderer.getDrawCalls(), 0);
}

TEST_F(ArmatureTest, DrawsEachShownBoneFromTheSheet) {
    FileUtils::getInstance().setSearchPaths({BRINDLEWAY_FIXTURES_DIR "/anim"});
    ASSERT_TRUE(ArmatureDataManager::getInstance().addArmatureFileInfo("rig.png", "rig.plist",
                                                                       "rig.ExportJson"));
    auto a = Armature::create("rig");
    ASSERT_EQ(a->getBones().size(), 2u);
    ASSERT_NE(a->getBone("hand")->getDisplay(), nullptr);
    EXPECT_EQ(a->getContentSize(), Size(80.f, 32.f));

    NullRenderer renderer;
    a->visit(renderer, DrawState{});
    EXPECT_EQ(renderer.getDrawCalls(), 2);
    // Index -1 hides the bone's picture, leaving one of the two bones to draw.
    a->getBone("hand")->changeDisplayWithIndex(-1);
    // Starts the draw call count afresh; carried over, the second visit would make it 2 + 1 = 3.
    renderer.beginFrame({});
    a->visit(renderer, DrawState{});
    EXPECT_EQ(renderer.getDrawCalls(), 1);
}

TEST_F(ArmatureTest, RunsItsAnimationOnceEnteredInTheRunningScene) {
    auto a = animtest::makeArmature(FIGURE);
    animtest::EventLog events;
    // Attached before play, so that the START event is recorded as well.
    events.attach(*a);
    a->getAnimation()->play("lean", -1, 1);
    auto scene = Scene::create();
    scene->addChild(a);
    Director& director = Director::getInstance();
    director.runWithScene(scene);
    // No update is called by hand: the scene's frames must drive the animation. Five frames leave
    // room for START and two laps.
    for (int i = 0; i < 5; ++i) director.mainLoop(false);
    // START, then a lap every 2 frames.
    ASSERT_GE(events.lines.size(), 3u);
    EXPECT_EQ(events.lines[0], "START lean");
    EXPECT_EQ(events.lines[1], "LOOP_COMPLETE lean");
}

}  // namespace
