/*
 * Steps a small inline rig and compares its reported events and bone poses with exact
 * expectations. The fixture builds the rig from JSON, hooks a text recorder to the animation's
 * callbacks and advances it through run(), which tags each recorded line with the update that
 * caused it. The rig plays 60 frames per second and DT is 1/60 s, so at normal speed one default
 * update moves one frame and update numbers match frame numbers. The armature data is registered
 * in a global manager, which is emptied after each test.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimTestSupport.h"

using namespace eng;
using animtest::DT;
using Lines = std::vector<std::string>;

namespace {

// Two bones; "once" and "lap" carry frame events, "move" animates every key-frame value.
const char* const RIG = R"({
  "name": "playback",
  "frameRate": 60,
  "bones": [
    {"name": "root", "displays": [{"frame": "playback/root.png", "size": [10, 10]}]},
    {"name": "arm", "parent": "root", "x": 10,
     "displays": [{"frame": "playback/arm.png", "size": [4, 4]}]}
  ],
  "movements": [
    {"name": "once", "duration": 10,
     "events": [{"frame": 0, "name": "e0"}, {"frame": 3, "name": "e3", "bone": "arm"},
                {"frame": 7, "name": "e7"}]},
    {"name": "lap", "duration": 4, "loop": true,
     "events": [{"frame": 1, "name": "l1"}, {"frame": 3, "name": "l3"}]},
    {"name": "move", "duration": 10,
     "bones": {
       "root": [{"frame": 0}, {"frame": 10, "x": 100, "rotation": 90, "opacity": 0,
                                "color": [0, 0, 0]}],
       "arm": [{"frame": 0, "display": -1, "tween": "step"}, {"frame": 5, "display": 0}]}}
  ]
})";

class ArmatureAnimationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        arm = animtest::makeArmature(RIG);
        anim = arm->getAnimation();
        // Attached before any play(), so that START is recorded too.
        events.attach(*arm);
    }
    void TearDown() override { ArmatureDataManager::getInstance().removeAll(); }

    // Advances n frames and returns what each update reported, "@k" marking update k.
    Lines run(int n, float dt = DT) {
        Lines out;
        for (int k = 1; k <= n; ++k) {
            arm->update(dt);
            // take() empties the recorder, so a line is tagged only with the update that produced
            // it. With a larger dt one update crosses several frames and all its lines share the
            // same k.
            for (auto& l : events.take()) {
                std::string line = "@";
                line += std::to_string(k);
                line += ' ';
                line += l;
                out.push_back(std::move(line));
            }
        }
        return out;
    }

    std::shared_ptr<Armature> arm;
    // Borrowed from the armature: usable only while some owner, arm or a parent node, keeps that
    // alive.
    ArmatureAnimation* anim = nullptr;
    animtest::EventLog events;
};

TEST_F(ArmatureAnimationTest, MovementPlayedOnceReportsStartFramesAndCompleteOnce) {
    // An event line gives the event's own frame, then the frame reached. The first update ends on
    // frame 1, so the event on frame 0 reads 0/1. Twelve updates are two more than the duration,
    // which shows that nothing follows COMPLETE.
    anim->play("once");
    EXPECT_EQ(anim->getCurrentMovementID(), "once");
    EXPECT_EQ(run(12), (Lines{"@1 START once", "@1 frame e0 0/1 root", "@3 frame e3 3/3 arm",
                              "@7 frame e7 7/7 root", "@10 COMPLETE once"}));
    EXPECT_EQ(anim->getCurrentFrameIndex(), 10);
    EXPECT_TRUE(anim->isComplete());
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(ArmatureAnimationTest, LoopingMovementReportsEachLapAndItsEventsAgain) {
    anim->play("lap");
    // Nine updates over a lap of 4 frames are two laps and one frame, hence index 1 at the end.
    EXPECT_EQ(run(9), (Lines{"@1 START lap", "@1 frame l1 1/1 root", "@3 frame l3 3/3 root",
                             "@4 LOOP_COMPLETE lap", "@5 frame l1 1/1 root", "@7 frame l3 3/3 root",
                             "@8 LOOP_COMPLETE lap", "@9 frame l1 1/1 root"}));
    EXPECT_EQ(anim->getCurrentFrameIndex(), 1);
    EXPECT_TRUE(anim->isPlaying());
}

TEST_F(ArmatureAnimationTest, LargeStepStillReportsEverySkippedFrameEventInOrder) {
    anim->play("once");
    EXPECT_EQ(run(1, 8 * DT), (Lines{"@1 START once", "@1 frame e0 0/8 root", "@1 frame e3 3/8 arm",
                                     "@1 frame e7 7/8 root"}));
    // 8 + 5 lies past the end at 10, so the movement stops there; e7 was already reported by the
    // step before.
    EXPECT_EQ(run(1, 5 * DT), (Lines{"@1 COMPLETE once"}));

    // Across a wrap: the rest of the lap, the lap's end, then the new lap up to where it stops.
    anim->play("lap");
    run(1);
    // From frame 1, six more frames reach 7, which wraps to 7 - 4 = 3. So l3 is reported once for
    // each lap, with the lap's end between.
    EXPECT_EQ(run(1, 6 * DT), (Lines{"@1 frame l3 3/3 root", "@1 LOOP_COMPLETE lap",
                                     "@1 frame l1 1/3 root", "@1 frame l3 3/3 root"}));

    // A step over two whole laps reports both.
    anim->play("lap");
    // 9 = 2 * 4 + 1, so the update ends on frame 1. Every event of the step carries that final
    // wrapped frame, which is why l3 reads 3/1.
    EXPECT_EQ(run(1, 9 * DT),
              (Lines{"@1 START lap", "@1 frame l1 1/1 root", "@1 frame l3 3/1 root",
                     "@1 LOOP_COMPLETE lap", "@1 frame l1 1/1 root", "@1 frame l3 3/1 root",
                     "@1 LOOP_COMPLETE lap", "@1 frame l1 1/1 root"}));
}

TEST_F(ArmatureAnimationTest, LoopArgumentOverridesTheAuthoredFlag) {
    // The third argument forces looping with 1 and forbids it with 0. Landing exactly on frame 10
    // wraps to 0 within the same update.
    anim->play("once", -1, 1);
    Lines lines = run(10);
    EXPECT_EQ(lines[lines.size() - 2], "@10 LOOP_COMPLETE once");
    EXPECT_EQ(lines.back(), "@10 frame e0 0/0 root");  // the next lap has begun
    EXPECT_TRUE(anim->isPlaying());

    anim->play("lap", -1, 0);
    lines = run(6);
    EXPECT_EQ(lines.back(), "@4 COMPLETE lap");
    EXPECT_EQ(anim->getCurrentFrameIndex(), 4);
}

TEST_F(ArmatureAnimationTest, GotoAndPauseHoldsThePoseWithoutEvents) {
    anim->play("move");
    anim->gotoAndPause(5);
    EXPECT_EQ(run(5), Lines{});  // paused before START could be reported
    EXPECT_EQ(anim->getCurrentFrameIndex(), 5);
    EXPECT_FLOAT_EQ(arm->getBone("root")->getPose().offset.x, 50.f);

    // START was still pending, because no update had advanced the movement yet.
    anim->gotoAndPlay(5);
    EXPECT_EQ(run(1), (Lines{"@1 START move"}));
    EXPECT_EQ(anim->getCurrentFrameIndex(), 6);

    anim->gotoAndPause(99);  // clamped to the end
    EXPECT_EQ(anim->getCurrentFrameIndex(), 10);
    anim->gotoAndPause(-3);
    EXPECT_EQ(anim->getCurrentFrameIndex(), 0);
}

TEST_F(ArmatureAnimationTest, SpeedScaleSlowsFramesAndEvents) {
    anim->setSpeedScale(0.5f);
    anim->play("once");
    // At half speed 20 updates cover 10 frames. Update 1 reaches frame 0.5, reported as 0, and e3
    // is crossed at update 3 / 0.5 = 6.
    Lines lines = run(20);
    EXPECT_EQ(lines, (Lines{"@1 START once", "@1 frame e0 0/0 root", "@6 frame e3 3/3 arm",
                            "@14 frame e7 7/7 root", "@20 COMPLETE once"}));

    anim->setSpeedScale(0.f);
    anim->play("lap");
    run(10);
    EXPECT_EQ(anim->getCurrentFrameIndex(), 0);
}

TEST_F(ArmatureAnimationTest, StopPauseAndResumeKeepMovementAndFrame) {
    anim->play("once");
    run(4);
    anim->pause();
    EXPECT_EQ(run(3), Lines{});
    anim->resume();
    run(1);
    EXPECT_EQ(anim->getCurrentFrameIndex(), 5);

    anim->stop();
    EXPECT_EQ(run(3), Lines{});
    EXPECT_EQ(anim->getCurrentMovementID(), "once");
    EXPECT_EQ(anim->getCurrentFrameIndex(), 5);
    // stop() kept the frame, so playback continues from 5 without a second START and reaches e7
    // two updates later.
    anim->resume();
    EXPECT_EQ(run(2), (Lines{"@2 frame e7 7/7 root"}));
}

TEST_F(ArmatureAnimationTest, UnknownMovementKeepsPlaybackAndLogs) {
    anim->play("once");
    animtest::LogCapture log;
    // Both calls are refused, an unknown name and an index beyond the three movements, and each
    // logs one line.
    anim->play("nope");
    anim->playWithIndex(7);
    EXPECT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(anim->getCurrentMovementID(), "once");
    EXPECT_EQ(anim->getMovementCount(), 3);
    anim->playWithIndex(1);
    EXPECT_EQ(anim->getCurrentMovementID(), "lap");
}

TEST_F(ArmatureAnimationTest, CallbacksMayChangePlaybackMidUpdate) {
    // A frame event that switches movement: the old movement's later events never fire.
    anim->setFrameEventCallFunc([this](Bone*, const std::string& name, int, int) {
        // Only the frame callback is replaced. START still comes from the recorder attached in
        // SetUp, and both write to one list, which keeps their order.
        events.lines.push_back("frame " + name);
        if (name == "e3") anim->play("lap");
    });
    anim->play("once");
    EXPECT_EQ(run(1, 9 * DT), (Lines{"@1 START once", "@1 frame e0", "@1 frame e3"}));
    EXPECT_EQ(anim->getCurrentMovementID(), "lap");
    // The rest of the 9-frame step was not spent on "lap": it starts only here and reaches its
    // frame 1.
    EXPECT_EQ(run(1), (Lines{"@1 START lap", "@1 frame l1"}));

    // A completion that removes the armature, its last owner, from its parent.
    auto parent = Node::create();
    parent->addChild(arm);
    Armature* raw = arm.get();
    // The parent now holds the only reference, so the callback below can drop the armature while
    // its update() is still running. Neither raw nor anim may be used after that update.
    arm.reset();
    int completions = 0;
    anim->setMovementEventCallFunc([&](Armature* a, MovementEventType type, const std::string&) {
        if (type == COMPLETE) {
            ++completions;
            a->removeFromParent();
        }
    });
    anim->setFrameEventCallFunc(nullptr);
    anim->play("once");
    raw->update(20 * DT);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(ArmatureAnimationTest, KeyFramesTweenEveryValue) {
    struct Case {
        const char* tween;
        float xAtHalf;
    };
    for (Case c : {Case{"linear", 50.f}, Case{"easeIn", 25.f}, Case{"easeOut", 75.f},
                   Case{"easeInOut", 50.f}, Case{"step", 0.f}}) {
        std::string json = std::string(R"({"name": "tw", "bones": [{"name": "b"}], "movements": [
            {"name": "m", "duration": 10, "bones": {"b": [{"frame": 0, "tween": ")") +
                           c.tween + R"("}, {"frame": 10, "x": 100}]}}]})";
        // Each round registers "tw" again, so the new data must replace the old, or easeIn would
        // still give the linear 50. Halfway, easeIn gives 100 * 0.5 * 0.5 = 25 and easeOut mirrors
        // it with 75.
        auto a = animtest::makeArmature(json);
        a->getAnimation()->play("m");
        a->getAnimation()->gotoAndPause(5);
        EXPECT_NEAR(a->getBone("b")->getPose().offset.x, c.xAtHalf, 1e-3) << c.tween;
    }

    anim->play("move");
    anim->gotoAndPause(5);
    const Bone::Pose& root = arm->getBone("root")->getPose();
    EXPECT_FLOAT_EQ(root.rotation, 45.f);
    // Halfway from 255 to 0 is 127.5, so the tolerance accepts rounding either way.
    EXPECT_NEAR(root.opacity, 128, 1);
    EXPECT_NEAR(root.color.r, 128, 1);
    // The child follows its parent's transform: 10 along the parent's rotated x axis.
    const AffineTransform& w = arm->getBone("arm")->getWorldTransform();
    // 0.785398 is 45 degrees in radians, root's rotation here. The offset adds 7.07 to x and takes
    // 7.07 from y, since positive rotation turns towards negative y.
    EXPECT_NEAR(w.tx, 50.f + 10.f * std::cos(0.785398f), 1e-3);
    EXPECT_NEAR(w.ty, -10.f * std::sin(0.785398f), 1e-3);
    // Display switches are steps: hidden before frame 5, shown from it.
    EXPECT_EQ(arm->getBone("arm")->getDisplayIndex(), 0);
    anim->gotoAndPause(4);
    EXPECT_EQ(arm->getBone("arm")->getDisplayIndex(), -1);
}

TEST_F(ArmatureAnimationTest, DurationToBlendsFromThePreviousPose) {
    anim->play("move");
    anim->gotoAndPause(10);  // root at x 100
    anim->play("move", 4);   // back to frame 0 (x 0), blended over 4 frames
    EXPECT_FLOAT_EQ(arm->getBone("root")->getPose().offset.x, 100.f);
    run(2);  // halfway through the blend towards frame 2 (x 20)
    // The movement keeps advancing during the blend: 100 + (20 - 100) * 2 / 4 = 60. Two updates
    // later the blend is over and x is frame 4's own value, 40.
    EXPECT_NEAR(arm->getBone("root")->getPose().offset.x, 60.f, 1e-3);
    run(2);
    EXPECT_NEAR(arm->getBone("root")->getPose().offset.x, 40.f, 1e-3);
}

}  // namespace
