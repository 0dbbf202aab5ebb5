#include "PlayTestEnv.h"
#include "fight/PkStatusLayer.h"
#include "fight/ResultRules.h"
#include "nodes/LabelAtlas.h"
#include "tmx/TMXLayer.h"
#include "tmx/TMXTiledMap.h"

namespace {

// terrain.tmx has coins in row 10 (y 128-160): columns 3, 4, 5 with tile ids 2, 1, 4 (prize
// 2, 1, 1) and column 20 with id 3 (prize 0, never attracted).
class CoinsTest : public PlayTest {
  protected:
    void SetUp() override {
        PlayTest::SetUp();
        start({"play/terrain.tmx"});
        place(40.f, kGroundTop);
    }
    uint32_t tile(int col) const {
        return layer->getCurMap()->getLayer("coin")->getTileGIDAt({static_cast<float>(col), 10.f});
    }
    void runTo(float x) {
        for (int i = 0; i < 400 && layer->getRoleX() < x; ++i) step();
    }
};

TEST_F(CoinsTest, TouchCollectsByTileIdParity) {
    runTo(250.f);
    EXPECT_EQ(tile(3) | tile(4) | tile(5), 0u);
    EXPECT_EQ(layer->coinCountA, 2u);  // ids 2 and 4
    EXPECT_EQ(layer->coinCountB, 1u);  // id 1
    EXPECT_EQ(tile(20), 3u);

    runTo(680.f);  // a tile the magnet ignores is still taken by touch
    EXPECT_EQ(tile(20), 0u);
    EXPECT_EQ(layer->coinCountB, 2u);
}

// The counter a player watches during the run is what the result screen pays in: gold coins
// (kind A) a hundred, silver ones (kind B) one, whether touched or pulled by the magnet.
TEST_F(CoinsTest, HudCounterShowsWhatTheRunPays) {
    auto hud = PkStatusLayer::create();
    GameCtrl* ctrl = GameCtrl::getInstance();
    PkStatusLayer* const before = ctrl->hud;
    ctrl->hud = hud.get();
    struct Restore {
        GameCtrl* ctrl;
        PkStatusLayer* hud;
        ~Restore() { ctrl->hud = hud; }
    } restore{ctrl, before};

    runTo(250.f);
    EXPECT_EQ(hud->coinLabel->getString(), "201");  // two gold, one silver
    runTo(680.f);
    EXPECT_EQ(hud->coinLabel->getString(), "202");
    EXPECT_EQ(ResultRules::coinsEarned(ResultRules::figuresOf(layer.get())), 202u);
}

TEST_F(CoinsTest, MagnetPullsPrizeCoinsAheadAndFliesThemIn) {
    const size_t children = layer->getChildrenCount();
    layer->changeFruitStatus(FRUIT_MAGNET, FRUIT_ACTIVE);
    step();
    // Lifted out of the layer at once, before the hero's body reaches them.
    EXPECT_EQ(tile(3) | tile(4) | tile(5), 0u);
    EXPECT_EQ(layer->getChildrenCount(), children) << "they fly on sprites made with the run";

    for (int i = 0; i < 60; ++i) step();
    EXPECT_EQ(layer->coinCountA, 2u);  // prize 1
    EXPECT_EQ(layer->coinCountB, 1u);  // prize 2

    runTo(690.f);  // still within the magnet's five seconds
    ASSERT_TRUE(layer->getFruitStatus(FRUIT_MAGNET) == FRUIT_ACTIVE);
    EXPECT_EQ(tile(20), 3u);  // prize 0: neither pulled nor touched while the magnet runs
}

}  // namespace
