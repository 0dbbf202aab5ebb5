/*
 * Checks how fruits are placed, taken and timed out on a running GameLayer. The pickup tests drop
 * a fruit with addFruit where the hero's next frame will bring him, run that frame, then read
 * fruitCount, the fruits map and the status of each kind. Others set a status directly through
 * changeFruitStatus and follow it frame by frame, sixty to the second. Tests that advance with
 * frame() call start() and then runInScene() first.
 */
#include <string>

#include "PlayTestEnv.h"
#include "anim/Armature.h"

namespace {

using FruitsTest = PlayTest;

// A fruit of `kind` at (x, y) on the layer, as the stage table would place it.
eng::Armature* addFruit(GameLayer& layer, FRUIT_EFFECT kind, float x, float y) {
    // The callback enters the fruit in layer.fruits, the map the tests expect a pickup to empty.
    // The pointer returned is null unless the callback has run before createFruit_N returns.
    eng::Armature* made = nullptr;
    GameCtrl::createFruit_N({{x, y}}, &layer, 2, kind, [&](eng::Armature* fruit) {
        layer.fruits.emplace(fruit, kind);
        made = fruit;
    });
    return made;
}

TEST_F(FruitsTest, EveryStageGetsTheFruitsOfItsRowAndTheTrainingRushIsHidden) {
    for (unsigned stage : {0u, 1u, 4u}) {
        SCOPED_TRACE(stage);
        const DUNGEON_CFG* row = CONFIG::getDungeonCfg(stage);
        start(row->tmx, stage);
        // One fruit is expected for each entry in the row's four lists. The hidden rush of stage 0
        // is still created and counted.
        size_t want =
            row->magnet.size() + row->golden.size() + row->cover.size() + row->rush.size();
        EXPECT_EQ(layer->fruits.size(), want);
        for (auto& [fruit, kind] : layer->fruits)
            EXPECT_EQ(fruit->isVisible(), !(stage == 0 && kind == FRUIT_RUSH));
    }
}

TEST_F(FruitsTest, AFruitIsTakenOnlyWithinAHundredOfTheHerosCentre) {
    struct Case {
        float dx;
        bool taken;
    } const cases[] = {{0.f, true}, {60.f, true}, {-100.f, true}, {-110.f, false}, {130.f, false}};
    for (auto c : cases) {
        SCOPED_TRACE(c.dx);
        start({"play/flat.tmx"});
        runInScene();
        place(300.f, kGroundTop);
        frame();
        const float x = layer->getRoleX() + 7.f;  // where the next step puts the hero
        eng::Armature* fruit = addFruit(*layer, FRUIT_COVER, x + c.dx, layer->getRoleY() - 30.f);
        // With the overlap assured, distance alone can refuse the fruits at -110 and 130.
        fruit->setScale(4.f);  // boxes overlap in every case
        frame();
        EXPECT_EQ(layer->fruitCount, c.taken ? 1u : 0u);
        EXPECT_EQ(layer->getFruitStatus(FRUIT_COVER), c.taken ? FRUIT_ACTIVE : FRUIT_IDLE);
    }
}

TEST_F(FruitsTest, TwoFruitsInOneFrameAreBothTakenAndARushBringsAMagnet) {
    start({"play/flat.tmx"});
    runInScene();
    place(300.f, kGroundTop);
    frame();
    const float x = layer->getRoleX() + 7.f, y = layer->getRoleY() - 30.f;
    addFruit(*layer, FRUIT_RUSH, x, y);
    addFruit(*layer, FRUIT_GOLDEN, x + 10.f, y);
    frame();
    // The magnet that comes with the rush is not counted as a fruit: three effects run, but the
    // count is 2.
    EXPECT_EQ(layer->fruitCount, 2u);
    EXPECT_TRUE(layer->fruits.empty());
    EXPECT_EQ(layer->getFruitStatus(FRUIT_RUSH), FRUIT_ACTIVE);
    EXPECT_EQ(layer->getFruitStatus(FRUIT_MAGNET), FRUIT_ACTIVE);
    EXPECT_EQ(layer->getFruitStatus(FRUIT_GOLDEN), FRUIT_ACTIVE);
    for (int i = 0; i < 5 * 60 + 1; ++i) step();
    EXPECT_EQ(layer->getFruitStatus(FRUIT_MAGNET), FRUIT_IDLE);  // the magnet's 5 s
    EXPECT_EQ(layer->getFruitStatus(FRUIT_RUSH), FRUIT_ENDING);  // rush_time, the same 5 s
}

TEST_F(FruitsTest, TheMagnetLastsFiveSecondsAndASecondMagnetStartsThemAgain) {
    start({"play/flat.tmx"});
    runInScene();
    place(300.f, kGroundTop);
    frame();
    // The ASSERT leaves only this lambda, not the test, so the checks after a failed take() still
    // run.
    auto take = [&] {
        addFruit(*layer, FRUIT_MAGNET, layer->getRoleX() + 7.f, layer->getRoleY() - 30.f);
        frame();
        ASSERT_TRUE(layer->fruits.empty());
    };
    take();
    frames(4 * 60);
    EXPECT_EQ(layer->getFruitStatus(FRUIT_MAGNET), FRUIT_ACTIVE);
    take();  // 4 s in: five more from here
    // This ends about 8 s after the first magnet, which alone would have run out at 5 s. The last
    // wait ends just past 9 s: restarted time is over by then, whereas time added to the remainder
    // would last until 10 s.
    frames(4 * 60);
    EXPECT_EQ(layer->getFruitStatus(FRUIT_MAGNET), FRUIT_ACTIVE);
    frames(60 + 2);
    EXPECT_EQ(layer->getFruitStatus(FRUIT_MAGNET), FRUIT_IDLE);
}

TEST_F(FruitsTest, TheCoverTakesOneHitAndItsEndingBlocksANewCover) {
    start({"play/enemies.tmx"});
    runInScene();
    layer->changeFruitStatus(FRUIT_COVER, FRUIT_ACTIVE);
    place(720.f, kGroundTop);  // on the crab
    frame();
    EXPECT_EQ(layer->getHP(), 100u);
    EXPECT_EQ(layer->getFruitStatus(FRUIT_COVER), FRUIT_ENDING);
    layer->changeFruitStatus(FRUIT_COVER, FRUIT_ACTIVE);  // a new cover fruit now does nothing
    EXPECT_EQ(layer->getFruitStatus(FRUIT_COVER), FRUIT_ENDING);
    // Putting the hero back at 300 each frame keeps him from running into the crab again at 7 a
    // frame. The limit of 200 turns an ending that never finishes into a failed check instead of a
    // hang.
    for (int i = 0; i < 200 && layer->getFruitStatus(FRUIT_COVER) != FRUIT_IDLE; ++i) {
        place(300.f, kGroundTop);
        frame();
    }
    EXPECT_EQ(layer->getFruitStatus(FRUIT_COVER), FRUIT_IDLE);  // "COVERdead" has finished
    layer->changeFruitStatus(FRUIT_COVER, FRUIT_ACTIVE);
    EXPECT_EQ(layer->getFruitStatus(FRUIT_COVER), FRUIT_ACTIVE);
}

TEST_F(FruitsTest, GoldenGrowsHoldsAndShrinksBackInEightSeconds) {
    start({"play/flat.tmx"});
    layer->changeFruitStatus(FRUIT_GOLDEN, FRUIT_ACTIVE);
    // roleScale jumps to 1.5 at once, while the armature's own scale grows over the first second.
    EXPECT_FLOAT_EQ(GameLayer::roleScale, 1.5f);
    // One second of growth, six of holding and one of shrinking make 480 frames. Were cfg->scale
    // 0.6, the hero would be at 0.8 at frames 30 and 450. The last mark is one frame past the end.
    struct Mark {
        int frame;
        float heroScale;
        FRUIT_EFFECT_STATUS status;
    } const marks[] = {{30, cfg->scale + (1.f - cfg->scale) * 0.5f, FRUIT_ACTIVE},
                       {60, 1.f, FRUIT_ACTIVE},
                       {420, 1.f, FRUIT_ACTIVE},
                       {450, 1.f - (1.f - cfg->scale) * 0.5f, FRUIT_ACTIVE},
                       {481, cfg->scale, FRUIT_IDLE}};
    // Carries over from mark to mark, so the second mark runs only 30 more steps.
    int done = 0;
    for (const Mark& m : marks) {
        for (; done < m.frame; ++done) step();
        SCOPED_TRACE(m.frame);
        EXPECT_NEAR(layer->getRoleArm()->getScale(), m.heroScale, 0.02f);
        EXPECT_EQ(layer->getFruitStatus(FRUIT_GOLDEN), m.status);
    }
    // roleScale is static and outlives this layer, so a value left at 1.5 would reach later runs.
    EXPECT_FLOAT_EQ(GameLayer::roleScale, 1.f);
}

}  // namespace
