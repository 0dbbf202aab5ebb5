// The fair pilot: the pilot's decisions made from what is on the screen, landing a reaction
// time later and a few frames off.
#include <algorithm>

#include "anim/Armature.h"
#include "config/GameCfg.h"
#include "fight/GameCtrl.h"
#include "fight/PauseMode.h"
#include "pilot/LessonAnswers.h"
#include "pilot/Pilot.h"
#include "play/GameLayer.h"

namespace {

// A new swing is asked for no sooner than this after the last one landed.
constexpr long kSwingGap = 12;
// Frames ahead of a planned jump from which a press that gets through either way is looked for.
constexpr long kPressSoon = 30;
// Or a press that ends standing on ground within this much of the far edge of the view.
constexpr float kLandingRoom = 200.f;

bool answersScreen(int mode) {
    return mode != PAUSE_MENU && mode != PAUSE_SKILL && mode != PAUSE_WIN && mode != PAUSE_LOSE;
}

}  // namespace

PILOT_ACTION Pilot::decideFair(GameCtrl& ctrl) {
    const long now = clock_++;
    const long reaction = timing_->limits().reactionFrames;
    const int mode = ctrl.frozen ? ctrl.getPauseMode() : 0;
    const FIGHT_CMD answer = lessonAnswer(ctrl);
    const Sight sight = mode                                             ? SEES_SCREEN
                        : answer != CMD_NONE                             ? SEES_LESSON
                        : ctrl.running && !ctrl.frozen && ctrl.gameLayer ? SEES_FIGHT
                                                                         : SEES_NOTHING;
    // Hands stop for a screen or a lesson that comes up; what was meant for one that has
    // gone would fall on nothing.
    std::erase_if(pending_, [sight](const PENDING& p) { return p.sight != sight; });
    if (sight == SEES_SCREEN && answersScreen(mode) && pending_.empty())
        pressWhen(now + reaction, sight, CMD_NONE, eng::KeyCode::Enter);
    if (sight == SEES_LESSON && pending_.empty()) pressWhen(now + reaction, sight, answer);
    if (sight == SEES_FIGHT) planFair(ctrl, now);

    PILOT_ACTION action;
    size_t commands = 0;
    for (auto it = pending_.begin(); it != pending_.end();) {
        const bool due = it->frame <= now;
        if (due && it->key != eng::KeyCode::None && action.screenKey == eng::KeyCode::None) {
            action.screenKey = it->key;
        } else if (due && it->key == eng::KeyCode::None && commands < action.commands.size()) {
            if (it->command == CMD_ATTACK) lastSwing_ = now;
            action.commands[commands++] = it->command;
        } else {
            ++it;  // not yet, or the hands are full: a frame later
            continue;
        }
        it = pending_.erase(it);
    }
    return action;
}

void Pilot::pressWhen(long intended, Sight sight, FIGHT_CMD command, eng::KeyCode key) {
    pending_.push_back({std::max(timing_->land(intended), clock_), sight, command, key});
}

bool Pilot::pending(FIGHT_CMD command) const {
    return std::any_of(pending_.begin(), pending_.end(),
                       [command](const PENDING& p) { return p.command == command; });
}

bool Pilot::jumpPressedAt(long frame) const {
    return std::any_of(pending_.begin(), pending_.end(), [frame](const PENDING& p) {
        return p.command == CMD_JUMP && p.frame == frame;
    });
}

bool Pilot::pressWorks(const RUN_TRACK& track, const RUN_STATE& now, long clock, int offset,
                       bool landing) const {
    RUN_STATE s = now;
    const long press = clock + timing_->limits().reactionFrames + offset;
    for (long frame = clock; frame < press; ++frame) {
        const RunOutcome out = stepRun(s, track, *cfg, jumpPressedAt(frame));
        if (out != RUN_GOES_ON) return out == RUN_THROUGH && !landing;
    }
    // A careful jump lands beyond the ground it leaves (or, from the air, anywhere ahead):
    // the way on from there can wait until it is seen.
    after_ = track;
    if (landing) after_.landFrom = ledgeX(track, s) + 1.f;
    const RunOutcome out = stepRun(s, after_, *cfg, true);
    if (out != RUN_GOES_ON) return out == RUN_THROUGH;
    plan(after_, s, tryPlan_);
    return tryPlan_.through;
}

void Pilot::planFair(GameCtrl& ctrl, long now) {
    GameLayer& layer = *ctrl.gameLayer;
    const long reaction = timing_->limits().reactionFrames;
    const eng::Rect view = screenView(ctrl.cameraX, ctrl.cameraY, *cfg);
    const RUN_STATE seen = runNow(ctrl);
    RUN_TRACK& track = trackAhead(ctrl, view.getMaxX(), track_);
    track.goal = sightLimit(view, *cfg);
    watchHazards(layer, track.hazards, &view);
    for (const auto& [fruit, kind] : layer.getFruits())
        if (kind == FRUIT_RUSH && fruit->isVisible() &&
            onScreen(view, {fruit->getPosition(), eng::Size()}))
            track.rushFruits.push_back({fruit->getPosition(), fruit->getBoundingBox()});

    // Where the hero is when what is decided now lands: the presses on the way played.
    RUN_STATE then = seen;
    bool goesOn = true;
    for (long frame = now; frame < now + reaction && goesOn; ++frame)
        goesOn = stepRun(then, track, *cfg, jumpPressedAt(frame)) == RUN_GOES_ON;

    // One jump at a time: the next is planned once the last has been seen to land.
    if (goesOn && !lessonsPlaceTheJumps(ctrl) && !pending(CMD_JUMP))
        planJump(track, seen, then, now);
    eng::Armature* boss = layer.getBoss();
    const auto bossInfo = boss ? layer.getEnemies().find(boss) : layer.getEnemies().end();
    const bool bossSeen = bossInfo != layer.getEnemies().end() && boss->isVisible() &&
                          onScreen(view, layer.getMonBodyRect(boss, bossInfo->second.look()));
    if (bossSeen && dodgeBoss(layer) && !pending(CMD_JUMP))
        pressWhen(now + reaction, SEES_FIGHT, CMD_JUMP);
    attackFair(ctrl, layer, view, {then.hero.x - seen.hero.x, then.hero.y - seen.hero.y}, bossSeen,
               now);
}

void Pilot::planJump(const RUN_TRACK& track, const RUN_STATE& seen, const RUN_STATE& then,
                     long now) {
    const int error = timing_->limits().timingError;
    // Whether a jump is wanted soon: round what hurts, or, when nothing gets round it, at
    // least over the ground.
    JUMP_PLAN& next = fairPlan_;
    const bool metHazard = plan(track, then, next);
    cornered_ = !next.through && !track.hazards.empty();
    if (cornered_) {
        bare_ = track;
        bare_.hazards.clear();
        // Searches that never met what hurts would only go the same way again without it.
        if (metHazard) plan(bare_, then, next);
    }
    if (!next.through || next.pressFrames.empty() || next.pressFrames[0] > kPressSoon) return;
    const RUN_TRACK& ground = cornered_ ? bare_ : track;
    // The press goes where an early or late one still lands beyond the gap, or on ground near
    // the far edge of the view; where no such press is left, at the last frame that gets as
    // far as the eye reaches.
    RUN_TRACK& inView = inView_;
    inView = ground;
    inView.landFrom = ground.goal - kLandingRoom;
    bool steady = true, steadyInView = true;
    for (int offset = -error; offset <= error && steady; ++offset)
        steady = pressWorks(ground, seen, now, offset, true);
    for (int offset = -error; offset <= error && steadyInView && !steady; ++offset)
        steadyInView = pressWorks(inView, seen, now, offset, false);
    steady |= steadyInView;
    const bool lastChance = next.pressFrames[0] == 0 && !pressWorks(ground, seen, now, 1, false);
    if (steady || lastChance)
        pressWhen(now + timing_->limits().reactionFrames, SEES_FIGHT, CMD_JUMP);
}

void Pilot::attackFair(const GameCtrl& ctrl, const GameLayer& layer, const eng::Rect& view,
                       eng::Vec2 heroShift, bool bossSeen, long now) {
    const long reaction = timing_->limits().reactionFrames;
    if (!pending(CMD_SKILL) && skillWanted(ctrl, layer) && (cornered_ || bossSeen))
        pressWhen(now + reaction, SEES_FIGHT, CMD_SKILL);
    if (pending(CMD_ATTACK) || now + reaction < lastSwing_ + kSwingGap) return;
    eng::Rect reach = layer.getRoleAttRect(layer.getAttackReach());
    reach.origin += heroShift;
    const float ahead = static_cast<float>(reaction);
    for (const auto& [arm, info] : layer.getEnemies()) {
        if (info.hp == 0 || !isAttackableLook(info.look()) || !arm->isVisible()) continue;
        eng::Rect body = layer.getMonBodyRect(arm, info.look());
        if (!onScreen(view, body)) continue;
        auto moving = seenEntry(arm);
        if (moving != seen_.end()) body.origin += moving->velocity * ahead;
        if (reach.intersectsRect(body)) {
            pressWhen(now + reaction, SEES_FIGHT, CMD_ATTACK);
            return;
        }
    }
    // Out of reach a request shoots at the boss once the alert has passed.
    if (bossSeen && ctrl.bossAlertPhase > 3) pressWhen(now + reaction, SEES_FIGHT, CMD_ATTACK);
}
