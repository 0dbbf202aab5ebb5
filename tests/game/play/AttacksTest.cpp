/*
 * Plays the hero's attacks on a small loaded stage and checks who is hurt, by how much and how
 * soon. A test loads a fixture, looks up the crab where it needs one, places the hero at a chosen
 * distance, asks for an attack and steps the game until the blow lands. Where a flight or a shot
 * has to play out, the layer is first put in a scene and driven with frame() instead of step().
 * The hero runs on by himself, so tests that last several steps and depend on distance put him
 * back each time.
 */
#include <string>

#include "PlayTestEnv.h"
#include "anim/Armature.h"
#include "fight/PauseMode.h"
#include "fight/PkStatusLayer.h"

namespace {

using AttacksTest = PlayTest;

// The info points into the layer's own enemies, so writing through it changes the live monster,
// and it must be looked up again after each start(). Both pointers are null when no monster has
// look 1; callers use them unchecked, so their fixture must hold one.
std::pair<eng::Armature*, ARM_INFO*> crabOf(GameLayer& layer) {
    for (auto& [arm, info] : layer.enemies)
        if (info.look() == 1) return {arm, &info};
    return {nullptr, nullptr};
}

std::string heroMovement(GameLayer& layer) {
    return layer.getRoleArm()->getAnimation()->getCurrentMovementID();
}

TEST_F(AttacksTest, TheShortestReachThatTouchesDecidesDamageAndAPerfectHit) {
    // Level 1: attack 20; reaches 160/120/90 at 100/150/120 percent. The crab (700) has
    // defence 2 and its body starts 70 before its x.
    struct Case {
        // Distance is counted from the hero's x to the crab's left edge at 630. At 110 away the 90
        // reach misses and the 120 one touches, so 150 % of 20 gives 30, less defence 2: 28.
        float heroX;
        int reachIndex;
        int damage;
        const char* movement;
    } const cases[] = {
        {700.f - 70.f - 80.f, 0, 24 - 2, "ACT-04"},   // within reach3
        {700.f - 70.f - 110.f, 1, 30 - 2, "ACT-04"},  // within reach2
        {700.f - 70.f - 150.f, 2, 20 - 2, "ACT-03"},  // within reach1 only
        {700.f - 70.f - 200.f, 100, 0, "ACT-03"},     // nothing in reach: a swing all the same
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heroX);
        start({"play/enemies.tmx"});
        auto [crab, info] = crabOf(*layer);
        place(c.heroX, kGroundTop);
        // 100 is no valid index: the call overwrites it when a reach touches, and the last case
        // expects it back unchanged.
        int reach = 100;
        EXPECT_EQ(layer->getRoleAttackMonsterHurt(*info, layer->getMonBodyRect(crab, 1), reach, 0),
                  c.damage);
        EXPECT_EQ(reach, c.reachIndex);
        // The call above only works out the damage. Had it also taken hp, the crab would lose the
        // amount twice once this real swing lands.
        layer->setAttacking(true);
        step();
        EXPECT_EQ(info->hp, 40 - c.damage);
        EXPECT_EQ(heroMovement(*layer), c.movement);
    }
}

TEST_F(AttacksTest, DefenceNeverTakesMoreThanNineteenTwentiethsAndTheSecondHeroHitsHarder) {
    // Within reach3 at level 1: 120 % of attack 20 is 24, the second hero's 10 % more is 26.
    struct Case {
        uint8_t role;
        unsigned def;
        // Integer division gives the floor: 24 / 20 and 26 / 20 are both 1. Defence 23 meets it
        // exactly, as 24 - 23 is 1 too, while 30 and 60 would otherwise push the damage below
        // zero.
        int damage;
    } const cases[] = {
        {0, 2, 22}, {1, 2, 24}, {0, 30, 24 / 20}, {0, 23, 24 / 20}, {1, 60, 26 / 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "hero " << int(c.role) + 1 << ", defence " << c.def);
        pkBlob->curRole = c.role;
        start({"play/enemies.tmx"});
        auto [crab, info] = crabOf(*layer);
        // Both the row and the info are copied, so the changed defence reaches neither the live
        // crab nor the row its info points to.
        MONSTER_CFG row = *info->monsterCfg;
        row.def = c.def;
        ARM_INFO probe = *info;
        probe.monsterCfg = &row;
        place(700.f - 70.f - 80.f, kGroundTop);
        int reach = 100;
        EXPECT_EQ(layer->getRoleAttackMonsterHurt(probe, layer->getMonBodyRect(crab, 1), reach, 0),
                  c.damage);
    }
}

TEST_F(AttacksTest, AMonsterStruckDownInTheFrameItTouchesTheHeroDoesNoHarm) {
    start({"play/enemies.tmx"});
    auto [crab, info] = crabOf(*layer);
    info->hp = 1;
    place(720.f, kGroundTop);  // on the crab, which a touch would make cost 7
    layer->setAttacking(true);
    step();
    // Each reach takes far more than 1 hp, so reading 0 also shows that hp stops there and does
    // not go negative.
    EXPECT_EQ(info->hp, 0);
    EXPECT_EQ(layer->getHP(), 100u);
    EXPECT_EQ(layer->damageTaken, 0u);
}

TEST_F(AttacksTest, OneCommandGivesOneSwingPerInterval) {
    start({"play/flat.tmx"});
    layer->setAttacking(true);
    step();
    EXPECT_EQ(heroMovement(*layer), "ACT-03");
    // Replaces the swing's movement by hand, so that a second ACT-03 can only come from a new
    // swing.
    layer->getRoleArm()->getAnimation()->play("RUN", -1, 1);
    layer->setAttacking(true);  // inside the cool-down: waits
    step();
    EXPECT_EQ(heroMovement(*layer), "RUN");
    for (int i = 0; i < int(layer->attackInterval * 60.f) + 1; ++i) step();
    EXPECT_EQ(heroMovement(*layer), "ACT-03");  // the request held over fires after it
}

TEST_F(AttacksTest, AMonsterKilledByMeleeFliesOffAndIsNotHitAgain) {
    start({"play/enemies.tmx"});
    runInScene();
    auto [crab, info] = crabOf(*layer);
    info->hp = 10;
    place(700.f - 70.f - 80.f, kGroundTop);
    layer->setAttacking(true);
    frame();
    EXPECT_EQ(info->hp, 0);
    EXPECT_EQ(layer->killCount, 1u);
    EXPECT_EQ(crab->getTag(), GameLayer::kKilledTag);
    EXPECT_EQ(info->bloodBar, nullptr);
    const float y = crab->getPositionY();
    frames(int(cfg->monster_hit_dura * 60.f));
    EXPECT_GT(crab->getPositionY(), y + 400.f);  // flown off, still listed until left behind
    layer->changeFruitStatus(FRUIT_RUSH, FRUIT_ACTIVE);
    frame();
    EXPECT_EQ(layer->killCount, 1u);
}

TEST_F(AttacksTest, OnlyMeleeAndFinishingKillsChargeTheSkill) {
    struct Case {
        const char* how;
        int percentAfter;  // the HUD's cool-down, from 100
    } const cases[] = {{"melee", 90}, {"finishing", 90}, {"rush", 100}, {"skill shot", 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        auto hud = PkStatusLayer::create();
        // The controller holds a bare pointer while this local owns the HUD, so it must be set
        // back to null before the case ends.
        GameCtrl::getInstance()->hud = hud.get();
        hud->updateSkillTimer(100);
        cfg->rush_y = kGroundTop + cfg->role_height;
        cfg->rush_y_coff = 0.f;
        start({"play/enemies.tmx"});
        auto [crab, info] = crabOf(*layer);
        const std::string how = c.how;
        // From 300 the crab's edge is 330 away, beyond the longest reach of 160, so the kill can
        // only be the shot's.
        const float x = how == "skill shot" ? 300.f : 700.f - 70.f - 80.f;
        place(x, kGroundTop);
        if (how == "melee") layer->setAttacking(true);
        // No attack is asked for here: playing the finishing movement is enough to make it strike.
        if (how == "finishing") layer->getRoleArm()->getAnimation()->play("ACT-04", -1, 1);
        if (how == "rush") layer->changeFruitStatus(FRUIT_RUSH, FRUIT_ACTIVE);
        if (how == "skill shot") {
            runInScene();
            layer->setSkillEnded();
        }
        // Leaves the crab one hit from death, so the first blow of the kind under test is the one
        // that kills.
        info->hp = 1;
        for (int i = 0; i < 60 && info->hp > 0; ++i) {
            place(x, kGroundTop);
            how == "skill shot" ? frame() : step();
        }
        EXPECT_EQ(info->hp, 0);
        EXPECT_EQ(hud->getSkillPercent(), c.percentAfter);
        GameCtrl::getInstance()->hud = nullptr;
        layer.reset();
        eng::Director::getInstance().reset();
    }
}

TEST_F(AttacksTest, ASurvivingMonsterIsPushedBackAndSetOnTheGround) {
    start({"play/enemies.tmx"});
    runInScene();
    auto [crab, info] = crabOf(*layer);
    place(700.f - 70.f - 80.f, kGroundTop);
    layer->setAttacking(true);
    frame();
    EXPECT_EQ(info->hp, 40 - 22);
    // The push lasts hit_fly_time; the two extra frames cover the fraction lost in the cast and
    // let the landing settle.
    frames(int(cfg->hit_fly_time * 60.f) + 2);
    EXPECT_NEAR(crab->getPositionX(), 700.f + cfg->hit_fly_dist, 1.f);
    EXPECT_FLOAT_EQ(crab->getPositionY(), kGroundTop + 80.f);
    EXPECT_EQ(crab->getAnimation()->getCurrentMovementID(), "Act");
}

TEST_F(AttacksTest, WhileFinishingEveryEnemyInReachIsHitEveryFifthOfASecond) {
    start({"play/enemies.tmx"});
    auto [crab, info] = crabOf(*layer);
    // With its usual 40 hp the crab would fall to the second hit of 22, and the third could not be
    // counted.
    info->hp = 1000;
    place(700.f - 70.f - 80.f, kGroundTop);
    layer->getRoleArm()->getAnimation()->play("ACT-04", -1, 1);
    for (int i = 0; i < 30; ++i) {  // half a second, the hero held in place
        place(700.f - 70.f - 80.f, kGroundTop);
        step();
    }
    EXPECT_EQ(info->hp, 1000 - 3 * 22);  // at 0, 0.2 and 0.4 s
}

TEST_F(AttacksTest, ASkillAskedForInTheAirStartsOnLanding) {
    start({"play/flat.tmx"});
    runInScene();
    place(200.f, kGroundTop + 100.f, ROLE_AIRBORNE);
    layer->getRoleArm()->getAnimation()->play("JUMP", -1, 0);
    layer->fireSkill();
    EXPECT_EQ(GameCtrl::getInstance()->getPauseMode(), PAUSE_NONE);
    // The limit of 60 steps keeps a hero who never lands from hanging the test; the check after it
    // then fails.
    for (int i = 0; i < 60 && GameCtrl::getInstance()->getPauseMode() == PAUSE_NONE; ++i) step();
    EXPECT_EQ(GameCtrl::getInstance()->getPauseMode(), PAUSE_SKILL);
    EXPECT_FALSE(layer->getRoleArm()->isVisible());
    layer->setSkillEnded();
    EXPECT_EQ(step(), 0.f);  // the frame the shot leaves
    ASSERT_TRUE(layer->skillShot);
    EXPECT_TRUE(layer->getRoleArm()->isVisible());
}

TEST_F(AttacksTest, TheSkillShotStrikesOffMonstersItPasses) {
    start({"play/enemies.tmx"});
    runInScene();
    place(300.f, kGroundTop);
    // Skips the skill's request and pause: marking it as ended is enough for the next frame to
    // send off the shot.
    layer->setSkillEnded();
    frame();
    ASSERT_TRUE(layer->skillShot);
    auto [crab, info] = crabOf(*layer);
    for (int i = 0; i < 60 && info->hp > 0; ++i) {
        place(300.f, kGroundTop);
        frame();
    }
    EXPECT_EQ(info->hp, 0);
    EXPECT_EQ(crab->getTag(), GameLayer::kKilledTag);
}

}  // namespace
