/*
 * Runs actions on nodes through the director and checks the nodes after exact numbers of frames,
 * at 60 frames a second. A test hands an action to runAction, advances time with frames(), then
 * reads position, rotation, opacity or the count of running actions. The cases cover exact
 * endings, time passed on within sequences, composed actions, and changes made from callbacks
 * while the actions are being stepped. Nodes take part only as children of the running scene that
 * the fixture sets up.
 */
#include <gtest/gtest.h>

#include <vector>

#include "actions/Actions.h"
#include "actions/ProgressNode.h"
#include "core/Node.h"
#include "core/Scene.h"
#include "engine/core/DirectorFixture.h"

using namespace eng;

namespace {

// A node that keeps its percentage in a public field, so a test can set the starting value and
// read the result of ProgressTo without drawing anything.
class Bar : public Node, public ProgressNode {
  public:
    void setPercentage(float p) override { percent = p; }
    float getPercentage() const override { return percent; }
    float percent = 0.f;
};

}  // namespace

class ActionsTest : public DirectorTest {
  protected:
    void SetUp() override {
        DirectorTest::SetUp();
        scene = Scene::create();
        director().runWithScene(scene);
        // Spends a frame on the scene change, so that the first frame a test counts is the first
        // step of its own actions.
        frames(1);
        node = Node::create();
        scene->addChild(node);
    }
    std::shared_ptr<Scene> scene;
    std::shared_ptr<Node> node;
};

// One frame before the end the action must still run and the node must not have arrived; on the
// last frame the position must match exactly, without a tolerance. The 10 s case takes 600 steps,
// so rounding errors that add up would show as a late end or a wrong position.
TEST_F(ActionsTest, IntervalActionsEndExactlyOnTheirLastFrame) {
    struct Case {
        const char* name;
        std::shared_ptr<Action> action;
        int frames;
    };
    std::vector<Case> cases = {
        {"move by 1 s", MoveBy::create(1.f, {100.3f, -7.1f}), 60},
        {"move to 0.7 s", MoveTo::create(0.7f, {100.3f, -7.1f}), 42},
        {"jump by 0.5 s", JumpBy::create(0.5f, {100.3f, -7.1f}, 40.f, 3), 30},
        {"eased move", EaseInOut::create(MoveBy::create(1.f, {100.3f, -7.1f}), 2.f), 60},
        {"10 s move", MoveBy::create(10.f, {100.3f, -7.1f}), 600},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The relative moves would otherwise start where the last case ended and miss the shared
        // target.
        node->setPosition(0.f, 0.f);
        node->runAction(c.action);
        frames(c.frames - 1);
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
        EXPECT_NE(node->getPosition(), Vec2(100.3f, -7.1f));
        frames(1);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(node->getPosition(), Vec2(100.3f, -7.1f));
    }
}

TEST_F(ActionsTest, SequenceHandsLeftoverTimeToTheNextPart) {
    // 0.025 s ends between frames 1 and 2; the second move gets the remaining half frame.
    node->runAction(Sequence::create(
        {MoveBy::create(0.025f, {10.f, 0.f}), MoveBy::create(1.f / 60.f, {0.f, 60.f})}));
    frames(2);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10.f);
    EXPECT_NEAR(node->getPositionY(), 0.0f + 60.f * 0.5f, 1e-3f);
    frames(1);
    EXPECT_EQ(node->getPosition(), Vec2(10.f, 60.f));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, SequenceFiresCallbacksOnTheFrameTheirTurnComes) {
    std::vector<uint64_t> calls;
    auto mark = [&] { calls.push_back(director().getTotalFrames()); };
    // Taken before the action starts. A callback takes no time, so the delay also begins in the
    // first frame and its 30 frames end in the one numbered start + 29, where both later callbacks
    // run.
    uint64_t start = director().getTotalFrames();
    node->runAction(Sequence::create({CallFunc::create(mark), DelayTime::create(0.5f),
                                      CallFunc::create(mark), CallFunc::create(mark)}));
    frames(40);
    // Frames count from 0 while the tick runs: the first call in frame 1, the rest in frame 30.
    EXPECT_EQ(calls, (std::vector<uint64_t>{start, start + 29, start + 29}));
}

// Three moves write the same position at once, so each has to add its own step and not overwrite
// the others: 100 + 50 across and 30 up, with the jump back at height 0.
TEST_F(ActionsTest, RelativeMovesAddUp) {
    node->runAction(MoveBy::create(1.f, {100.f, 0.f}));
    node->runAction(MoveBy::create(0.5f, {0.f, 30.f}));
    node->runAction(JumpBy::create(1.f, {50.f, 0.f}, 20.f, 2));
    frames(60);
    // Within float rounding: each move sees the others' steps as outside movement.
    EXPECT_NEAR(node->getPositionX(), 150.f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 30.f, 1e-3f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Two hops in one second take 30 frames each, so frame 15 is the top of the first hop and frame 30
// its landing.
TEST_F(ActionsTest, JumpPeaksMidHop) {
    node->runAction(JumpBy::create(1.f, {0.f, 0.f}, 40.f, 2));
    frames(15);  // middle of the first hop
    EXPECT_NEAR(node->getPositionY(), 40.f, 1e-3f);
    frames(15);
    EXPECT_NEAR(node->getPositionY(), 0.f, 1e-3f);
}

TEST_F(ActionsTest, SpawnRepeatAndRepeatForever) {
    // A spawn lasts as long as its longest part: after 30 frames the scaling is complete and the
    // rotation is halfway, at 45 degrees.
    node->runAction(Spawn::create({ScaleTo::create(0.5f, 2.f), RotateBy::create(1.f, 90.f)}));
    frames(30);
    EXPECT_EQ(node->getScale(), 2.f);
    EXPECT_NEAR(node->getRotation(), 45.f, 1e-3f);
    frames(30);
    EXPECT_EQ(node->getRotation(), 90.f);

    auto counter = Node::create();
    scene->addChild(counter);
    int rounds = 0;
    // Three rounds of 0.1 s take about 18 frames. Running 60 shows that the count stops at 3.
    counter->runAction(Repeat::create(
        Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++rounds; })}), 3));
    auto forever = Node::create();
    scene->addChild(forever);
    forever->runAction(RepeatForever::create(Sequence::create(
        {MoveBy::create(0.25f, {10.f, 0.f}), MoveBy::create(0.25f, {-10.f, 0.f})})));
    frames(60);
    EXPECT_EQ(rounds, 3);
    EXPECT_EQ(counter->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(forever->getPosition(), Vec2(0.f, 0.f));  // two whole rounds
    // 15 frames are 0.25 s, just the outward half of a third round.
    frames(15);
    EXPECT_EQ(forever->getPosition(), Vec2(10.f, 0.f));
    EXPECT_EQ(forever->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionsTest, ReversesUndoTheirAction) {
    auto move = MoveBy::create(0.5f, {0.f, 30.f});
    node->runAction(Sequence::create({move, move->reverse()}));
    frames(30);
    EXPECT_EQ(node->getPosition(), Vec2(0.f, 30.f));
    frames(30);
    EXPECT_EQ(node->getPosition(), Vec2(0.f, 0.f));
    // reverse() can return nullptr, as it does for this endless repeat, so a caller has to check
    // before running the result.
    EXPECT_EQ(RepeatForever::create(RemoveSelf::create())->reverse(), nullptr);
}

// Four actions share one second, and frame 30 shows their midpoints: 20 to 100 gives 60, and
// opacity 255 to 55 gives 155. From 350 to 10 the rotation turns 20 degrees forward and is not
// wrapped, so it ends at 370.
TEST_F(ActionsTest, FadeTintRotateToAndProgress) {
    auto bar = std::make_shared<Bar>();
    scene->addChild(bar);
    bar->percent = 20.f;
    bar->runAction(ProgressTo::create(1.f, 100.f));
    node->setRotation(350.f);
    node->runAction(RotateTo::create(1.f, 10.f));  // the short way, through 360
    node->runAction(FadeTo::create(1.f, 55));
    node->runAction(TintTo::create(1.f, 255, 0, 0));
    frames(30);
    EXPECT_NEAR(bar->percent, 60.f, 1e-3f);
    EXPECT_NEAR(node->getRotation(), 360.f, 1e-3f);
    EXPECT_EQ(node->getOpacity(), 155);
    frames(30);
    EXPECT_EQ(bar->percent, 100.f);
    EXPECT_NEAR(node->getRotation(), 370.f, 1e-3f);
    EXPECT_EQ(node->getOpacity(), 55);
    EXPECT_EQ(node->getColor(), (Color3B{255, 0, 0}));
}

// Once the test drops its pointer, the scene's child list keeps the node alive. The fade ends in
// frame 6 and RemoveSelf runs in that same frame, destroying the node while its RotateBy is
// unfinished. The two frames at the end check that later ticks no longer touch it.
TEST_F(ActionsTest, RemoveSelfEndsTheNodeSafely) {
    std::weak_ptr<Node> watch = node;
    node->runAction(Sequence::create({FadeOut::create(0.1f), RemoveSelf::create()}));
    node->runAction(RotateBy::create(1.f, 90.f));
    node.reset();
    frames(6);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    frames(2);
}

// Paused frames do not count: at 60 units a second, ten frames after resuming give 10, not 20.
// Stopping by tag leaves the node where it is instead of moving it to the end.
TEST_F(ActionsTest, ActionsWaitWhilePausedOrOffStageAndStopByTag) {
    auto move = MoveBy::create(1.f, {60.f, 0.f});
    move->setTag(4);
    node->runAction(move);
    node->pause();
    frames(10);
    EXPECT_EQ(node->getPositionX(), 0.f);
    node->resume();
    frames(10);
    EXPECT_NEAR(node->getPositionX(), 10.f, 1e-3f);
    EXPECT_EQ(node->getActionByTag(4), move.get());
    node->stopActionByTag(4);
    frames(10);
    EXPECT_NEAR(node->getPositionX(), 10.f, 1e-3f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, ActionRunFromAnActionStartsNextTick) {
    // The callback's new move must not be stepped in the tick that ran the callback.
    node->runAction(CallFunc::create([&] { node->runAction(MoveBy::create(1.f, {60.f, 0.f})); }));
    frames(1);
    EXPECT_EQ(node->getPositionX(), 0.f);
    // A full 60 frames are still needed after the callback's frame. Had the move been stepped in
    // that frame, the position above would be 1 instead of 0.
    frames(60);
    EXPECT_EQ(node->getPositionX(), 60.f);
}

// The list of actions is emptied while it is being stepped. The delayed callback would be due
// around frame 6, so 20 frames are enough to show that it never fires.
TEST_F(ActionsTest, StoppingAllActionsFromACallbackStopsTheRest) {
    int later = 0;
    node->runAction(CallFunc::create([&] { node->stopAllActions(); }));
    node->runAction(
        Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++later; })}));
    frames(20);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// An action carries the state of its current run, so one object cannot serve two nodes at once.
// The pointer runAction returns tells whether the prepared object or a copy was started.
TEST_F(ActionsTest, APreparedActionRunsAgainOnceDoneAndAsACopyWhileItRuns) {
    auto move = MoveBy::create(0.5f, {10.f, 0.f});
    auto other = Node::create();
    scene->addChild(other);
    node->runAction(move);
    other->runAction(move);  // still running on `node`: `other` gets a copy
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 10.f, 1e-4f);
    EXPECT_NEAR(other->getPositionX(), 10.f, 1e-4f) << "both moved the whole way, once";

    // Changed only after the run is over. The new delta adds to where the node stands, giving (10,
    // 5).
    move->setDelta({0.f, 5.f});  // aimed anew for its next run
    EXPECT_EQ(node->runAction(move), move.get()) << "done: the prepared action itself runs";
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 10.f, 1e-4f);
    EXPECT_NEAR(node->getPositionY(), 5.f, 1e-4f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}
