#include <cmath>

#include "PlayTestEnv.h"
#include "nodes/Sprite.h"

namespace {

class MovementTest : public PlayTest {
  protected:
    void SetUp() override {
        PlayTest::SetUp();
        start({"play/flat.tmx"});
    }
};

TEST_F(MovementTest, SecondJumpPressedWhileRisingWaitsForTheApex) {
    place(40.f, kGroundTop);
    step();
    layer->keyUP();
    step();
    ASSERT_EQ(layer->getJumpPhase(), 1);
    ASSERT_TRUE(layer->getRoleState() & ROLE_AIRBORNE);

    layer->keyUP();  // early: the hero is still accelerating upwards
    float before = layer->getYSpeed();
    int frames = 0;
    while (layer->getJumpPhase() != 4 && frames++ < 60) {
        EXPECT_TRUE(layer->getJumpPhase() == 1 || layer->getJumpPhase() == 2);
        before = layer->getYSpeed();
        step();
    }
    ASSERT_EQ(layer->getJumpPhase(), 4);
    // It fired on the frame that began at the apex of the first jump, not before.
    EXPECT_GE(before, 0.f);
    EXPECT_LE(before, cfg->gravity);
    EXPECT_FLOAT_EQ(layer->getYSpeed(), cfg->jump2_to_max * cfg->jump_add_per);

    // The second jump rises, coasts, falls (phase 6) and lands back into a run.
    std::vector<int> seen;
    for (int i = 0; i < 200 && !(layer->getRoleState() & ROLE_GROUNDED); ++i) {
        step();
        if (seen.empty() || seen.back() != layer->getJumpPhase())
            seen.push_back(layer->getJumpPhase());
    }
    EXPECT_EQ(seen, (std::vector<int>{4, 5, 6}));
    EXPECT_FLOAT_EQ(feet(), kGroundTop);
    step();
    EXPECT_EQ(layer->getJumpPhase(), 0);
}

TEST_F(MovementTest, OnePressGivesOneJumpThatLands) {
    place(40.f, kGroundTop);
    step();
    layer->keyUP();
    float peak = 0.f;
    int frames = 0;
    do {
        step();
        peak = std::max(peak, feet());
    } while (!(layer->getRoleState() & ROLE_GROUNDED) && ++frames < 200);
    EXPECT_GT(peak, kGroundTop + 50.f);
    EXPECT_FLOAT_EQ(feet(), kGroundTop);
    EXPECT_NE(layer->getJumpPhase(), 4);  // no second jump happened
}

TEST_F(MovementTest, JumpInTheAirAfterWalkingOffGivesOnlyTheSecondJump) {
    start({"play/gap.tmx"});
    place(280.f, kGroundTop);
    while (layer->getRoleState() & ROLE_GROUNDED) step();  // runs off the ledge at x 300
    ASSERT_EQ(layer->getJumpPhase(), 0);

    layer->keyUP();
    EXPECT_EQ(layer->getJumpPhase(), 3);
    step();
    EXPECT_EQ(layer->getJumpPhase(), 4);
    float ySpeed = layer->getYSpeed();

    layer->keyUP();  // a third press does nothing
    step();
    EXPECT_EQ(layer->getJumpPhase(), 4);
    EXPECT_FLOAT_EQ(layer->getYSpeed(),
                    ySpeed + cfg->jump2_to_max * cfg->jump_add_per - cfg->gravity);
}

TEST_F(MovementTest, FallingSpeedStopsAtTheLimit) {
    start({"play/gap.tmx"});
    place(500.f, 20000.f, ROLE_AIRBORNE);  // over the gap: the floor is not solid outside a rush
    float minSpeed = 0.f;
    for (int i = 0; i < 200; ++i) {
        float y = layer->getRoleY();
        step();
        minSpeed = std::min(minSpeed, layer->getYSpeed());
        EXPECT_GE(layer->getYSpeed(), -cfg->fall_speed_limit);
        EXPECT_FLOAT_EQ(layer->getRoleY(), y + layer->getYSpeed());
    }
    EXPECT_FLOAT_EQ(minSpeed, -70.f);
}

TEST_F(MovementTest, AirFrictionSpeedsUpOnlyTheFallingPhases) {
    place(40.f, kGroundTop);
    step();
    layer->keyUP();
    step();
    layer->keyUP();
    bool sawFalling[2] = {false, false};
    for (int i = 0; i < 200 && !(layer->getRoleState() & ROLE_GROUNDED); ++i) {
        int before = layer->getJumpPhase();
        float dx = step();
        int after = layer->getJumpPhase();
        if (before == after && (after == 3 || after == 6)) {
            EXPECT_FLOAT_EQ(dx, cfg->speed * cfg->air_friction) << "phase " << after;
            sawFalling[after == 6] = true;
        } else if (before == after) {
            EXPECT_FLOAT_EQ(dx, cfg->speed) << "phase " << after;
        }
    }
    EXPECT_TRUE(sawFalling[1]);
    EXPECT_GT(cfg->speed * cfg->air_friction, cfg->speed);  // faster, not slower
}

TEST_F(MovementTest, DeadHeroNeitherMovesNorAdvances) {
    place(40.f, 300.f, ROLE_AIRBORNE | ROLE_DEAD, -5.f);
    eng::Vec2 p{layer->getRoleX(), layer->getRoleY()};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(layer->updateRole(kDt), 0.f);
    EXPECT_EQ(layer->getRoleX(), p.x);
    EXPECT_EQ(layer->getRoleY(), p.y);
}

TEST_F(MovementTest, RushFloatsOnItsWaveIgnoringJumpsAndTerrain) {
    start({"play/terrain.tmx"});
    place(690.f, kGroundTop, ROLE_GROUNDED | ROLE_BLOCKED);  // held by the wall at x 700
    layer->changeFruitStatus(FRUIT_RUSH, FRUIT_ACTIVE);
    ASSERT_TRUE(layer->isRushing());

    int frames = 0;
    while (layer->isRushing()) {
        layer->keyUP();
        float x = layer->getRoleX();
        float dx = step();
        if (!layer->isRushing()) break;  // the last frame already moves normally
        double y = std::sin(x * 3.14 / 180.0) * cfg->rush_y_coff + cfg->rush_y;
        ASSERT_FLOAT_EQ(layer->getRoleY(), static_cast<float>(y));
        ASSERT_FLOAT_EQ(dx, cfg->speed * cfg->rush_speed_coff);
        ASSERT_FLOAT_EQ(layer->getRoleX(), x + dx);
        // No terrain test: high in the air the hero keeps the state it started with, less
        // the side stop.
        ASSERT_EQ(layer->getRoleState(), ROLE_GROUNDED);
        ASSERT_EQ(layer->getJumpPhase(), 0);
        ++frames;
    }
    EXPECT_NEAR(frames, cfg->rush_time * 60.f, 2.f);

    // Normal motion resumes from the rush height: the hero falls, with no pending jump.
    float y = layer->getRoleY();
    step();
    EXPECT_LT(layer->getRoleY(), y);
    EXPECT_EQ(layer->getJumpPhase(), 0);
}

TEST_F(MovementTest, TutorialJumpAllowsTheSecondJumpOnlyOnceTaught) {
    GameCtrl* ctrl = GameCtrl::getInstance();
    const struct {
        E_TEACH_STAGE lesson;
        bool second;
    } cases[] = {{TEACH_JUMP, false}, {TEACH_DOUBLE_JUMP, false}, {TEACH_DOUBLE_JUMP_2, true}};
    for (const auto& c : cases) {
        ctrl->teachStage = c.lesson;
        start({"play/flat.tmx"});
        place(40.f, kGroundTop + 200.f, ROLE_AIRBORNE);
        layer->changeFruitStatus(FRUIT_RUSH, FRUIT_ACTIVE);
        layer->keyUP_Tutorial();  // not held back by the rush, unlike keyUP
        EXPECT_EQ(layer->getJumpPhase(), c.second ? 3 : 0) << c.lesson;
    }
    ctrl->teachStage = TEACH_START;
}

TEST_F(MovementTest, ShadowFollowsOverBlocksAndHidesOverGaps) {
    start({"play/gap.tmx"});
    place(150.f, kGroundTop + 100.f, ROLE_AIRBORNE);
    step();
    eng::Sprite* shadow = layer->getShadow();
    EXPECT_TRUE(shadow->isVisible());
    EXPECT_FLOAT_EQ(shadow->getPositionY(), kGroundTop - 20.f);
    EXPECT_GT(shadow->getScale(), 0.f);
    EXPECT_LT(shadow->getScale(), 1.f);  // smaller the higher the hero

    place(500.f, 2.f, ROLE_AIRBORNE);  // over the gap, just above y 0
    step();
    EXPECT_FALSE(shadow->isVisible());
}

}  // namespace
