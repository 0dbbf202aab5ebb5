// The fair pilot's limits: what it sees at a given camera, how late and how far off its
// presses land, and that a seed gives the same presses.
#include <set>

#include "game/fight/FightTestEnv.h"
#include "pilot/Pilot.h"
#include "pilot/PlayerLimits.h"

namespace {

TEST(PlayerLimitsTest, SeesWhatIsOnTheScreenAtTheCamera) {
    GAME_CFG c;
    c.win_size = {854.f, 480.f};
    const eng::Rect view = screenView(1000.f, 0.f, c);
    EXPECT_EQ(view.getMinX(), 1000.f);
    EXPECT_EQ(view.getMaxX(), 1854.f);
    struct Case {
        const char* name;
        eng::Rect body;
        bool seen;
    };
    const Case cases[] = {
        {"in the middle", {1400.f, 100.f, 60.f, 80.f}, true},
        {"its front edge peeping in on the right", {1850.f, 100.f, 60.f, 80.f}, true},
        {"just beyond the right edge", {1855.f, 100.f, 60.f, 80.f}, false},
        {"far ahead", {3000.f, 100.f, 60.f, 80.f}, false},
        {"behind the left edge", {930.f, 100.f, 60.f, 80.f}, false},
        {"half out on the left", {960.f, 100.f, 60.f, 80.f}, true},
        {"down in the water below the screen", {1400.f, -200.f, 60.f, 80.f}, false},
        {"above the screen", {1400.f, 490.f, 60.f, 80.f}, false},
    };
    for (const Case& k : cases) EXPECT_EQ(onScreen(view, k.body), k.seen) << k.name;
    // The look-ahead stops before the hero's front and one step of it leave the view.
    const float limit = sightLimit(view, c);
    EXPECT_LE(limit + 0.5f * c.role_width + c.speed, view.getMaxX());
    EXPECT_GT(limit, view.getMaxX() - 60.f);
}

TEST(PlayerLimitsTest, PressesLandWithinTheErrorAndTheSeedRepeatsThem) {
    const PLAYER_LIMITS limits;
    EXPECT_EQ(limits.reactionFrames, 15);
    EXPECT_EQ(limits.timingError, 3);
    PressTiming a(limits, 7), again(limits, 7), other(limits, 8);
    std::set<long> landed;
    bool otherDiffers = false;
    for (int i = 0; i < 500; ++i) {
        const long at = a.land(100);
        EXPECT_EQ(at, again.land(100));
        otherDiffers |= other.land(100) != at;
        landed.insert(at);
    }
    EXPECT_TRUE(otherDiffers);
    // Every error from three early to three late, and none beyond.
    EXPECT_EQ(landed, (std::set<long>{97, 98, 99, 100, 101, 102, 103}));
    PressTiming exact({15, 0}, 7);
    EXPECT_EQ(exact.land(100), 100);
}

// On the training stage's first lesson the fight stands still until the jump is pressed.
class FairPilotLessonTest : public FightTest {
  protected:
    void SetUp() override {
        FightTest::SetUp();
        pkBlob->initBlob(false);  // a new player: the lessons are on
    }
    // Frames from the first lesson showing to the pilot's answer.
    int answerDelay(Pilot& pilot) {
        startFight(0);
        for (int i = 0; i < 2000 && !ctrl->lessonShowing(); ++i) frame();
        EXPECT_TRUE(ctrl->lessonShowing());
        for (int waited = 0; waited < 60; ++waited) {
            const PILOT_ACTION action = pilot.decide(*ctrl);
            if (action.commands[0] != CMD_NONE) {
                EXPECT_EQ(action.commands[0], CMD_JUMP);
                return waited;
            }
            frame();
        }
        return -1;
    }
};

TEST_F(FairPilotLessonTest, AnswersAReactionTimeLateWithinTheError) {
    Pilot allSeeing;
    EXPECT_EQ(answerDelay(allSeeing), 0);
    std::set<int> delays;
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        Pilot fair(PLAYER_LIMITS{}, seed), same(PLAYER_LIMITS{}, seed);
        const int delay = answerDelay(fair);
        EXPECT_GE(delay, 12) << "seed " << seed;
        EXPECT_LE(delay, 18) << "seed " << seed;
        EXPECT_EQ(answerDelay(same), delay) << "seed " << seed;
        delays.insert(delay);
    }
    EXPECT_GT(delays.size(), 1u);  // the error differs from seed to seed
}

}  // namespace
