/*
 * Checks the scene transition picker, the tutorial tips and the masks on bare nodes, without
 * running a scene. The helpers hang their nodes under a parent with fixed tags, and the cases find
 * them again by tag to check position, order and removal. Hole sizes are read from the polygon of
 * the draw node, so nothing has to be rendered.
 */
#include <gtest/gtest.h>

#include "base/AssetFolders.h"
#include "base/CocoUtilScreen.h"
#include "core/Scene.h"
#include "core/TransitionScene.h"
#include "nodes/ClippingNode.h"
#include "nodes/DrawNode.h"
#include "platform/FileUtils.h"

namespace {

// The tips name real pictures such as tutor/01.png, so the file lookup is pointed at the shipped
// assets before each case.
class CocoUtilScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& files = eng::FileUtils::getInstance();
        files.setAssetRoot(BRINDLEWAY_ASSETS_DIR);
        files.setSearchPaths(BASE::assetSearchPaths());
    }
};

TEST_F(CocoUtilScreenTest, TransitionCodesOutsideTheTableSwitchAtOnce) {
    auto scene = eng::Scene::create();
    // The codes 0 and 34 sit just outside the valid range of 1 to 33. Such a code hands back the
    // very scene passed in, with no wrapper.
    for (int code : {0, 34, -1}) EXPECT_EQ(CocoUtil::selectTrans(scene, code, 1.f), scene) << code;
    for (int code : {1, 7, 33}) {
        auto shown = CocoUtil::selectTrans(scene, code, 1.f);
        EXPECT_NE(shown, scene) << code;
        EXPECT_NE(dynamic_cast<eng::TransitionScene*>(shown.get()), nullptr) << code;
    }
}

TEST_F(CocoUtilScreenTest, TipsAddTheArrowOnlyWithAPosition) {
    auto parent = eng::Node::create();
    // The negative x of the second point means that no arrow is wanted; the tip itself still
    // appears.
    CocoUtil::showTips("tutor/01.png", parent.get(), {100.f, 100.f}, {-1.f, 200.f}, 0.f);
    EXPECT_NE(parent->getChildByTag(CocoUtil::TAG_TIP), nullptr);
    EXPECT_EQ(parent->getChildByTag(CocoUtil::TAG_ARROW), nullptr);

    CocoUtil::showTips("tutor/01.png", parent.get(), {100.f, 100.f}, {300.f, 200.f}, -1.f);
    eng::Node* arrow = parent->getChildByTag(CocoUtil::TAG_ARROW);
    ASSERT_NE(arrow, nullptr);
    // The arrow was asked for at y 200 and sits 10 points lower, at 190.
    EXPECT_EQ(arrow->getPosition(), eng::Vec2(300.f, 190.f));
    EXPECT_EQ(arrow->getScaleY(), -1.f);
    EXPECT_EQ(arrow->getLocalZOrder(), CocoUtil::Z_TIP);

    CocoUtil::initOneCircleMask2(parent.get(), {10.f, 10.f}, 30.f);
    // A child without one of the helper's tags, which clearMask must leave in place.
    auto other = eng::Node::create();
    parent->addChild(other);
    CocoUtil::clearMask(parent.get());
    ASSERT_EQ(parent->getChildrenCount(), 1u);  // both tips, the arrow and the mask are gone
    EXPECT_EQ(parent->getChildren()[0], other);
    CocoUtil::clearMask(parent.get());  // nothing to clear
    EXPECT_EQ(parent->getChildrenCount(), 1u);
}

TEST_F(CocoUtilScreenTest, RectMaskHoleFollowsTheTargetsAnchor) {
    auto target = eng::Node::create();
    target->setAnchorPoint({0.f, 0.f});
    target->setPosition(100.f, 50.f);
    target->setContentSize({40.f, 20.f});
    // Reduces the first polygon to its lowest and highest corner, so the checks do not depend on
    // the order in which the corners were added. at(0) throws if no polygon was drawn.
    auto hole = [](const eng::DrawNode& node) {
        const auto& poly = node.getPolygons().at(0);
        eng::Vec2 lo = poly[0], hi = poly[0];
        for (eng::Vec2 p : poly) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        return std::pair{lo, hi};
    };
    auto [lo, hi] = hole(*CocoUtil::getDrawNodeRect(*target));
    EXPECT_EQ(lo, eng::Vec2(100.f, 50.f));
    // With the anchor at the lower left the hole starts at the position itself: 100 + 40 = 140
    // across, and 50 + 20 + 4 = 74 up.
    EXPECT_EQ(hi, eng::Vec2(140.f, 74.f));  // 4 points taller than the target
    target->setAnchorPoint({0.5f, 0.5f});
    std::tie(lo, hi) = hole(*CocoUtil::getDrawNodeRect(*target));
    // With a centred anchor half the size goes to each side: 100 - 20 = 80 and 50 - 10 = 40. The
    // height is then exactly the target's 20, without the 4 extra points.
    EXPECT_EQ(lo, eng::Vec2(80.f, 40.f));
    EXPECT_EQ(hi, eng::Vec2(120.f, 60.f));

    auto parent = eng::Node::create();
    EXPECT_EQ(CocoUtil::initOneRectMask(parent.get(), *target), parent.get());
    auto* clipper = parent->getChildByTag<eng::ClippingNode>(CocoUtil::TAG_MASK);
    ASSERT_NE(clipper, nullptr);
    // Inverted clipping draws the content outside the stencil, which leaves the target's rectangle
    // uncovered.
    EXPECT_TRUE(clipper->isInverted());
    EXPECT_EQ(clipper->getLocalZOrder(), CocoUtil::Z_MASK);
    EXPECT_NE(clipper->getStencil(), nullptr);
}

}  // namespace
