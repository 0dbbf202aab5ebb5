#include <algorithm>
#include <cstdio>
#include <set>

#include "PlayTestEnv.h"
#include "nodes/Sprite.h"
#include "render/TextureCache.h"
#include "tmx/TMXLayer.h"
#include "tmx/TMXTiledMap.h"

namespace {

// Fixture fragments are 30 tiles of 32: 960 wide, so each adds 959 to the stage.
constexpr float kFragment = 959.f;

bool isChild(const eng::Node& parent, const eng::Node* node) {
    const auto& c = parent.getChildren();
    return std::any_of(c.begin(), c.end(), [node](const auto& n) { return n.get() == node; });
}

using TerrainTest = PlayTest;

TEST_F(TerrainTest, LandsWhenTheFeetCrossABlockTopWithinOneFrame) {
    start({"play/terrain.tmx"});
    struct Case {
        float feetAbove;  // above the ground top
        float ySpeed;     // before this frame's gravity
        bool lands;
    };
    const Case cases[] = {
        {30.f, -69.f, true},   // crosses 30 points in a frame at the speed limit
        {60.f, -69.f, true},   // clamped to -70: still reaches the top
        {80.f, -69.f, false},  // 70 short of 80: still in the air
        {0.f, 0.f, true},      // standing on it
        {-5.f, -10.f, false},  // feet already below the top: no lift
    };
    for (const Case& c : cases) {
        place(100.f, kGroundTop + c.feetAbove, ROLE_AIRBORNE, c.ySpeed);
        step();
        EXPECT_EQ(bool(layer->getRoleState() & ROLE_GROUNDED), c.lands) << c.feetAbove;
        if (c.lands) {
            EXPECT_FLOAT_EQ(feet(), kGroundTop) << c.feetAbove;
            EXPECT_EQ(layer->getYSpeed(), 0.f);
        }
    }
}

TEST_F(TerrainTest, HeadBumpStopsTheRiseUnderABlock) {
    start({"play/terrain.tmx"});
    place(330.f, kGroundTop);  // under the ceiling block x 300-500, bottom 220
    step();
    layer->keyUP();
    bool bumped = false;
    for (int i = 0; i < 120; ++i) {
        step();
        EXPECT_LE(layer->getRoleY(), 220.f);
        EXPECT_LT(feet(), 252.f);  // never lifted on top of it
        if (!bumped && layer->getRoleY() == 220.f) {
            bumped = true;
            EXPECT_EQ(layer->getYSpeed(), 0.f);
            step();  // the stopped rise is the apex: the fall begins
            EXPECT_EQ(layer->getJumpPhase(), 3);
            EXPECT_LT(layer->getRoleY(), 220.f);
        }
        if (layer->getRoleState() & ROLE_GROUNDED) break;
    }
    EXPECT_TRUE(bumped);
    EXPECT_FLOAT_EQ(feet(), kGroundTop);
}

TEST_F(TerrainTest, SideOfABlockStopsTheHeroButNotItsSpeed) {
    start({"play/terrain.tmx"});
    place(660.f, kGroundTop);  // the wall x 700-732 rises to 130
    while (!(layer->getRoleState() & ROLE_BLOCKED) && layer->getRoleX() < 700.f) step();
    ASSERT_TRUE(layer->getRoleState() & ROLE_BLOCKED);
    float x = layer->getRoleX();
    EXPECT_GE(x + cfg->role_width * 0.5f, 700.f);
    for (int i = 0; i < 30; ++i) {
        EXPECT_FLOAT_EQ(step(), cfg->speed);
        EXPECT_EQ(layer->getRoleX(), x);
        EXPECT_EQ(layer->getRoleState(), ROLE_GROUNDED | ROLE_BLOCKED);
    }
    // Jumping over it frees the hero.
    layer->keyUP();
    for (int i = 0; i < 60; ++i) step();
    EXPECT_GT(layer->getRoleX(), 732.f);
}

TEST_F(TerrainTest, StageLengthLeavesOutTheTransitionFragment) {
    start({"play/terrain.tmx", "play/gap.tmx", "play/trans_loop.tmx"});
    EXPECT_FLOAT_EQ(GameCtrl::getInstance()->stageLength, 2 * kFragment);
    const auto& f = layer->getFragments();
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(f[0]->getPositionX(), 0.f);
    EXPECT_EQ(f[1]->getPositionX(), kFragment);  // neighbours overlap by one pixel
    EXPECT_EQ(f[2]->getPositionX(), 2 * kFragment);
    EXPECT_TRUE(isChild(*layer, f[0].get()));
    EXPECT_TRUE(isChild(*layer, f[1].get()));
    EXPECT_FALSE(isChild(*layer, f[2].get()));
    EXPECT_EQ(layer->getNextMap(), f[1].get());
}

TEST_F(TerrainTest, FragmentsSwapAsHeroAndCameraPassAndTheTransitionRepeats) {
    start({"play/terrain.tmx", "play/gap.tmx", "play/trans_loop.tmx"});
    const auto& f = layer->getFragments();
    auto move = [&](float heroX, float cameraX) {
        layer->setRolePos({heroX, 300.f});
        layer->updateTmx(cameraX);
    };

    move(kFragment + 1.f, 700.f);  // the hero is on the second, the camera still on the first
    EXPECT_EQ(layer->getCurMap(), f[1].get());
    EXPECT_EQ(layer->getCamMap(), f[0].get());
    EXPECT_TRUE(isChild(*layer, f[0].get()));

    move(kFragment + 300.f, kFragment + 1.f);  // both on the second: the first goes
    EXPECT_FALSE(isChild(*layer, f[0].get()));
    EXPECT_EQ(layer->getPrevMap(), f[1].get());
    EXPECT_EQ(layer->getNextMap(), f[2].get());
    EXPECT_TRUE(isChild(*layer, f[2].get()));
    EXPECT_EQ(layer->getFragmentIndex(), 2u);

    // From the transition on, every step brings a fresh copy at the right edge of the last.
    float edge = 2 * kFragment;
    for (int loop = 0; loop < 4; ++loop) {
        move(edge + 1.f, edge + 1.f);
        eng::TMXTiledMap* copy = layer->getNextMap();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->getPositionX(), edge + kFragment) << loop;
        EXPECT_TRUE(std::none_of(f.begin(), f.end(), [copy](auto& m) { return m.get() == copy; }));
        EXPECT_TRUE(isChild(*layer, copy));
        EXPECT_EQ(layer->getFragmentIndex(), 2u);
        edge += kFragment;
    }
    EXPECT_FLOAT_EQ(GameCtrl::getInstance()->stageLength, 2 * kFragment);
}

TEST_F(TerrainTest, TheLoopPlacesItsFewCopiesAgainEachWithAllItsCoins) {
    start({"play/terrain.tmx", "play/gap.tmx", "play/trans_loop.tmx"});
    std::set<eng::TMXTiledMap*> copies;
    float edge = kFragment;  // from the second fragment on
    for (int loop = 0; loop < 8; ++loop) {
        layer->setRolePos({edge + 1.f, 300.f});
        layer->updateTmx(edge + 1.f);
        eng::TMXTiledMap* copy = layer->getNextMap();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->getPositionX(), edge + kFragment) << loop;
        if (loop == 0) {  // the original transition fragment comes first
            edge += kFragment;
            continue;
        }
        eng::TMXLayer* coins = copy->getLayer("coin");
        EXPECT_EQ(coins->getTileGIDAt({5, 0}), 1u) << "copy " << loop << " is missing its coin";
        coins->removeTileAt({5, 0});  // collected on the way
        copies.insert(copy);
        edge += kFragment;
    }
    EXPECT_LE(copies.size(), 3u) << "copies left behind are placed again";
}

TEST_F(TerrainTest, StageWithoutLoopEndsOnItsLastFragment) {
    start({"play/terrain.tmx", "play/gap.tmx"});
    const auto& f = layer->getFragments();
    layer->setRolePos({kFragment + 10.f, 300.f});
    layer->updateTmx(kFragment + 10.f);
    EXPECT_EQ(layer->getNextMap(), nullptr);
    layer->setRolePos({5000.f, 300.f});  // far past the end
    layer->updateTmx(4800.f);
    EXPECT_EQ(layer->getCurMap(), f[1].get());

    GameCtrl::getInstance()->stageLength = 0.f;
    start({"play/terrain.tmx"});
    EXPECT_EQ(layer->getNextMap(), nullptr);
    EXPECT_FLOAT_EQ(GameCtrl::getInstance()->stageLength, kFragment);
}

TEST_F(TerrainTest, BrokenFragmentIsLeftOutOfTheStage) {
    start({"play/terrain.tmx", "play/missing.tmx", "play/gap.tmx"});
    ASSERT_EQ(layer->getFragments().size(), 2u);
    EXPECT_EQ(layer->getFragments()[1]->getPositionX(), kFragment);
    EXPECT_FLOAT_EQ(GameCtrl::getInstance()->stageLength, 2 * kFragment);

    start({"play/missing.tmx"});
    EXPECT_EQ(layer->getCurMap(), nullptr);
    place(100.f, 200.f, ROLE_AIRBORNE);
    for (int i = 0; i < 10; ++i) step();  // nothing to stand on: the hero falls
    EXPECT_LT(feet(), 200.f);
}

TEST_F(TerrainTest, RushLaysPlanksThatAreSolidOnlyInsideTheFillZone) {
    start({"play/gap.tmx"});
    place(200.f, kGroundTop);
    layer->changeFruitStatus(FRUIT_RUSH, FRUIT_ACTIVE);
    // The floor x 300-700 is covered up to 690 with 96-wide planks: 300, 396, ..., 684.
    EXPECT_EQ(layer->getFloorPlankCount(), 5u);
    float limit = 200.f + cfg->rush_speed_coff * cfg->speed * cfg->rush_time * 60.f + 854.f;
    EXPECT_FLOAT_EQ(layer->getFloorFillLimit(), limit);

    // After the rush, inside the zone, the floor holds the hero up.
    while (layer->isRushing()) step();
    place(400.f, kGroundTop + 20.f, ROLE_AIRBORNE, -25.f);
    step();
    EXPECT_TRUE(layer->getRoleState() & ROLE_GROUNDED);
    EXPECT_FLOAT_EQ(feet(), kGroundTop);
}

TEST_F(TerrainTest, StageTwoStreamsItsBackdropSlices) {
    start({"play/terrain.tmx", "play/gap.tmx"}, 2);
    auto slices = [&] {
        std::vector<float> xs;
        for (const auto& c : layer->getChildren())
            if (c->getLocalZOrder() == 0 && dynamic_cast<eng::Sprite*>(c.get()))
                xs.push_back(c->getPositionX());
        return xs;
    };
    EXPECT_EQ(slices(), (std::vector<float>{0.f, 930.f}));
    EXPECT_EQ(layer->getBgSliceIndex(), 1u);

    auto& cache = eng::TextureCache::getInstance();
    auto cached = [&] {
        std::vector<int> held;
        for (int i = 0; i < 32; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "map/2/c-%02d.png", i);
            if (cache.getTextureForKey(name)) held.push_back(i);
        }
        return held;
    };
    layer->updateTmx(931.f);
    EXPECT_EQ(layer->getBgSliceIndex(), 2u);
    cache.waitForAsync();
    cache.deliverAsyncResults();
    EXPECT_EQ(slices(), (std::vector<float>{930.f, 1860.f}));

    // Further on, the slices the camera has passed leave the cache (all 32 would hold 57 MB);
    // the two every start shows stay.
    for (float x : {1861.f, 2791.f, 3721.f}) {
        layer->updateTmx(x);
        cache.waitForAsync();
        cache.deliverAsyncResults();
    }
    EXPECT_EQ(slices(), (std::vector<float>{3720.f, 4650.f}));
    EXPECT_EQ(cached(), (std::vector<int>{0, 1, 4, 5}));
    start({"play/terrain.tmx"}, 3);  // other stages have no slices
    EXPECT_EQ(cached(), (std::vector<int>{0, 1})) << "a finished stage lets go of its stream";
    layer->updateTmx(5000.f);
    EXPECT_EQ(layer->getBgSliceIndex(), 0u);
    EXPECT_TRUE(slices().empty());
}

}  // namespace
