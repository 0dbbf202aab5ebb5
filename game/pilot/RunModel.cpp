/*
 * Steps a copied run one frame at a time, so that jumps can be tried without touching the fight.
 * stepRun moves the hero, then checks hazards, rush fruits, camera, finish and fall in that order,
 * and its outcome tells the caller whether to go on. Changes go into the RUN_STATE alone; the
 * track is only read, so one track can serve many tries.
 */
#include "pilot/RunModel.h"

#include <cfloat>
#include <cmath>

#include "config/GameCfg.h"
#include "fight/RunRules.h"

namespace {

constexpr float kDt = 1.f / 60.f;

// The game's reach, the hero's picture moved along with it.
bool reachesFruit(const RUN_STATE& s, const RUN_FRUIT& fruit) {
    eng::Rect hero = s.heroPicture;
    hero.origin += eng::Vec2(s.hero.x, s.hero.y);
    return HeroStep::fruitInReach(s.hero.x, hero, fruit.at.x, fruit.picture);
}

// Takes at most one fruit a frame, and none during a rush. The taken mask has 64 bits, so fruits
// from index 64 on are passed over.
void takeRushFruits(RUN_STATE& s, const RUN_TRACK& track, const GAME_CFG& cfg) {
    HERO_MOTION& h = s.hero;
    if (h.rushTimer != 0.f) return;
    for (size_t i = 0; i < track.rushFruits.size() && i < 64; ++i) {
        if ((s.fruitsTaken >> i) & 1u || !reachesFruit(s, track.rushFruits[i])) continue;
        s.fruitsTaken |= uint64_t(1) << i;
        // Nonzero is what marks a rush here: it shuts off further fruits and hazard contact.
        h.rushTimer = FLT_EPSILON;
        const TERRAIN_VIEW* after =
            s.fragment + 1 < track.fragments.size() ? &track.fragments[s.fragment + 1] : nullptr;
        const float limit =
            h.x + cfg.rush_speed_coff * h.speed * h.rushDuration * 60.f + cfg.win_size.width;
        h.floorFillLimit = HeroStep::fillFloor(h.x, limit, track.fragments[s.fragment], after,
                                               [](float, float, float) {});
        return;
    }
}

}  // namespace

bool touchesHazard(const RUN_STATE& s, const RUN_TRACK& track) {
    if (s.hero.rushTimer != 0.f || track.hazards.empty()) return false;
    const eng::Rect body = HeroStep::bodyRect(s.hero.x, s.hero.y);
    const float t = static_cast<float>(s.frame);
    for (const RUN_HAZARD& z : track.hazards) {
        eng::Rect r = z.rect;
        // The track keeps each hazard's starting place; at -2 a frame, frame 30 puts it 60 to the
        // left.
        r.origin += z.velocity * t;
        if (r.intersectsRect(body)) return true;
    }
    return false;
}

RUN_STATE runStart(const GAME_CFG& cfg, const eng::Rect& figure) {
    RUN_STATE s;
    s.hero = HeroStep::startMotion(cfg, figure.size.height);
    s.heroPicture = figure;
    return s;
}

RunOutcome stepRun(RUN_STATE& s, const RUN_TRACK& track, const GAME_CFG& cfg, bool jump) {
    if (track.fragments.empty()) return RUN_LOST;
    HERO_MOTION& h = s.hero;
    if (jump) HeroStep::keyUP(h);
    HeroStep::frame(h, track.fragments[s.fragment], cfg, kDt);
    ++s.frame;
    // Checked before fruits are taken, so a rush begun this frame cannot save a hero already
    // touching something.
    if (touchesHazard(s, track)) return RUN_LOST;
    const float dx = h.xSpeed;
    takeRushFruits(s, track, cfg);
    if (dx == 0.f) return RUN_GOES_ON;

    const float x = h.x;
    RunRules::followHero(s.cameraState, s.cameraX, dx, h.x, h.roleState, cfg);
    if (x >= track.landFrom && (h.roleState & ROLE_GROUNDED)) return RUN_THROUGH;
    // With landFrom 700 and goal 900, a hero still in the air at 900 has lost; with landFrom left
    // at 1e30 it is through.
    if (x >= track.goal) return track.landFrom < track.goal ? RUN_LOST : RUN_THROUGH;
    if (!track.bossStage) {
        const RunRules::EndStep end =
            RunRules::endApproach(s.endApproachStarted, x, track.stageLength, cfg);
        if (end == RunRules::END_WIN) return RUN_THROUGH;
        if (end == RunRules::END_SLOW_DOWN) {
            h.speed = cfg.end_speed;
            s.cameraState = RunRules::CAMERA_STOPPED;
        }
    }
    // The last fragment stays current once reached, which keeps the index valid.
    if (s.fragment + 1 < track.fragments.size() &&
        HeroStep::leavesFragment(h.x, track.fragments[s.fragment]))
        ++s.fragment;
    return RunRules::heroLost(x, h.y, s.cameraX, cfg) ? RUN_LOST : RUN_GOES_ON;
}
