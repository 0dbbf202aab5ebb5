// The jump search and the run model it steps, on tracks of a few blocks.
#include "pilot/JumpSearch.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "config/GameCfg.h"
#include "play/FragmentTerrain.h"

namespace {

// The hero's picture about its top centre, about as the first hero runs.
constexpr eng::Rect kFigure{-35.f, -90.f, 70.f, 90.f};

// One fragment 3000 wide of these blocks (x, y, width, height), the whole track; getting to
// x 2000 gets through. The end rules of a stage without a boss are left out.
class SmallTrack {
  public:
    explicit SmallTrack(std::initializer_list<TERRAIN_RECT> rects) {
        for (const TERRAIN_RECT& r : rects)
            objects_.push_back({{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}});
        terrain_ = std::make_unique<FragmentTerrain>(&objects_, nullptr, 3000.f);
        track.fragments.push_back({terrain_.get(), 0.f, 2999.f});
        track.bossStage = true;
        track.goal = 2000.f;
        cfg.win_size = {854.f, 480.f};
    }

    // Plays the presses from the start; the outcome when the run ends or has gone on long.
    RunOutcome replay(const std::vector<long>& presses) const {
        RUN_STATE s = runStart(cfg, kFigure);
        size_t next = 0;
        for (long frame = 0; frame < 5000; ++frame) {
            const bool jump = next < presses.size() && presses[next] == frame;
            if (jump) ++next;
            if (const RunOutcome out = stepRun(s, track, cfg, jump); out != RUN_GOES_ON) return out;
        }
        return RUN_GOES_ON;
    }

    GAME_CFG cfg;
    RUN_TRACK track;

  private:
    std::vector<eng::ValueMap> objects_;
    std::unique_ptr<FragmentTerrain> terrain_;
};

TEST(JumpSearchTest, FindsPressesThatCarryTheHeroThroughOrSaysWhatStopsIt) {
    struct Case {
        const char* what;
        SmallTrack track;
        bool through;
        size_t presses;
        const char* obstacle;
        float obstacleX;
    };
    const Case cases[] = {
        {"flat ground", SmallTrack{{0, 0, 3000, 64}}, true, 0, "", 0},
        {"a gap one jump clears", SmallTrack{{0, 0, 800, 64}, {960, 0, 2040, 64}}, true, 1, "", 0},
        {"a step one jump climbs", SmallTrack{{0, 0, 3000, 64}, {900, 64, 2100, 60}}, true, 1, "",
         0},
        {"a gap too wide for any jump", SmallTrack{{0, 0, 800, 64}, {2400, 0, 600, 64}}, false, 0,
         "gap", 800},
        {"a wall too high for any jump", SmallTrack{{0, 0, 3000, 64}, {900, 64, 100, 2000}}, false,
         0, "step", 900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const JUMP_PLAN plan =
            searchJumps(c.track.track, runStart(c.track.cfg, kFigure), c.track.cfg);
        ASSERT_EQ(plan.through, c.through);
        if (c.through) {
            EXPECT_GE(plan.pressFrames.size(), c.presses);
            EXPECT_EQ(c.track.replay(plan.pressFrames), RUN_THROUGH);
        } else {
            EXPECT_EQ(plan.obstacle, c.obstacle);
            EXPECT_EQ(plan.obstacleX, c.obstacleX);
            EXPECT_EQ(c.track.replay({}), RUN_LOST);
        }
    }
}

bool samePlan(const JUMP_PLAN& a, const JUMP_PLAN& b) {
    return a.through == b.through && a.pressFrames == b.pressFrames && a.obstacle == b.obstacle &&
           a.obstacleX == b.obstacleX;
}

TEST(JumpSearchTest, AKeptSearchPlansAsAFreshOneWhateverItSearchedBefore) {
    const SmallTrack tracks[] = {
        SmallTrack{{0, 0, 800, 64}, {960, 0, 2040, 64}},
        SmallTrack{{0, 0, 3000, 64}, {900, 64, 2100, 60}},
        SmallTrack{{0, 0, 800, 64}, {2400, 0, 600, 64}},
        SmallTrack{{0, 0, 600, 64}, {760, 64, 300, 60}, {1200, 0, 1800, 64}},
    };
    JumpSearch kept;
    JUMP_PLAN plan;
    plan.pressFrames = {1, 2, 3};  // what a plan held before is not kept
    // Each track twice in a row, and again after the others: what a search leaves behind (the
    // very landings the next one will make, the first time) must not steer the next.
    for (int round = 0; round < 2; ++round)
        for (const SmallTrack& t : tracks) {
            const RUN_STATE start = runStart(t.cfg, kFigure);
            const JUMP_PLAN fresh = searchJumps(t.track, start, t.cfg);
            for (int again = 0; again < 2; ++again) {
                kept.run(t.track, start, t.cfg, {}, plan);
                EXPECT_TRUE(samePlan(plan, fresh)) << "round " << round << ", search " << again;
            }
        }
}

TEST(JumpSearchTest, SaysWhetherItsHeroMetAHazardAndWithoutOneGoesTheSameWayAsWithoutHazards) {
    SmallTrack t{{0, 0, 800, 64}, {960, 0, 2040, 64}};
    const RUN_STATE start = runStart(t.cfg, kFigure);
    const JUMP_PLAN bare = searchJumps(t.track, start, t.cfg);
    ASSERT_TRUE(bare.through);
    struct Case {
        const char* what;
        RUN_HAZARD hazard;
        bool met;
    };
    const Case cases[] = {
        {"high above any jump", {{1200.f, 1500.f, 80.f, 80.f}, {}}, false},
        {"beyond the goal", {{2600.f, 60.f, 80.f, 80.f}, {}}, false},
        {"on the ground before the gap", {{600.f, 64.f, 60.f, 80.f}, {}}, true},
        {"coming down the far side", {{1800.f, 64.f, 60.f, 80.f}, {-4.f, 0.f}}, true},
    };
    JumpSearch search;
    JUMP_PLAN plan;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        t.track.hazards = {c.hazard};
        search.run(t.track, start, t.cfg, {}, plan);
        EXPECT_EQ(search.metHazard(), c.met);
        if (!c.met) {
            EXPECT_TRUE(samePlan(plan, bare));
        }
    }
}

TEST(JumpSearchTest, SaysHowManyFramesItSteppedAndWhetherItStoppedAtItsBudget) {
    struct Case {
        const char* what;
        const SmallTrack* track;
        long budget;
        bool ranOut, through;
    };
    const SmallTrack gap{{0, 0, 800, 64}, {960, 0, 2040, 64}};
    const SmallTrack wideGap{{0, 0, 800, 64}, {2400, 0, 600, 64}};
    const Case cases[] = {
        {"through within it", &gap, 30000, false, true},
        {"every way tried within it", &wideGap, 30000, false, false},
        {"too few frames to get through", &gap, 50, true, false},
        {"too few frames to try every way", &wideGap, 200, true, false},
    };
    JumpSearch search;
    JUMP_PLAN plan;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        search.run(c.track->track, runStart(c.track->cfg, kFigure), c.track->cfg,
                   {3, 4, 1500, c.budget}, plan);
        EXPECT_EQ(search.ranOutOfBudget(), c.ranOut);
        EXPECT_EQ(plan.through, c.through);
        // Every frame of the runs without pressing counts, and only those.
        EXPECT_EQ(search.framesStepped() == c.budget, c.ranOut);
        EXPECT_GT(search.framesStepped(), c.ranOut ? 0 : 100);
        EXPECT_LE(search.framesStepped(), c.budget);
    }
}

// The exact presses the search finds on small tracks, as it has always found them: a change
// meant only to make the search faster must not move a single press (tools/pilot/ checks whole
// stages the same way).
TEST(JumpSearchTest, FindsTheSamePressesAsItAlwaysHas) {
    struct Case {
        const char* what;
        SmallTrack track;
        std::vector<RUN_HAZARD> hazards;
        JUMP_SEARCH how;
        std::vector<long> presses;
    };
    const JUMP_SEARCH quick{3, 4, 1500, 30000}, fine{1, 1, 1500, 60000};
    const Case cases[] = {
        {"gaps and steps, quickly",
         SmallTrack{{0, 0, 700, 64}, {860, 0, 300, 64}, {1160, 64, 300, 60}, {1600, 0, 1400, 64}},
         {},
         quick,
         {46, 47, 141, 177}},
        {"a gap, finely", SmallTrack{{0, 0, 700, 64}, {860, 0, 2140, 64}}, {}, fine, {36, 73}},
        {"over a gap with a shot flying above it",
         SmallTrack{{0, 0, 800, 64}, {960, 0, 2040, 64}},
         {{{1300.f, 250.f, 40.f, 40.f}, {-6.f, 0.f}}},
         fine,
         {51, 90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RUN_TRACK track = c.track.track;
        track.hazards = c.hazards;
        const JUMP_PLAN plan =
            searchJumps(track, runStart(c.track.cfg, kFigure), c.track.cfg, c.how);
        EXPECT_TRUE(plan.through);
        EXPECT_EQ(plan.pressFrames, c.presses);
    }
}

TEST(RunModelTest, ARushFruitInReachStartsTheRushAndIsTakenOnce) {
    SmallTrack t{{0, 0, 3000, 64}};
    RUN_STATE s = runStart(t.cfg, kFigure);
    while (!(s.hero.roleState & ROLE_GROUNDED)) stepRun(s, t.track, t.cfg, false);
    t.track.rushFruits = {RUN_FRUIT::around({s.hero.x + 60.f, s.hero.y - 40.f}),
                          RUN_FRUIT::around({2900.f, 2000.f})};
    for (int i = 0; i < 30 && s.hero.rushTimer == 0.f; ++i) stepRun(s, t.track, t.cfg, false);
    EXPECT_NE(s.hero.rushTimer, 0.f);
    EXPECT_EQ(s.fruitsTaken, 1u);  // the one out of reach above stays
}

}  // namespace
