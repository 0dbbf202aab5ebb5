#include <string>
#include <vector>

#include "PlayTestEnv.h"
#include "anim/Armature.h"
#include "anim/ArmatureData.h"
#include "fight/PauseMode.h"
#include "nodes/ProgressTimer.h"

namespace {

using EnemiesTest = PlayTest;

// Searches the children of the layer rather than its enemy map, so it tells what is still attached
// for drawing. The rfind call with position 0 is a prefix test on the armature name.
std::vector<eng::Armature*> monsters(const GameLayer& layer) {
    std::vector<eng::Armature*> found;
    for (const auto& c : layer.getChildren())
        if (auto* a = dynamic_cast<eng::Armature*>(c.get()))
            if (a->getArmatureData() && a->getArmatureData()->name.rfind("monster-", 0) == 0)
                found.push_back(a);
    return found;
}

// The enemy of the given monster id, or none.
std::pair<eng::Armature*, ARM_INFO*> enemy(GameLayer& layer, uint16_t id) {
    // The returned record pointer leads into the map itself, so a change to the record shows
    // through it, but it must not be used once that entry is erased or start has begun another
    // run.
    for (auto& [arm, info] : layer.enemies)
        if (info.monsterCfg && info.monsterCfg->id == id) return {arm, &info};
    return {nullptr, nullptr};
}

constexpr uint16_t kCrab = 1;  // look 1, attack 12, wakes within 520
constexpr uint16_t kSpikes = 10002;

TEST_F(EnemiesTest, MonstersStandOnTheNearestBlockUntilLeftBehind) {
    // terrain.tmx: a monster of look 2 at (800, 100), a boss and an object naming no monster.
    start({"play/terrain.tmx"});
    auto found = monsters(*layer);
    // One rather than two, because the boss is in the enemy map but its armature name lacks the
    // prefix that monsters looks for.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->getArmatureData()->name, "monster-02");
    EXPECT_FLOAT_EQ(found[0]->getPositionX(), 800.f);
    EXPECT_FLOAT_EQ(found[0]->getPositionY(), kGroundTop + 95.f);  // look 2 stands 95 high
    EXPECT_EQ(layer->enemies.size(), 2u);                          // and the boss

    place(1600.f, kGroundTop + 200.f, ROLE_AIRBORNE);
    step();
    EXPECT_EQ(monsters(*layer).size(), 1u);  // 800 behind: still on screen
    // The two positions bracket the removal limit: with the monster at 800, a hero at 1600 keeps
    // it and one at 1700, 900 past it, drops it.
    place(1700.f, kGroundTop + 200.f, ROLE_AIRBORNE);
    step();
    EXPECT_TRUE(monsters(*layer).empty());
}

TEST_F(EnemiesTest, OnScreenTheyStandByAndWakeWithinTheirActivationDistance) {
    start({"play/enemies.tmx"});
    auto [crab, info] = enemy(*layer, kCrab);
    ASSERT_TRUE(crab);
    // The crab stands at 700, so the three positions put it 640, 570 and 510 ahead. They must run
    // in this order, since the state climbs from 0 through 1 to 2 as the hero comes closer.
    place(60.f, kGroundTop);  // 640 ahead, off the screen's right edge
    step();
    EXPECT_EQ(info->state, 0);
    place(130.f, kGroundTop);  // on screen, beyond 520
    step();
    EXPECT_EQ(info->state, 1);
    EXPECT_EQ(crab->getAnimation()->getCurrentMovementID(), "Standby");
    place(190.f, kGroundTop);
    step();
    EXPECT_EQ(info->state, 2);
    EXPECT_EQ(crab->getAnimation()->getCurrentMovementID(), "Act");
    EXPECT_FLOAT_EQ(crab->getAnimation()->getSpeedScale(), 0.5f);  // look 1 acts at half speed
}

TEST_F(EnemiesTest, ContactHurtsUnlessSomethingProtectsTheHero) {
    struct Case {
        const char* what;
        uint16_t enemy;
        float heroX;
        unsigned hpAfter;  // from 100; the crab does 12 - 5, the spikes 25 - 5
    };
    const Case cases[] = {
        {"crab", kCrab, 720.f, 93},      {"blink", kCrab, 720.f, 100},
        {"golden", kCrab, 720.f, 100},   {"rush", kCrab, 720.f, 100},
        {"cover", kCrab, 720.f, 100},    {"finishing on a monster", kCrab, 720.f, 100},
        {"spikes", kSpikes, 1300.f, 80}, {"finishing on spikes", kSpikes, 1300.f, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cfg->rush_y = kGroundTop + cfg->role_height;  // a rush at running height
        cfg->rush_y_coff = 0.f;
        start({"play/enemies.tmx"});
        std::string what = c.what;
        if (what == "blink") layer->hurtFlashTimer = 0.5f;
        if (what == "golden") layer->changeFruitStatus(FRUIT_GOLDEN, FRUIT_ACTIVE);
        if (what == "rush") layer->changeFruitStatus(FRUIT_RUSH, FRUIT_ACTIVE);
        if (what == "cover") layer->changeFruitStatus(FRUIT_COVER, FRUIT_ACTIVE);
        place(c.heroX, kGroundTop);
        if (what.rfind("finishing", 0) == 0) layer->getRoleArm()->getAnimation()->play("ACT-04");
        step();
        place(c.heroX, kGroundTop);  // still touching in the next frame: one hit, not two
        step();
        EXPECT_EQ(layer->getHP(), c.hpAfter);
        EXPECT_EQ(layer->damageTaken, 100 - c.hpAfter);
        // the report names what hurt the hero last; nothing, when nothing did
        EXPECT_EQ(layer->lastHurtBy, c.hpAfter < 100 ? c.enemy : 0);
        if (what == "cover") {
            EXPECT_EQ(layer->getFruitStatus(FRUIT_COVER), FRUIT_ENDING);
        }
    }
}

TEST_F(EnemiesTest, AWoundBlinksRedAndAHitTheCoverTookDoesNot) {
    for (const bool cover : {false, true}) {
        SCOPED_TRACE(cover ? "the cover takes the hit" : "a wound");
        start({"play/enemies.tmx"});
        if (cover) layer->changeFruitStatus(FRUIT_COVER, FRUIT_ACTIVE);
        int redFrames = 0;
        for (int f = 0; f < 60; ++f) {  // the crab's touch, then the second that follows it
            place(720.f, kGroundTop);
            step();
            redFrames += layer->getRoleArm()->getColor() == eng::Color3B{255, 0, 0};
        }
        EXPECT_EQ(layer->getHP(), cover ? 100u : 93u);
        // At the hit, then two blinks of a tenth of a second.
        EXPECT_EQ(redFrames, cover ? 0 : 7 + 6 + 6);
    }
}

TEST_F(EnemiesTest, DamageIsAttackLessDefenceButNeverBelowATwentieth) {
    start({"play/enemies.tmx"});
    auto [crab, info] = enemy(*layer, kCrab);
    // The attack is varied on a private copy of the row, so the configuration table that other
    // tests read stays as it was. The probe points at this local copy, which therefore has to
    // outlive it.
    MONSTER_CFG row = *info->monsterCfg;
    ARM_INFO probe = *info;
    probe.monsterCfg = &row;
    const unsigned def = layer->roleRow->def;
    struct Case {
        unsigned atk, want;
    } const cases[] = {{def + 30, 30}, {def, def / 20}, {def / 2, def / 2 / 20}, {def + 1, 1}};
    // The result is the larger of attack less defence and a twentieth of the attack, in whole
    // numbers. With defence 5, an attack of 35 does 30, one of 6 does 1, and one of 5 does 5 / 20,
    // which is 0.
    for (auto c : cases) {
        row.atk = c.atk;
        EXPECT_EQ(layer->getMonsterAttackRoleHurt(probe, crab), c.want) << c.atk;
    }
    pkBlob->role1Level = 30;  // defence 30: an attack of 25 still does 25 / 20
    start({"play/enemies.tmx"});
    // The restart leaves the earlier armature behind with its run, so it is looked up again. The
    // probe is a copy and can be kept.
    crab = enemy(*layer, kCrab).first;
    row.atk = 25;
    EXPECT_EQ(layer->getMonsterAttackRoleHurt(probe, crab), 1u);
    // 19 / 20 rounds down to 0. Such a hit must not start the blink either, or a harmless touch
    // would shield the hero from the next real one.
    row.atk = 19;  // 0 damage: no effect at all
    probe.monsterCfg = &row;
    layer->onRoleHit3(probe, crab);
    EXPECT_EQ(layer->damageTaken, 0u);
    EXPECT_EQ(layer->hurtFlashTimer, 0.f);
}

TEST_F(EnemiesTest, AShotHurtsWithItsShootersAttackUntilTheShooterIsGone) {
    start({"play/enemies.tmx"});
    auto [crab, crabInfo] = enemy(*layer, kCrab);
    eng::Armature* shot = layer->fireBullet(crab, "monster-01", "Bullet");
    ASSERT_TRUE(shot);
    const ARM_INFO& info = layer->enemies.at(shot);
    EXPECT_EQ(info.look(), 10003);
    // 12 less 5, the same 7 that touching the crab costs.
    EXPECT_EQ(layer->getMonsterAttackRoleHurt(info, shot), crabInfo->monsterCfg->atk - 5u);
    // The crab leaves the track, and a later enemy is made where it was in memory: to the enemy
    // map that is the crab's armature with another record. The shot has no shooter any more.
    ARM_INFO spikes = *enemy(*layer, kSpikes).second;
    // The shot remembers its shooter by serial. Once the crab is erased no record carries that
    // serial, and the entry put back under the same key brings the serial of the spikes. Matching
    // by armature alone would give 25 - 5 = 20 here instead of 0.
    layer->enemies.erase(crab);
    EXPECT_EQ(layer->getMonsterAttackRoleHurt(info, shot), 0u);
    layer->enemies.emplace(crab, spikes);
    EXPECT_EQ(layer->getMonsterAttackRoleHurt(info, shot), 0u);
}

TEST_F(EnemiesTest, AShotLeftBehindFliesAgainAsANewShotOfItsNextShooter) {
    start({"play/enemies.tmx"});
    auto [crab, crabInfo] = enemy(*layer, kCrab);
    // Counted before the first shot, so the later comparison shows that neither shot had to be
    // built during the run.
    const size_t made = layer->getShotsMade();  // made with the run
    eng::Armature* shot = layer->fireBullet(crab, "monster-01", "Bullet");
    ASSERT_TRUE(shot);
    // Taken by value, because the record it comes from is erased when the shot is left behind.
    const uint32_t firstSerial = layer->enemies.at(shot).serial;
    shot->setPositionX(layer->getRoleX() - 2000.f);  // more than a screen behind the hero
    step();
    EXPECT_EQ(layer->enemies.count(shot), 0u);
    // The shot is read after it has lost its parent, so something other than the child list of the
    // layer has to keep it alive.
    EXPECT_EQ(shot->getParent(), nullptr) << "parked off the layer";

    eng::Armature* again = layer->fireBullet(crab, "monster-01", "Bullet");
    EXPECT_EQ(again, shot) << "the parked shot flies again";
    EXPECT_EQ(layer->getShotsMade(), made);
    const ARM_INFO& info = layer->enemies.at(again);
    EXPECT_NE(info.serial, firstSerial) << "a record of its own";
    EXPECT_EQ(info.shooterSerial, crabInfo->serial);
    EXPECT_EQ(info.state, 0);
    EXPECT_EQ(again->getParent(), layer.get());
    // Compared before any further step, since the flight would already have moved the shot.
    EXPECT_EQ(again->getPosition(), layer->shotStart(crab, 10003));
    // An action left over from the first flight would make this 2 and move the shot twice per
    // frame.
    EXPECT_EQ(again->getNumberOfRunningActions(), 1u) << "its flight";
}

TEST_F(EnemiesTest, EnemiesAreMetInTheOrderTheyWereMade) {
    start({"play/enemies.tmx"});
    auto [crab, crabInfo] = enemy(*layer, kCrab);
    // Shots are built with the run and taken from stock, so the order of firing need not match the
    // creation numbers that the loop checks.
    for (int i = 0; i < 3; ++i) layer->fireBullet(crab, "monster-01", "Bullet");
    uint64_t last = 0;
    for (const auto& [arm, info] : layer->getEnemies()) {
        EXPECT_GT(arm->getCreationNumber(), last) << "not by address: the same order every run";
        last = arm->getCreationNumber();
    }
}

TEST_F(EnemiesTest, AMonsterFiresOnEachFrameEventOfItsAct) {
    start({"play/enemies.tmx"});
    runInScene();
    // 510 ahead of the hero, inside the 520 at which the crab starts its act. The 120 frames are
    // two seconds, enough for an act at half speed to reach a firing event.
    place(190.f, kGroundTop, ROLE_AIRBORNE);
    frames(120);
    size_t shots = 0;
    for (auto& [arm, info] : layer->enemies) shots += info.look() == 10003;
    EXPECT_GT(shots, 0u);
}

TEST_F(EnemiesTest, AFatalHitKnocksTheHeroAwayAndOpensTheRevival) {
    start({"play/enemies.tmx"});
    runInScene();
    // Less than the 7 the crab does, so the hit is fatal and health has to stop at 0 instead of
    // going below it.
    layer->setHP(5);
    place(720.f, kGroundTop);
    frame();
    EXPECT_TRUE(layer->getRoleState() & ROLE_DEAD);
    EXPECT_EQ(layer->getHP(), 0u);
    EXPECT_FLOAT_EQ(layer->getRoleArm()->getRotation(), 270.f);
    // The flight plus half a second, turned into frames at 60 a second, with 5 frames to spare.
    frames(int((cfg->hit_fly_time + 0.5f) * 60.f) + 5);
    // The hero makes one ordinary step forward before the hit lands, hence the added speed, and is
    // then thrown back by the flight distance.
    EXPECT_NEAR(layer->getRoleX(), 720.f + cfg->speed - cfg->hit_fly_dist, 1.f);
    EXPECT_EQ(GameCtrl::getInstance()->getPauseMode(), PAUSE_REVIVE);
}

TEST_F(EnemiesTest, NoSwingSkillOrJumpStartsOnceTheHeroIsDead) {
    // The spikes kill a hero of 5 hit points; a command in the frame of the hit, or while the
    // hero falls, must not cut the death short or fire over it.
    // The skill asked for in the air waits for a landing that the death must call off.
    enum When { IN_THE_HIT_FRAME, IN_THE_AIR_BEFORE, WHILE_FALLING };
    struct Case {
        const char* what;
        When when;
        void (GameLayer::*command)();
    } const cases[] = {
        {"swing in the hit frame", IN_THE_HIT_FRAME, nullptr},
        {"skill asked for in the air", IN_THE_AIR_BEFORE, &GameLayer::fireSkill},
        {"swing while falling", WHILE_FALLING, nullptr},
        {"skill while falling", WHILE_FALLING, &GameLayer::fireSkill},
        {"jump while falling", WHILE_FALLING, &GameLayer::keyUP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start({"play/enemies.tmx"});
        runInScene();
        layer->setHP(5);
        if (c.when == IN_THE_AIR_BEFORE) {
            place(1300.f, kGroundTop + 30.f, ROLE_AIRBORNE);
            layer->getRoleArm()->getAnimation()->play("JUMP", -1, 0);
        } else {
            place(1300.f, kGroundTop);
        }
        auto command = [&] {
            if (c.command)
                (layer.get()->*c.command)();
            else
                layer->setAttacking(true);
        };
        if (c.when != WHILE_FALLING) command();
        frame();
        ASSERT_TRUE(layer->getRoleState() & ROLE_DEAD);
        if (c.when == WHILE_FALLING) {
            frames(10);
            command();
        }
        EXPECT_FALSE(layer->attackRequest1 || layer->skillPending || layer->heroMotion.jumpPressed);
        EXPECT_EQ(GameCtrl::getInstance()->getPauseMode(), PAUSE_NONE);
        frames(int((cfg->hit_fly_time + 0.5f) * 60.f) + 5);
        EXPECT_EQ(GameCtrl::getInstance()->getPauseMode(), PAUSE_REVIVE);
        eng::Director::getInstance().reset();
    }
}

TEST_F(EnemiesTest, ABossesLifeBarSpansMostOfItsBody) {
    start({"play/terrain.tmx"});  // a monster of look 2 and a boss
    struct Widths {
        float bar = 0.f, back = 0.f;
    } monster, boss;
    float bossBody = 0.f;
    for (auto& [arm, info] : layer->enemies) {
        ASSERT_TRUE(info.bloodBar);
        // The bar carries its background node as untyped user data, so this cast relies on a node
        // having been stored there.
        const auto* back = static_cast<eng::Node*>(info.bloodBar->getUserData());
        // Bounding boxes include the scale of the node, so a bar enlarged by scaling counts at its
        // drawn width.
        Widths w{info.bloodBar->getBoundingBox().size.width, back->getBoundingBox().size.width};
        if (isBossLook(info.look())) {
            boss = w;
            bossBody = layer->getMonBodyRect(arm, info.look()).size.width;
        } else {
            monster = w;
        }
    }
    EXPECT_GT(boss.bar, 2.f * monster.bar);
    EXPECT_LT(boss.back, bossBody);
    EXPECT_FLOAT_EQ(boss.back / monster.back, boss.bar / monster.bar);  // the frame grows too
}

TEST_F(EnemiesTest, OnlyTheFirstBossObjectOfARunIsCreated) {
    start({"play/boss1.tmx"}, 5);
    int bosses = 0;
    for (auto& [arm, info] : layer->enemies) bosses += isBossLook(info.look());
    EXPECT_EQ(bosses, 1);
}

}  // namespace
