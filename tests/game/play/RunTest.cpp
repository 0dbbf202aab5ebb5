/*
 * Covers what surrounds a run rather than the hero's motion: spending carried items at the start,
 * revival, hit points, death, the skill cut-in and the win. The tests start a layer on a fixture
 * map, push it into the state of interest and read the outcome from the layer, the saved record or
 * the shared GameCtrl's pause mode. takePauseMode reads that mode and clears frozen, so one test
 * can ask for several screens in turn. The fixture resets cfg before each test and puts the item
 * record back afterwards, so changes to either stay inside one test.
 */
#include <filesystem>

#include "PlayTestEnv.h"
#include "anim/Armature.h"
#include "config/PkBlobFile.h"

namespace {

using RunTest = PlayTest;

TEST_F(RunTest, CarriedItemsAreSpentOncePerRunButNeverInTraining) {
    for (unsigned stage : {0u, 1u}) {
        for (uint16_t item = 1; item <= 4; ++item) pkBlob->addItem(item, 2);
        // Counts carry over between the two passes, so they are read again after each top-up. An
        // item that began at 0 has 2 before and after stage 0, then 4 before stage 1 and 3 after.
        // Slot 0 stays unused because item ids start at 1.
        uint32_t before[5];
        for (uint16_t item = 1; item <= 4; ++item) before[item] = pkBlob->getItemNums(item);
        // With an earlier save removed, the file can exist below only if this start wrote it.
        std::filesystem::remove(CONFIG::pkBlobPath());

        start({"play/flat.tmx"}, stage);
        bool spent = stage != 0;
        for (uint16_t item = 1; item <= 4; ++item)
            EXPECT_EQ(pkBlob->getItemNums(item), before[item] - (spent ? 1 : 0))
                << "stage " << stage << " item " << item;
        for (FRUIT_EFFECT k : {FRUIT_COVER, FRUIT_GOLDEN, FRUIT_RUSH, FRUIT_MAGNET})
            EXPECT_EQ(layer->getFruitStatus(k), spent ? FRUIT_ACTIVE : FRUIT_IDLE) << stage;
        EXPECT_EQ(std::filesystem::exists(CONFIG::pkBlobPath()), spent) << stage;
    }
}

TEST_F(RunTest, RunWithoutItemsDoesNotSave) {
    for (uint16_t item = 1; item <= 4; ++item)
        while (pkBlob->getItemNums(item) > 0) pkBlob->delItem(item, 1);
    std::filesystem::remove(CONFIG::pkBlobPath());
    start({"play/flat.tmx"});
    EXPECT_FALSE(std::filesystem::exists(CONFIG::pkBlobPath()));
    EXPECT_TRUE(layer->getRoleArm()->isVisible());
}

TEST_F(RunTest, ReviveRestoresHitPointsAndFloatsOverTheGap) {
    // Lost with no rush, or just after one, its ending still playing.
    for (bool afterRush : {false, true}) {
        SCOPED_TRACE(afterRush ? "after a rush" : "after a fall");
        start({"play/gap.tmx"});
        // Read before setHP(1) lowers it, as the value the revival must bring back.
        unsigned full = layer->getHP();
        ASSERT_GT(full, 0u);
        if (afterRush) {
            layer->changeFruitStatus(FRUIT_RUSH, FRUIT_ACTIVE);
            layer->changeFruitStatus(FRUIT_RUSH, FRUIT_ENDING);
        }
        layer->setHP(1);
        place(500.f, -150.f, ROLE_AIRBORNE | ROLE_DEAD);  // fell into the gap
        layer->relive();
        EXPECT_FALSE(layer->getRoleState() & ROLE_DEAD);
        EXPECT_EQ(layer->getHP(), full);
        EXPECT_TRUE(layer->isRushing());
        EXPECT_EQ(layer->getFruitStatus(FRUIT_RUSH), FRUIT_ACTIVE);
        EXPECT_EQ(layer->getFruitStatus(FRUIT_MAGNET), FRUIT_ACTIVE);
        // A dead hero's updateRole returns 0, so a positive step from here also shows that he can
        // move again.
        layer->setRolePos({500.f, 400.f});
        EXPECT_GT(layer->updateRole(kDt), 0.f);
        EXPECT_GT(layer->getRoleY(), 300.f);
    }
}

TEST_F(RunTest, TunedHitPointsReplaceEveryValue) {
    cfg->role_hp = 50;
    start({"play/flat.tmx"});
    EXPECT_EQ(layer->getHP(), 50u);
    layer->setHP(3);
    EXPECT_EQ(layer->getHP(), 50u);
}

// The modal screen the controller was asked for, and a controller ready for the next one.
int takePauseMode() {
    GameCtrl* ctrl = GameCtrl::getInstance();
    int mode = ctrl->getPauseMode();
    ctrl->frozen = 0;
    return mode;
}

TEST_F(RunTest, DeathOpensTheRevivalWhileRevivalsRemainElseTheLoss) {
    start({"play/flat.tmx"});
    // With a limit of 2, counts 0 and 1 still offer a revival, while 2 and 5 are at or past it and
    // lose.
    cfg->die_times = 2;
    const struct {
        uint32_t revivesUsed;
        int mode;
    } cases[] = {{0, PAUSE_REVIVE}, {1, PAUSE_REVIVE}, {2, PAUSE_LOSE}, {5, PAUSE_LOSE}};
    for (const auto& c : cases) {
        GameCtrl::getInstance()->reviveCount = c.revivesUsed;
        layer->roleDie();
        EXPECT_EQ(takePauseMode(), c.mode) << c.revivesUsed;
    }
}

TEST_F(RunTest, SkillInTheAirWaitsForTheLanding) {
    start({"play/flat.tmx"});
    place(100.f, kGroundTop + 80.f, ROLE_AIRBORNE);
    layer->getRoleArm()->getAnimation()->play("JUMP", -1, 0);
    // The controller outlives each test and may still hold an earlier mode, so "nothing yet" means
    // unchanged from this baseline.
    int before = takePauseMode();
    layer->fireSkill();
    EXPECT_EQ(takePauseMode(), before);  // nothing yet
    EXPECT_TRUE(layer->getRoleArm()->isVisible());

    // The bound of 60 steps makes a hero who never lands fail the checks below instead of looping
    // forever.
    for (int i = 0; i < 60 && !(layer->getRoleState() & ROLE_GROUNDED); ++i) step();
    EXPECT_EQ(takePauseMode(), PAUSE_SKILL);  // the landing fired it
    EXPECT_FALSE(layer->getRoleArm()->isVisible());

    // When the cut-in is over the next step only brings the hero back and shoots.
    layer->setSkillEnded();
    float x = layer->getRoleX();
    EXPECT_EQ(layer->updateRole(kDt), 0.f);
    EXPECT_EQ(layer->getRoleX(), x);
    EXPECT_TRUE(layer->getRoleArm()->isVisible());
    EXPECT_GT(layer->updateRole(kDt), 0.f);
}

TEST_F(RunTest, WinSlowsTheHeroAndOpensTheResultWithTheWinEffect) {
    start({"play/flat.tmx"});
    layer->roleWin();
    EXPECT_FLOAT_EQ(layer->getSpeed(), 3.f);
    eng::Armature* win = nullptr;
    for (const auto& c : layer->getChildren())
        if (auto* a = dynamic_cast<eng::Armature*>(c.get()); a && c->getLocalZOrder() == 100)
            win = a;
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->getAnimation()->getCurrentMovementID(), "win");
    // The layer is not in a running scene here, so the animation is advanced by hand before the
    // pause mode is read.
    win->update(kDt);  // the start of "win"
    EXPECT_EQ(takePauseMode(), PAUSE_WIN);
}

}  // namespace
