#include "pilot/Pilot.h"

#include <algorithm>

#include "anim/Armature.h"
#include "config/GameCfg.h"
#include "fight/GameCtrl.h"
#include "fight/PauseMode.h"
#include "fight/PkStatusLayer.h"
#include "pilot/LessonAnswers.h"
#include "play/GameLayer.h"

namespace {

// How far ahead a plan reaches (about two screens: a search's cost grows faster than its
// reach, and half of it is still ahead when a plan is renewed); plans are renewed half way,
// and often while hazards move.
constexpr float kHorizon = 1800.f;
// A quick search first; when it finds no way, one that tries a press on every frame.
constexpr JUMP_SEARCH kQuickSearch{3, 4, 1500, 30000};
constexpr JUMP_SEARCH kFineSearch{1, 1, 1500, 60000};
// The search that tries a press on every frame follows a quick one that met what hurts only
// when that one stepped fewer frames than this.
constexpr long kFineAfterQuick = 3000;
constexpr long kRetryFrames = 8;
// Hazards are given this much room: the look-ahead does not know their exact frame order.
constexpr float kHazardMargin = 6.f;
// Room for this many fragments, hazards, fruits and presses is made at the start.
constexpr size_t kRoom = 64;
// A boss is fought with the skill once it is this near.
constexpr float kSkillRange = 700.f;

bool sameMotion(const HERO_MOTION& a, const HERO_MOTION& b) {
    return a.x == b.x && a.y == b.y && a.ySpeed == b.ySpeed && a.roleState == b.roleState &&
           a.jumpPhase == b.jumpPhase && a.rushTimer == b.rushTimer && a.speed == b.speed;
}

bool hurtsOnContact(uint16_t look) {
    return isMonsterLook(look) || isTrapOrShotLook(look);
}

}  // namespace

Pilot::Pilot() {
    // Room made once for what a frame's look-ahead holds, so that it allocates nothing.
    seen_.reserve(kRoom);
    track_.fragments.reserve(kRoom);
    track_.hazards.reserve(kRoom);
    track_.rushFruits.reserve(kRoom);
    for (JUMP_PLAN* p : {&plan_, &roundPlan_, &fairPlan_, &tryPlan_}) p->pressFrames.reserve(kRoom);
}

Pilot::Pilot(const PLAYER_LIMITS& limits, uint32_t seed) : Pilot() {
    timing_.emplace(limits, seed);
}

bool Pilot::finished(const GameCtrl& ctrl) const {
    const int mode = ctrl.getPauseMode();
    return mode == PAUSE_WIN || mode == PAUSE_LOSE;
}

PILOT_ACTION Pilot::decide(GameCtrl& ctrl) {
    if (fair()) return decideFair(ctrl);
    PILOT_ACTION action;
    // A screen that has just closed leaves the fight unfrozen before it is gone: the fight
    // runs again in this frame.
    if (const int mode = ctrl.frozen ? ctrl.getPauseMode() : 0) {
        havePrediction_ = false;
        // Gifts and the revival offer: take them with the screen's main button, as the enter
        // key does (enter, unlike space, is no fight command). The pause menu, the skill
        // cut-in and the results are left alone.
        if (mode != PAUSE_MENU && mode != PAUSE_SKILL && mode != PAUSE_WIN && mode != PAUSE_LOSE)
            action.screenKey = eng::KeyCode::Enter;
        return action;
    }
    if (FIGHT_CMD answer = lessonAnswer(ctrl); answer != CMD_NONE) {
        havePrediction_ = false;
        action.commands[0] = answer;
        return action;
    }
    if (!ctrl.running || ctrl.frozen || !ctrl.gameLayer) return action;
    action.commands[0] = jumpPlan(ctrl);
    if (action.commands[0] == CMD_NONE && dodgeBoss(*ctrl.gameLayer)) {
        action.commands[0] = CMD_JUMP;
        havePrediction_ = false;  // off the plan: the next frame plans again
    }
    if (lessonsPlaceTheJumps(ctrl)) action.commands[0] = CMD_NONE;
    action.commands[1] = attack(ctrl, *ctrl.gameLayer);
    return action;
}

void Pilot::watchHazards(const GameLayer& layer, std::vector<RUN_HAZARD>& out,
                         const eng::Rect* view) {
    ++watchCalls_;
    hazardsChanged_ = false;
    const float x = layer.getRoleX(), W = cfg->win_size.width;
    for (const auto& [arm, info] : layer.getEnemies()) {
        if (info.hp == 0 || !hurtsOnContact(info.look()) || arm->getTag() == GameLayer::kKilledTag)
            continue;
        const float ax = arm->getPositionX();
        if (!view && ax > x + W * 1.5f) continue;
        const eng::Rect body = layer.getMonBodyRect(arm, info.look());
        if (view && (!arm->isVisible() || !onScreen(*view, body))) continue;
        // Behind the hero, or down in the water: out of its way.
        if (body.getMaxX() < x - 60.f || body.getMaxY() < -cfg->role_dead_y) continue;
        const eng::Vec2 at = arm->getPosition();
        // Updated in place: the list keeps its room from frame to frame.
        auto last = seenEntry(arm);
        eng::Vec2 velocity;
        if (last == seen_.end()) {
            // A new hazard makes the plan stale.
            hazardsChanged_ = true;
            seen_.push_back({arm, at, velocity, watchCalls_});
        } else {
            if (last->call == watchCalls_ - 1) velocity = at - last->at;
            // So does one that changed its pace.
            if ((last->velocity - velocity).length() > 0.05f) hazardsChanged_ = true;
            *last = {arm, at, velocity, watchCalls_};
        }
        eng::Rect r = body;
        r.origin -= eng::Vec2(kHazardMargin, kHazardMargin);
        r.size.width += 2.f * kHazardMargin;
        r.size.height += 2.f * kHazardMargin;
        // A bouncing ball: its height varies within a jump.
        if (velocity.y != 0.f) r.size.height += 30.f;
        out.push_back({r, velocity});
    }
    // A flash ball is seen coming while the boss's launcher charges, before it flies.
    eng::Rect ball;
    eng::Vec2 perFrame;
    if (layer.comingFlashBall(ball, perFrame) && (!view || onScreen(*view, ball))) {
        ball.origin -= eng::Vec2(kHazardMargin, kHazardMargin);
        ball.size.width += 2.f * kHazardMargin;
        ball.size.height += 2.f * kHazardMargin;
        out.push_back({ball, perFrame});
    }
    std::erase_if(seen_, [this](const SEEN& e) { return e.call != watchCalls_; });
}

std::vector<Pilot::SEEN>::iterator Pilot::seenEntry(const eng::Armature* arm) {
    return std::find_if(seen_.begin(), seen_.end(), [arm](const SEEN& e) { return e.arm == arm; });
}

bool Pilot::plan(const RUN_TRACK& track, const RUN_STATE& now, JUMP_PLAN& out) const {
    search_.run(track, now, *cfg, kQuickSearch, out);
    const bool quickMet = search_.metHazard();
    if (out.through) return quickMet;
    search_.run(track, now, *cfg, kFineSearch, out);
    return quickMet || search_.metHazard();
}

bool Pilot::searchAhead(const RUN_TRACK& track, const RUN_STATE& now, bool wasCornered,
                        JUMP_PLAN& out) {
    search_.run(track, now, *cfg, kQuickSearch, out);
    const bool quickMet = search_.metHazard();
    if (out.through || search_.ranOutOfBudget()) return quickMet;
    // The search that tries a press on every frame finds the narrow ways round what hurts
    // that a quick search missed when that one found few places to jump from. It is not run
    // when it would only fail: a frame after it failed from nearly the same place (cornered,
    // the quick one looks for the opening), after a quick search that looked far and wide
    // without getting round, or after one that ran out of frames (it needs more).
    if (quickMet && (wasCornered || search_.framesStepped() > kFineAfterQuick)) return quickMet;
    search_.run(track, now, *cfg, kFineSearch, out);
    return quickMet || search_.metHazard();
}

void Pilot::startPlan(const RUN_STATE& now) {
    planned_ = true;
    planFrame_ = 0;
    nextPress_ = 0;
    planX_ = now.hero.x;
}

bool Pilot::stillWorks(const RUN_TRACK& track, const RUN_STATE& now) const {
    RUN_STATE s = now;
    size_t next = nextPress_;
    for (long frame = planFrame_; frame < planFrame_ + kQuickSearch.maxFrames; ++frame) {
        bool press = false;
        while (next < plan_.pressFrames.size() && plan_.pressFrames[next] <= frame)
            press |= plan_.pressFrames[next++] == frame;
        const RunOutcome out = stepRun(s, track, *cfg, press);
        if (out != RUN_GOES_ON) return out == RUN_THROUGH;
    }
    return false;
}

RUN_STATE Pilot::runNow(const GameCtrl& ctrl) {
    RUN_STATE now;
    now.hero = ctrl.gameLayer->motion();
    now.heroPicture = ctrl.gameLayer->getRoleArm()->getBoundingBox();
    now.heroPicture.origin -= eng::Vec2(now.hero.x, now.hero.y);
    now.cameraState = ctrl.cameraState;
    now.cameraX = ctrl.cameraX;
    now.endApproachStarted = ctrl.endApproachStarted;
    return now;
}

RUN_TRACK& Pilot::trackAhead(const GameCtrl& ctrl, float until, RUN_TRACK& track) {
    RUN_TRACK kept = std::move(track);
    track = RUN_TRACK();
    track.fragments.swap(kept.fragments);
    track.hazards.swap(kept.hazards);
    track.hazards.clear();
    track.rushFruits.swap(kept.rushFruits);
    track.rushFruits.clear();
    track.stageLength = ctrl.stageLength;
    track.bossStage = ctrl.bossStage;
    ctrl.gameLayer->terrainAhead(until, track.fragments);
    return track;
}

FIGHT_CMD Pilot::jumpPlan(GameCtrl& ctrl) {
    GameLayer& layer = *ctrl.gameLayer;
    const RUN_STATE now = runNow(ctrl);
    RUN_TRACK& track = trackAhead(ctrl, now.hero.x + kHorizon + cfg->win_size.width, track_);
    track.goal = now.hero.x + kHorizon;
    watchHazards(layer, track.hazards);
    for (const auto& [fruit, kind] : layer.getFruits())
        if (kind == FRUIT_RUSH)
            track.rushFruits.push_back({fruit->getPosition(), fruit->getBoundingBox()});

    const bool onCourse = havePrediction_ && sameMotion(predicted_.hero, now.hero);
    const bool grounded = now.hero.roleState & ROLE_GROUNDED;
    // A plan is kept while it still gets through from where the fight really is.
    const bool renew = !planned_ || (grounded && now.hero.x > planX_ + kHorizon * 0.5f) ||
                       (!plan_.through && planFrame_ >= kRetryFrames) ||
                       (plan_.through && (!onCourse || hazardsChanged_) && !stillWorks(track, now));
    if (renew) {
        const bool wasCornered = cornered_;
        const bool metHazard = searchAhead(track, now, wasCornered, roundPlan_);
        cornered_ = !roundPlan_.through && !track.hazards.empty();
        // No way round what hurts: at least get over the ground. Searches that never met
        // what hurts would only go the same way again without it.
        if (cornered_ && metHazard) {
            track.hazards.clear();
            // Cornered frame after frame, the way over the ground found before is kept while
            // it still holds from where the hero is.
            if (wasCornered && plan_.through && onCourse && stillWorks(track, now)) {
                planX_ = now.hero.x;
            } else {
                searchAhead(track, now, false, plan_);
                startPlan(now);
            }
        } else {
            std::swap(plan_, roundPlan_);
            startPlan(now);
        }
    }
    bool press = false;
    while (nextPress_ < plan_.pressFrames.size() && plan_.pressFrames[nextPress_] <= planFrame_) {
        press |= plan_.pressFrames[nextPress_] == planFrame_;
        ++nextPress_;
    }
    ++planFrame_;
    predicted_ = now;
    track.hazards.clear();
    stepRun(predicted_, track, *cfg, press);
    havePrediction_ = true;
    return press ? CMD_JUMP : CMD_NONE;
}

bool Pilot::dodgeBoss(const GameLayer& layer) const {
    // Boss 1 comes alongside and raises dust at the hero's feet: be in the air for it.
    eng::Armature* boss = layer.getBoss();
    if (!boss || !(layer.getRoleState() & ROLE_GROUNDED) || layer.getJumpPhase() != JUMP_NONE)
        return false;
    const float ahead = boss->getPositionX() - layer.getRoleX();
    return boss->getAnimation()->getCurrentMovementID() == "act02" && ahead > 0.f && ahead < 900.f;
}

FIGHT_CMD Pilot::attack(const GameCtrl& ctrl, const GameLayer& layer) const {
    const eng::Rect reach = layer.getRoleAttRect(layer.getAttackReach());
    eng::Armature* boss = layer.getBoss();
    for (const auto& [arm, info] : layer.getEnemies()) {
        if (info.hp == 0 || !isAttackableLook(info.look())) continue;
        if (layer.attackReady() && reach.intersectsRect(layer.getMonBodyRect(arm, info.look())))
            return CMD_ATTACK;
    }
    if (skillWanted(ctrl, layer)) return CMD_SKILL;
    if (!boss) return CMD_NONE;
    // Out of reach a request shoots at the boss once the alert has passed.
    if (ctrl.bossAlertOver() && layer.shotReady() && layer.attackReady()) return CMD_ATTACK;
    return CMD_NONE;
}

bool Pilot::skillWanted(const GameCtrl& ctrl, const GameLayer& layer) const {
    if (!ctrl.hud || !ctrl.hud->skillReady() || layer.isRushing()) return false;
    // With no way round what hurts ahead, the skill shot clears the monsters.
    if (cornered_) return true;
    eng::Armature* boss = layer.getBoss();
    const float ahead = boss ? boss->getPositionX() - layer.getRoleX() : -1.f;
    return ahead > 0.f && ahead < kSkillRange;
}
