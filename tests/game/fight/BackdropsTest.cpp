/*
 * Steps the fight's scrolling backdrops by hand and checks the positions and children they leave.
 * Each test builds the layers of a stage, then calls updateBgLayer and updateMidLayer itself, so
 * one call is one scroll step and no loading or hero is involved. The stage number selects the
 * kind of midground: none, two copies of a picture, or recycled pieces.
 */
#include <cstdlib>
#include <set>

#include "FightTestEnv.h"
#include "base/Random.h"
#include "core/Layer.h"
#include "nodes/Sprite.h"
#include "render/SpriteFrameCache.h"

namespace {

class BackdropsTest : public FightTest {
  protected:
    // The fight's layers of `stage` with both backdrops built, as loading step 0 does.
    void build(unsigned stage) {
        // The scene comes first because the two steps fill layers that belong to it.
        scene = ctrl->createFightScene(stage);
        ctrl->stepInitBgLayer();
        ctrl->stepInitMidLayer2();
    }
    std::shared_ptr<eng::Scene> scene;
};

TEST_F(BackdropsTest, MidgroundModeFollowsTheStageRow) {
    build(0);  // "0"
    EXPECT_EQ(ctrl->midLayer->getChildrenCount(), 0u);
    build(2);  // a picture stem
    ASSERT_NE(ctrl->midSpriteA, nullptr);
    ASSERT_NE(ctrl->midSpriteB, nullptr);
    EXPECT_EQ(ctrl->midLayer->getChildrenCount(), 2u);
    build(1);  // pieces
    // Built right after stage 2, this also shows that the pointer to the earlier copy is cleared.
    EXPECT_EQ(ctrl->midSpriteA, nullptr);
    EXPECT_GT(ctrl->midLayer->getChildrenCount(), 1u);
    EXPECT_EQ(ctrl->midPool.size(), 6u);
}

TEST_F(BackdropsTest, PiecesRecycleOneAtATimeAndTheFourthPieceOfSetThreeNeverShows) {
    build(3);
    const auto c04 = eng::SpriteFrameCache::getInstance().getSpriteFrameByName("UL-c04.png");
    ASSERT_NE(c04, nullptr);
    const size_t onScreen = ctrl->midLayer->getChildrenCount();
    for (int step = 0; step < 3000; ++step) {
        ctrl->updateMidLayer(0.f);
        // The count must hold after every step, so a piece that leaves has to be replaced within
        // the same step.
        ASSERT_EQ(ctrl->midLayer->getChildrenCount(), onScreen) << step;
        for (const eng::NodePtr& child : ctrl->midLayer->getChildren())
            ASSERT_NE(static_cast<eng::Sprite&>(*child).getSpriteFrame(), c04) << step;
    }
}

// A recycled piece draws its pool slot, then its x offset, then its height, in that order on
// every compiler, so a recorded run replays the same scenery on every build.
TEST_F(BackdropsTest, RecycledPieceDrawsSlotOffsetAndHeightInOrder) {
    build(1);
    // Looks one step ahead: a piece 120 wide at x -119.5 would end at -0.5 after moving one unit,
    // so the next update recycles it.
    auto aboutToLeave = [this] {
        for (const eng::NodePtr& child : ctrl->midLayer->getChildren())
            if (child->getPositionX() - 1.f + child->getContentSize().width < 0.f) return true;
        return false;
    };
    for (int step = 0; step < 3000 && !aboutToLeave(); ++step) ctrl->updateMidLayer(0.f);
    ASSERT_TRUE(aboutToLeave());

    constexpr unsigned kSeed = 2;
    // The same seed is set twice: first to work out the expected values, then to let the update
    // draw the same numbers.
    BASE::seedRandom(kSeed);
    BASE::rand();  // the pool slot
    const float x = cfg->win_size.width + static_cast<float>(BASE::rand() % 100);
    // The low 15 bits are scaled to 0 to 1, so 0 gives the lowest height and 32767 the highest.
    const float y = cfg->mid_png_min_y + (cfg->mid_png_max_y - cfg->mid_png_min_y) *
                                             (static_cast<float>(BASE::rand() & 0x7fff) / 32767.f);
    BASE::seedRandom(kSeed);
    ctrl->updateMidLayer(0.f);
    // The recycled piece is expected as the last child of the layer.
    const eng::NodePtr& recycled = ctrl->midLayer->getChildren().back();
    EXPECT_FLOAT_EQ(recycled->getPositionX(), x);
    EXPECT_FLOAT_EQ(recycled->getPositionY(), y);
}

TEST_F(BackdropsTest, CopiesCoverTheScreenWithoutAGapAndStopWhileFrozen) {
    build(2);
    const float w = ctrl->bgSpriteA->getContentSize().width;
    ASSERT_GT(w, 854.f);
    // At one unit a step this is three picture widths, enough for both copies to wrap round.
    for (int step = 0; step < 3 * static_cast<int>(w); ++step) {
        ctrl->updateBgLayer(0.f);
        ctrl->updateMidLayer(0.f);
        for (auto [a, b] : {std::pair{ctrl->bgSpriteA, ctrl->bgSpriteB},
                            std::pair{ctrl->midSpriteA, ctrl->midSpriteB}}) {
            const float ax = a->getPositionX(), bx = b->getPositionX();
            const float lo = std::min(ax, bx), hi = std::max(ax, bx);
            // With a width of 1000, positions -300 and 700 pass: the left copy covers the screen's
            // left edge and the right one starts where it ends.
            ASSERT_LE(lo, 0.f) << step;
            ASSERT_LE(hi, lo + w) << step;  // no gap between the copies
            ASSERT_GE(hi + w, w - 1.f) << step;
        }
    }
    const float ax = ctrl->bgSpriteA->getPositionX(), scroll = ctrl->bgScroll;
    ctrl->frozen = 1;
    ctrl->updateBgLayer(0.f);
    ctrl->updateMidLayer(0.f);
    EXPECT_EQ(ctrl->bgSpriteA->getPositionX(), ax);
    EXPECT_EQ(ctrl->bgScroll, scroll);
    ctrl->frozen = 0;
    ctrl->updateBgLayer(0.f);
    EXPECT_EQ(ctrl->bgScroll, scroll + 1.f);
}

}  // namespace
