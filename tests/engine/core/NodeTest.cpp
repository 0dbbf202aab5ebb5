/*
 * Exercises node trees mostly without the director's scene: tests call visit or onEnter on a root
 * themselves and inspect the result. Order is checked through nodes that append to a vector owned
 * by the test, while transforms, lookup and opacity are checked by value. The vector is declared
 * before the nodes, so it is destroyed after them and their references to it stay valid.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Node.h"
#include "core/Scene.h"
#include "engine/core/DirectorFixture.h"
#include "engine/core/RecordingRenderer.h"

using namespace eng;

namespace {

// Logs its lifecycle and draws into a shared log.
class LoggingNode : public Node {
  public:
    // Keeps a reference to the log, which must therefore outlive the node.
    LoggingNode(std::string n, std::vector<std::string>& log) : label(std::move(n)), log_(log) {}
    void onEnter() override {
        // Logged before the base call, which enters the children, so a parent's line comes ahead
        // of its child's.
        log_.push_back("enter " + label);
        Node::onEnter();
    }
    void onExit() override {
        // The reverse of onEnter: the base call takes the children out first, and the node logs
        // itself last.
        Node::onExit();
        log_.push_back("exit " + label);
    }
    void draw(Renderer&, const DrawState&) override { log_.push_back("draw " + label); }
    std::string label;

  private:
    std::vector<std::string>& log_;
};

std::shared_ptr<LoggingNode> logging(const std::string& n, std::vector<std::string>& log) {
    return std::make_shared<LoggingNode>(n, log);
}

}  // namespace

class NodeTest : public DirectorTest {};

// Final order is e (-2), b (-1), root, d (0), a (1), c (1). Negative z draws before the parent,
// zero and above after it, and the tie between a and c falls to insertion order.
TEST_F(NodeTest, ChildrenDrawByZThenInsertionOrderAroundTheParent) {
    std::vector<std::string> log;
    auto root = logging("root", log);
    root->addChild(logging("a", log), 1);
    root->addChild(logging("b", log), -1);
    root->addChild(logging("c", log), 1);
    root->addChild(logging("d", log), 0);
    auto e = logging("e", log);
    root->addChild(e, 5);
    e->setLocalZOrder(-2);  // a z change re-sorts; e now comes first
    testing_support::RecordingRenderer r;
    root->visit(r, DrawState{});
    EXPECT_EQ(log, (std::vector<std::string>{"draw e", "draw b", "draw root", "draw d", "draw a",
                                             "draw c"}));
}

// The child is itself visible; it goes undrawn because the visit stops at its hidden parent.
TEST_F(NodeTest, InvisibleNodeSkipsItsWholeSubtree) {
    std::vector<std::string> log;
    auto root = logging("root", log);
    auto hidden = logging("hidden", log);
    hidden->addChild(logging("child", log));
    root->addChild(hidden);
    hidden->setVisible(false);
    testing_support::RecordingRenderer r;
    root->visit(r, DrawState{});
    EXPECT_EQ(log, (std::vector<std::string>{"draw root"}));
}

TEST_F(NodeTest, EnterRunsParentFirstAndExitChildrenFirst) {
    std::vector<std::string> log;
    auto scene = Scene::create();
    auto parent = logging("parent", log);
    parent->addChild(logging("child", log));
    // Makes the scene running by hand, without the director, so the addChild below has a running
    // parent to enter under.
    scene->onEnter();
    scene->addChild(parent);  // adding to a running parent enters the subtree
    EXPECT_TRUE(parent->isRunning());
    parent->removeFromParent();
    EXPECT_FALSE(parent->isRunning());
    EXPECT_EQ(log, (std::vector<std::string>{"enter parent", "enter child", "exit child",
                                             "exit parent"}));
}

// Scaled by 2, the 100 x 50 node is 200 x 100. Its centre sits at (200, 100), so the box starts at
// 200 - 100 = 100 and 100 - 50 = 50.
TEST_F(NodeTest, TransformUsesAnchorScaleAndClockwiseRotation) {
    auto n = Node::create();
    n->setContentSize({100.f, 50.f});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(200.f, 100.f);
    n->setScale(2.f);
    EXPECT_EQ(n->getBoundingBox(), Rect(100.f, 50.f, 200.f, 100.f));

    n->setScale(1.f);
    n->setRotation(90.f);  // clockwise: local +x points down the screen
    Vec2 right = n->convertToWorldSpaceAR({10.f, 0.f});
    EXPECT_NEAR(right.x, 200.f, 1e-4f);
    // World y points up, so a clockwise quarter turn takes local (10, 0) to 10 below the anchor:
    // 100 - 10 = 90. The checks allow a small error because the float sine and cosine of 90
    // degrees are not exact.
    EXPECT_NEAR(right.y, 90.f, 1e-4f);
    Vec2 back = n->convertToNodeSpaceAR(right);
    EXPECT_NEAR(back.x, 10.f, 1e-4f);
    EXPECT_NEAR(back.y, 0.f, 1e-4f);
}

TEST_F(NodeTest, WorldSpaceChainsParentsAndAdditionalTransform) {
    auto parent = Node::create();
    parent->setPosition(100.f, 0.f);
    auto child = Node::create();
    child->setPosition(10.f, 20.f);
    parent->addChild(child);
    EXPECT_EQ(child->convertToWorldSpace({}), Vec2(110.f, 20.f));
    // The camera shift applies on top of the parent's own placement.
    AffineTransform camera = AffineTransform::translation(-50.f, 5.f);
    parent->setAdditionalTransform(&camera);
    EXPECT_EQ(child->convertToWorldSpace({}), Vec2(60.f, 25.f));
    // Null takes the extra transform away and leaves the parent's own position as it was.
    parent->setAdditionalTransform(nullptr);
    EXPECT_EQ(child->convertToWorldSpace({}), Vec2(110.f, 20.f));
}

TEST_F(NodeTest, ScenesAndLayersIgnoreTheAnchorAndCoverTheDesignSize) {
    auto scene = Scene::create();
    EXPECT_EQ(scene->getContentSize(), Size(854.f, 480.f));
    EXPECT_EQ(scene->getBoundingBox(), Rect(0.f, 0.f, 854.f, 480.f));
    // The anchor does not shift a scene's position but still serves as pivot: half of 854 is 427,
    // and (854 - 427) / 2 = 213.5.
    scene->setScale(0.5f);  // scales about the centre
    EXPECT_EQ(scene->getBoundingBox(), Rect(213.5f, 120.f, 427.f, 240.f));
}

TEST_F(NodeTest, ChildLookupAndRemovalByTagAndName) {
    auto root = Node::create();
    auto a = Node::create();
    root->addChild(a, 0, 7);
    root->addChild(Node::create(), 0, std::string("named"));
    EXPECT_EQ(root->getChildByTag(7), a.get());
    EXPECT_NE(root->getChildByName("named"), nullptr);
    EXPECT_EQ(root->getChildByTag(8), nullptr);
    root->removeChildByTag(7);
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(root->getChildrenCount(), 1u);
    // A node cannot have two parents.
    auto other = Node::create();
    root->addChild(a);
    // The second addChild is refused and leaves the first parent in place; a node has to be
    // removed before it can move.
    other->addChild(a);
    EXPECT_EQ(a->getParent(), root.get());
}

// Cascading is switched on at the child, not the parent: the plain child still draws at 255 under
// a parent at 128, while the other gets 255 * 128 / 255 = 128.
TEST_F(NodeTest, CascadedOpacityMultipliesIntoChildren) {
    struct Probe : Node {
        // Starts at 0, which neither check expects, so a probe that was never drawn fails.
        uint8_t seen = 0;
        void draw(Renderer&, const DrawState& s) override { seen = s.opacity; }
    };
    auto parent = Node::create();
    parent->setOpacity(128);
    auto plain = std::make_shared<Probe>();
    auto cascading = std::make_shared<Probe>();
    cascading->setCascadeOpacityEnabled(true);
    parent->addChild(plain);
    parent->addChild(cascading);
    testing_support::RecordingRenderer r;
    parent->visit(r, DrawState{});
    EXPECT_EQ(plain->seen, 255);
    EXPECT_EQ(cascading->seen, 128);
}
