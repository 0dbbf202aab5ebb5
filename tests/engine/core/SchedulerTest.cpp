/*
 * Steps a running scene frame by frame and counts or logs which callbacks ran. A frame lasts 1/60
 * s, so every interval and delay here can be read as a number of frames. Within a frame, global
 * callbacks run first, then node updates by priority, then timers. Nodes tick only while running
 * and not paused, so tests start from runScene, which has already spent one frame when it returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Node.h"
#include "core/Scene.h"
#include "core/Scheduler.h"
#include "engine/core/DirectorFixture.h"

using namespace eng;

namespace {

class Updater : public Node {
  public:
    // The log is held by reference and must outlive the node.
    Updater(std::string n, std::vector<std::string>& log) : label(std::move(n)), log_(log) {}
    void update(float) override { log_.push_back(label); }
    std::string label;

  private:
    std::vector<std::string>& log_;
};

}  // namespace

class SchedulerTest : public DirectorTest {
  protected:
    // A running scene to hang nodes on.
    std::shared_ptr<Scene> runScene() {
        auto scene = Scene::create();
        director().runWithScene(scene);
        frames(1);
        return scene;
    }
};

// "late" is scheduled first yet runs after both others, since lower priorities go first (-1 before
// 5). The global callback leads although it was registered after all three.
TEST_F(SchedulerTest, UpdatesRunByPriorityThenSchedulingOrderAfterGlobals) {
    auto scene = runScene();
    std::vector<std::string> log;
    auto late = std::make_shared<Updater>("late", log);
    auto first = std::make_shared<Updater>("first", log);
    auto second = std::make_shared<Updater>("second", log);
    for (auto& n : {late, first, second}) scene->addChild(n);
    late->scheduleUpdate(5);
    first->scheduleUpdate(-1);
    second->scheduleUpdate(-1);
    director().getScheduler().scheduleGlobal("g", [&](float) { log.push_back("global"); });
    scene->schedule([&](float) { log.push_back("timer"); }, 0.f, "t");
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"global", "first", "second", "late", "timer"}));
}

TEST_F(SchedulerTest, IntervalsCarryTheirRemainder) {
    auto scene = runScene();
    // 0.025 s at 1/60 s frames: runs at 1.5, 3, 4.5, 6 frames' worth -> frames 2, 3, 5, 6.
    std::vector<uint64_t> at;
    float total = 0.f;
    uint64_t start = director().getTotalFrames();
    scene->schedule(
        [&](float dt) {
            // The frame counter has not yet counted the frame in progress, so during the first
            // frame the difference is 0 and 1 is added.
            at.push_back(director().getTotalFrames() - start + 1);
            total += dt;
        },
        0.025f, "tick");
    frames(6);
    EXPECT_EQ(at, (std::vector<uint64_t>{2, 3, 5, 6}));
    // The four runs together receive the full 0.1 s of six frames, so no time is lost between
    // them.
    EXPECT_FLOAT_EQ(total, 0.1f);
}

// Three float frames of 1/60 s may add up to slightly less than 0.05. A plain comparison could
// then slip to the fourth frame and give fewer than 60 / 3 = 20 runs.
TEST_F(SchedulerTest, WholeFrameIntervalsFireOnTheirFrameDespiteRounding) {
    auto scene = runScene();
    int runs = 0;
    scene->schedule([&](float) { ++runs; }, 0.05f, "every3");  // 3 frames
    frames(60);
    EXPECT_EQ(runs, 20);
}

TEST_F(SchedulerTest, RepeatDelayAndOnce) {
    auto scene = runScene();
    int repeated = 0, once = 0;
    // First run after the 0.1 s delay, then two more 0.05 s apart, then never again.
    scene->schedule([&](float) { ++repeated; }, 0.05f, 2, 0.1f, "r");
    scene->scheduleOnce([&](float) { ++once; }, 0.5f, "o");
    frames(5);
    EXPECT_EQ(repeated, 0);
    frames(1);
    EXPECT_EQ(repeated, 1);
    frames(6);
    EXPECT_EQ(repeated, 3);
    // Brings the total to 42 frames, past the single run at 0.5 s (frame 30). Spent timers also
    // give up their keys.
    frames(30);
    EXPECT_EQ(repeated, 3);
    EXPECT_FALSE(scene->isScheduled("r"));
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(scene->isScheduled("o"));
}

TEST_F(SchedulerTest, PausedOrDetachedNodesDoNotTick) {
    auto scene = runScene();
    auto node = Node::create();
    scene->addChild(node);
    int runs = 0;
    node->schedule([&](float) { ++runs; }, 0.f, "k");
    node->pause();
    frames(3);
    EXPECT_EQ(runs, 0);
    node->resume();
    frames(2);
    // An interval of 0 runs once per frame, and the three paused frames are not made up for.
    EXPECT_EQ(runs, 2);
    node->removeFromParentAndCleanup(false);  // kept, not running
    frames(2);
    EXPECT_EQ(runs, 2);
    scene->addChild(node);
    frames(1);
    EXPECT_EQ(runs, 3);
    node->removeFromParent();  // cleanup drops the schedule
    EXPECT_FALSE(node->isScheduled("k"));
}

TEST_F(SchedulerTest, CallbacksMayUnscheduleRescheduleAndDestroyNodes) {
    auto scene = runScene();
    auto victim = Node::create();
    scene->addChild(victim);
    int victimRuns = 0, selfRuns = 0, rescheduled = 0;
    // Runs first and removes the victim (its last owner) before the victim's turn.
    scene->schedule(
        [&](float) {
            // Letting go here first makes the scene the last owner, so removeAllChildren destroys
            // the victim while its timer is still due in this tick. On later frames both calls
            // find nothing left to do.
            victim.reset();
            scene->removeAllChildren();
        },
        0.f, "killer");
    victim->schedule([&](float) { ++victimRuns; }, 0.f, "victim");
    scene->schedule(
        [&](float) {
            ++selfRuns;
            // Frees the key from inside its own callback, then reuses it. The new timer runs in
            // frame 2, and frame 3 has nothing left under "self".
            scene->unschedule("self");
            scene->scheduleOnce([&](float) { ++rescheduled; }, 0.f, "self");
        },
        0.f, "self");
    frames(3);
    EXPECT_EQ(victimRuns, 0);
    EXPECT_EQ(selfRuns, 1);
    EXPECT_EQ(rescheduled, 1);  // a timer scheduled in a tick starts with the next one
}

TEST_F(SchedulerTest, UpdateMayRemoveItsOwnNode) {
    struct Quitter : Node {
        int runs = 0;
        void update(float) override {
            ++runs;
            removeFromParent();  // drops the last owner mid-update
        }
    };
    auto scene = runScene();
    auto q = std::make_shared<Quitter>();
    std::weak_ptr<Quitter> watch = q;
    scene->addChild(q);
    q->scheduleUpdate();
    // Leaves the scene as the only owner, so the node's removal of itself inside update puts its
    // lifetime to the test.
    q.reset();
    frames(3);
    // Expiry shows that nothing, the scheduler included, still holds the node.
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

// At half speed a frame of 1/60 s reaches callbacks as 1/120 s.
TEST_F(SchedulerTest, TimeScaleStretchesDt) {
    auto scene = runScene();
    float seen = 0.f;
    scene->schedule([&](float dt) { seen = dt; }, 0.f, "k");
    director().getScheduler().setTimeScale(0.5f);
    frames(1);
    EXPECT_FLOAT_EQ(seen, 1.f / 120.f);
}
