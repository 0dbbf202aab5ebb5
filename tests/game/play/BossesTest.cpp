#include <string>

#include "PlayTestEnv.h"
#include "anim/Armature.h"
#include "fight/PauseMode.h"

namespace {

using BossesTest = PlayTest;

constexpr float kBossX = 1000.f;

// Runs the boss stage fixture in a scene with the hero held `gap` before the boss's start
// (boss stages 5 and 10 bring boss 1 and boss 2).
class BossFight : public PlayTest {
  protected:
    // The fixture, then the looping fragment the arena repeats.
    eng::Armature* begin(const char* fixture, unsigned stage) {
        start({fixture, "play/trans_loop.tmx"}, stage);
        runInScene();
        GameCtrl::getInstance()->bossAlertPhase = BOSS_ALERT_NONE;
        for (auto& [arm, info] : layer->enemies)
            if (isBossLook(info.look())) boss = arm;
        return boss;
    }
    // Frames with the hero running on flat ground from x.
    void run(int n) { frames(n); }
    std::string movement() const { return boss->getAnimation()->getCurrentMovementID(); }
    size_t shots(uint16_t look) const {
        size_t n = 0;
        for (auto& [arm, info] : layer->enemies) n += info.look() == look;
        return n;
    }
    eng::Armature* boss = nullptr;
};

TEST_F(BossFight, BossOneRunsAheadThrowsLeapsAndComesDownBesideTheHero) {
    ASSERT_TRUE(begin("play/boss1.tmx", 5));
    place(kBossX - 600.f, kGroundTop);
    frame();
    ASSERT_EQ(layer->boss1Arm, boss);  // within its 700: active
    EXPECT_EQ(boss->getScale(), 1.f);
    run(120);  // 2 s: at hero x + 480, kept there as the hero runs
    EXPECT_NEAR(boss->getPositionX() - layer->getRoleX(), cfg->boss1_offset_x, 20.f);
    run(125);  // the wait, then the throw
    EXPECT_EQ(movement(), "act01");
    EXPECT_EQ(shots(10004), 1u);
    EXPECT_EQ(layer->boss1FireStep, 1u);
    // act01 (50 frames at 24 fps), two runs of 1 s, a third, then the leap.
    for (int i = 0; i < 400 && movement() != "act02"; ++i) frame();
    EXPECT_EQ(movement(), "act02");
    EXPECT_EQ(layer->boss1FireStep, 0u);
    for (int i = 0; i < 400 && movement() == "act02"; ++i) frame();
    EXPECT_NEAR(boss->getPositionX() - layer->getRoleX(), 200.f, 10.f);
}

TEST_F(BossFight, AHitResumesBossOnesMovementWhereItWasInterrupted) {
    ASSERT_TRUE(begin("play/boss1.tmx", 5));
    place(kBossX - 600.f, kGroundTop);
    for (int i = 0; i < 400 && movement() != "act01"; ++i) frame();
    frames(10);
    const int at = boss->getAnimation()->getCurrentFrameIndex();
    ASSERT_GT(at, 0);
    ARM_INFO& info = layer->enemies.at(boss);
    info.hp -= 10;
    layer->attackMonster(boss, info, layer->getRoleBodyRect(), layer->getMonBodyRect(boss, 1001),
                         4);
    EXPECT_EQ(movement(), "hit");
    for (int i = 0; i < 100 && movement() == "hit"; ++i) frame();
    EXPECT_EQ(movement(), "act01");
    EXPECT_NEAR(boss->getAnimation()->getCurrentFrameIndex(), at, 2);
}

TEST_F(BossFight, BossTwoCyclesThroughItsStepsAndRestartsAfterAHit) {
    ASSERT_TRUE(begin("play/boss2.tmx", 10));
    place(kBossX - 600.f, kGroundTop);
    frame();
    ASSERT_EQ(layer->boss2Arm, boss);
    run(121);  // step 3: to hero x + 300 over 2 s, then act02 (flash balls)
    EXPECT_EQ(movement(), "act02");
    run(70);
    EXPECT_EQ(movement(), "act01");  // its "fire" event launches flash balls
    for (int i = 0; i < 120 && shots(10005) == 0; ++i) frame();
    EXPECT_GT(shots(10005), 0u);

    ARM_INFO& info = layer->enemies.at(boss);
    layer->attackMonster(boss, info, layer->getRoleBodyRect(), layer->getMonBodyRect(boss, 1002),
                         4);
    for (int i = 0; i < 100 && movement() == "hit"; ++i) frame();
    const std::string next = movement();
    EXPECT_TRUE(next == "act02" || next == "act01" || next == "run") << next;
    EXPECT_EQ(boss->getNumberOfRunningActions(), 1u);  // one cycle, not one more per hit
}

TEST_F(BossFight, AFlashBallIsSeenComingWhereItThenFlies) {
    ASSERT_TRUE(begin("play/boss2.tmx", 10));
    place(kBossX - 600.f, kGroundTop);
    frame();
    ASSERT_EQ(layer->boss2Arm, boss);
    eng::Rect seen;
    eng::Vec2 perFrame;
    EXPECT_FALSE(layer->comingFlashBall(seen, perFrame));  // nothing charging yet
    for (int i = 0; i < 400 && !layer->comingFlashBall(seen, perFrame); ++i) frame();
    ASSERT_TRUE(layer->comingFlashBall(seen, perFrame));  // its cycle charges the launcher
    ASSERT_EQ(shots(10005), 0u);
    EXPECT_LT(perFrame.x, 0.f);
    int waited = 0;
    while (shots(10005) == 0 && waited < 60) {
        ASSERT_TRUE(layer->comingFlashBall(seen, perFrame)) << waited;
        frame();
        ++waited;
    }
    for (auto& [arm, info] : layer->enemies) {
        if (info.look() != 10005) continue;
        const eng::Rect body = layer->getMonBodyRect(arm, 10005);
        EXPECT_NEAR(body.getMinY(), seen.getMinY(), 1.f);
        EXPECT_NEAR(body.getMinX(), seen.getMinX(), 40.f);  // the boss moved on meanwhile
        EXPECT_FLOAT_EQ(body.size.width, seen.size.width);
    }
}

TEST_F(BossFight, BossTwoKeepsPaceAndDriftsTowardsFourHundredAhead) {
    ASSERT_TRUE(begin("play/boss2.tmx", 10));
    place(kBossX - 600.f, kGroundTop);
    frame();
    ASSERT_EQ(layer->boss2Arm, boss);
    boss->stopAllActions();  // between the cycle's moves
    struct Case {
        float ahead, after;  // before and after one step of the running hero
    } const cases[] = {{600.f, 599.f}, {200.f, 201.f}, {400.f, 400.f}};
    for (auto c : cases) {
        boss->setPositionX(layer->getRoleX() + c.ahead);
        step();
        EXPECT_FLOAT_EQ(boss->getPositionX() - layer->getRoleX(), c.after) << c.ahead;
    }
}

TEST_F(BossFight, ABossFallsToShotsAndItsFallWinsTheRun) {
    ASSERT_TRUE(begin("play/boss1.tmx", 5));
    place(kBossX - 600.f, kGroundTop);
    frame();
    ARM_INFO& info = layer->enemies.at(boss);
    info.hp = 1000;
    const eng::Rect body = layer->getMonBodyRect(boss, 1001);
    layer->attackMonster(boss, info, layer->getRoleBodyRect(), body, 4);
    EXPECT_EQ(info.hp, 1000 - 10);  // half the first reach's 20 at level 1, defence aside
    info.hp = static_cast<int>(layer->shotDamage);
    layer->attackMonster(boss, info, layer->getRoleBodyRect(), body, 4);
    EXPECT_EQ(info.hp, 0);
    EXPECT_EQ(layer->boss1Arm, nullptr);
    EXPECT_EQ(movement(), "dead");
    EXPECT_EQ(layer->killCount, 1u);
    for (int i = 0; i < 120 && GameCtrl::getInstance()->getPauseMode() == PAUSE_NONE; ++i) frame();
    EXPECT_EQ(GameCtrl::getInstance()->getPauseMode(), PAUSE_WIN);
}

TEST_F(BossFight, ABossDoesNoHarmByTouch) {
    for (const char* fixture : {"play/boss1.tmx", "play/boss2.tmx"}) {
        SCOPED_TRACE(fixture);
        ASSERT_TRUE(begin(fixture, fixture == std::string("play/boss1.tmx") ? 5 : 10));
        place(kBossX - 600.f, kGroundTop);
        frame();
        for (int i = 0; i < 10; ++i) {
            place(boss->getPositionX(), kGroundTop);
            ASSERT_TRUE(layer->getRoleBodyRect().intersectsRect(
                layer->getMonBodyRect(boss, layer->enemies.at(boss).look())));
            frame();
        }
        EXPECT_EQ(layer->damageTaken, 0u);
    }
}

TEST_F(BossFight, TheRangedShotCoolsDownForOnePointSixSeconds) {
    ASSERT_TRUE(begin("play/boss1.tmx", 5));
    GameCtrl::getInstance()->bossAlertPhase = BOSS_ALERT_OVER;
    place(kBossX - 600.f, kGroundTop);
    frame();
    int fired = 0;
    for (int f = 0; f < 4 * 60; ++f) {  // asked for in every frame, out of the swing's reach
        place(boss->getPositionX() - 600.f, kGroundTop);
        layer->setAttacking(true);
        const size_t before = layer->roleShots.size();
        frame();
        fired += layer->roleShots.size() > before;
    }
    EXPECT_EQ(fired, 3);  // at 0, 1.6 and 3.2 s
}

TEST_F(BossFight, BossTwosCloseAttackHurtsOnlyAnUnprotectedHeroWithinItsReach) {
    // The attack's effect starts 120 before the boss and reaches 100 past the hero.
    struct Case {
        const char* what;
        float bossAhead;
        bool hurt;
    } const cases[] = {{"within reach", 150.f, true},
                       {"out of reach", 300.f, false},
                       {"golden", 150.f, false},
                       {"rush", 150.f, false},
                       {"blink", 150.f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(begin("play/boss2.tmx", 10));
        place(kBossX - 600.f, kGroundTop);
        frame();
        const float x = layer->getRoleX();
        const std::string what = c.what;
        if (what == "golden") layer->changeFruitStatus(FRUIT_GOLDEN, FRUIT_ACTIVE);
        if (what == "rush") layer->changeFruitStatus(FRUIT_RUSH, FRUIT_ACTIVE);
        layer->boss2SwitchAttack(boss, 2);
        bool attacked = false;
        for (int i = 0; i < 240 && layer->damageTaken == 0; ++i) {
            boss->stopAllActions();  // held where the case puts it, the hero too
            boss->setPositionX(x + c.bossAhead);
            place(x, kGroundTop);
            if (what == "blink") layer->hurtFlashTimer = 0.5f;
            for (auto& [arm, info] : layer->enemies)  // its flash balls fly elsewhere
                if (info.look() == 10005) arm->setPositionY(2000.f);
            frame();
            attacked |= layer->boss2ActArm->getAnimation()->getCurrentMovementID() == "Boss2-ACT1";
        }
        EXPECT_TRUE(attacked);
        EXPECT_EQ(layer->damageTaken > 0, c.hurt);
    }
}

TEST_F(BossFight, ALiveBossIsNeverLeftBehindButAFallenOneIs) {
    ASSERT_TRUE(begin("play/boss2.tmx", 10));
    place(kBossX - 600.f, kGroundTop);
    frame();
    ASSERT_EQ(layer->boss2Arm, boss);
    place(boss->getPositionX() + 1000.f, kGroundTop);  // say, after a revival's rush
    frame();
    ASSERT_TRUE(layer->enemies.count(boss));
    EXPECT_EQ(layer->boss2Arm, boss);
    layer->enemies.at(boss).hp = 0;
    frame();
    EXPECT_FALSE(layer->enemies.count(boss));
    EXPECT_EQ(layer->boss2Arm, nullptr);
}

TEST_F(BossFight, TheDustHurtsOnlyAnUnprotectedHeroBesideIt) {
    struct Case {
        const char* what;
        bool hurt;
    } const cases[] = {{"beside", true}, {"golden", false}, {"blink", false}, {"away", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(begin("play/boss1.tmx", 5));
        place(kBossX - 600.f, kGroundTop);
        frame();
        std::string what = c.what;
        if (what == "golden") layer->changeFruitStatus(FRUIT_GOLDEN, FRUIT_ACTIVE);
        layer->boss1NearRole(boss, true);
        for (int i = 0; i < 120 && layer->dustArm->getAnimation()->isPlaying(); ++i) {
            // The golden hero stands higher; held down where the others stand, it is in the box.
            if (what == "golden") place(layer->getRoleX(), kGroundTop);
            if (what == "blink") layer->hurtFlashTimer = 0.5f;
            if (what == "away") place(layer->getRoleX() + 400.f, kGroundTop + 300.f, ROLE_AIRBORNE);
            frame();
        }
        EXPECT_EQ(layer->damageTaken > 0, c.hurt);
    }
}

}  // namespace

// A player who keeps attacking, and jumps over the shots flying at the hero.
class BossDuel : public BossFight {
  protected:
    // Seconds until the boss falls and the win shows, or -1.
    float duel(const char* fixture, unsigned stage) {
        cfg->role_hp = 100000;  // the hero outlasts any number of hits
        if (!begin(fixture, stage)) return -1.f;
        GameCtrl::getInstance()->bossAlertPhase = BOSS_ALERT_OVER;
        place(kBossX - 600.f, kGroundTop);
        for (int f = 0; f < 60 * 180; ++f) {
            if (f % 10 == 0) layer->setAttacking(true);
            for (auto& [arm, info] : layer->enemies) {
                float dx = arm->getPositionX() - layer->getRoleX();
                if (info.look() >= 10004 && dx > 0.f && dx < 120.f &&
                    (layer->getRoleState() & ROLE_GROUNDED))
                    layer->keyUP();
            }
            frame();
            if (GameCtrl::getInstance()->getPauseMode() == PAUSE_WIN) return float(f) / 60.f;
        }
        return -1.f;
    }
};

TEST_F(BossDuel, BossOneFallsToAHeroWhoKeepsAttacking) {
    float t = duel("play/boss1.tmx", 5);
    EXPECT_GT(t, 10.f);  // not at once
    EXPECT_LT(t, 90.f);
    EXPECT_EQ(layer->killCount, 1u);
}

TEST_F(BossDuel, BossTwoFallsToAHeroWhoKeepsAttacking) {
    float t = duel("play/boss2.tmx", 10);
    EXPECT_GT(t, 10.f);
    EXPECT_LT(t, 150.f);
}
