#pragma once

#include <array>
#include <optional>
#include <vector>

#include "core/EventListener.h"
#include "core/Geometry.h"
#include "fight/FightCommand.h"
#include "pilot/JumpSearch.h"
#include "pilot/PlayerLimits.h"

namespace eng {
class Armature;
}
class GameCtrl;
class GameLayer;

// What the pilot does before a frame: up to two fight commands, or a key on a modal screen.
struct PILOT_ACTION {
    std::array<FIGHT_CMD, 2> commands{CMD_NONE, CMD_NONE};
    eng::KeyCode screenKey = eng::KeyCode::None;
};

// The autoplay pilot's decisions. It plays as a player does, through the fight's commands and
// the keys of its screens, and decides from a look-ahead: the run's current state copied into
// the run model and stepped with the game's own rules, over which it plans its jumps so that
// it clears the terrain and keeps clear of what hurts. It swings at monsters and bosses in
// reach, shoots at a boss out of reach, fires the skill at a boss or when no jump gets round
// the monsters ahead, and is in the air when boss 1 raises its dust. Each frame it checks
// that the fight went where the look-ahead said; when not, it plans again.
//
// The all-seeing pilot looks far beyond the screen and acts in the frame it decides: a sure
// win for the tests that need one. The fair pilot plays within a person's limits (see
// PLAYER_LIMITS): it knows only what is on the screen, what it decides lands a reaction time
// later and a few frames off, and it picks its jumps where that error still gets through.
class Pilot {
  public:
    Pilot();
    Pilot(const PLAYER_LIMITS& limits, uint32_t seed);
    // Called once before each frame.
    PILOT_ACTION decide(GameCtrl& ctrl);
    // The stage has ended: won or lost.
    bool finished(const GameCtrl& ctrl) const;

    bool fair() const { return timing_.has_value(); }

    // What the look-ahead copies of the fight: the run as it stands, and the terrain ahead up
    // to x `until` with the stage's end rules, built in `track`, whose buffers are kept (a
    // look-ahead every frame allocates nothing); the fruits and hazards are each caller's own.
    static RUN_STATE runNow(const GameCtrl& ctrl);
    static RUN_TRACK& trackAhead(const GameCtrl& ctrl, float until, RUN_TRACK& track);

  private:
    FIGHT_CMD jumpPlan(GameCtrl& ctrl);
    // The fair pilot's plan from `now` (the quick search, then the one that tries a press on
    // every frame), written into `out`; whether the hero met a hazard on the way.
    bool plan(const RUN_TRACK& track, const RUN_STATE& now, JUMP_PLAN& out) const;
    // The all-seeing pilot's plan from `now`, written into `out`; whether the hero met a
    // hazard on the way. `wasCornered`: the last plan found no way round what hurts.
    bool searchAhead(const RUN_TRACK& track, const RUN_STATE& now, bool wasCornered,
                     JUMP_PLAN& out);
    // The plan in plan_ starts to be played from `now`.
    void startPlan(const RUN_STATE& now);
    // The rest of the current plan, played from `now`, still gets through.
    bool stillWorks(const RUN_TRACK& track, const RUN_STATE& now) const;
    FIGHT_CMD attack(const GameCtrl& ctrl, const GameLayer& layer) const;
    bool dodgeBoss(const GameLayer& layer) const;
    // What hurts on contact, with the motion seen since the last frame; only what is in
    // `view` when one is given.
    void watchHazards(const GameLayer& layer, std::vector<RUN_HAZARD>& out,
                      const eng::Rect* view = nullptr);
    bool skillWanted(const GameCtrl& ctrl, const GameLayer& layer) const;

    // The fair pilot (FairPlay.cpp). What it sees: a screen, a lesson or the fight.
    enum Sight : int { SEES_NOTHING, SEES_SCREEN, SEES_LESSON, SEES_FIGHT };
    struct PENDING {
        long frame;  // when it lands
        Sight sight;
        FIGHT_CMD command = CMD_NONE;
        eng::KeyCode key = eng::KeyCode::None;
    };
    PILOT_ACTION decideFair(GameCtrl& ctrl);
    void planFair(GameCtrl& ctrl, long now);
    void pressWhen(long intended, Sight sight, FIGHT_CMD command,
                   eng::KeyCode key = eng::KeyCode::None);
    bool pending(FIGHT_CMD command) const;
    bool jumpPressedAt(long frame) const;
    // A jump meant for `reaction + offset` frames from now, with the presses on the way, still
    // leaves a way through; with `landing`, one that first lands beyond the ground it leaves.
    bool pressWorks(const RUN_TRACK& track, const RUN_STATE& now, long clock, int offset,
                    bool landing) const;
    void planJump(const RUN_TRACK& track, const RUN_STATE& seen, const RUN_STATE& then, long now);
    void attackFair(const GameCtrl& ctrl, const GameLayer& layer, const eng::Rect& view,
                    eng::Vec2 heroShift, bool bossSeen, long now);

    std::optional<PressTiming> timing_;
    long clock_ = 0;  // calls of decide
    std::vector<PENDING> pending_;
    long lastSwing_ = -1000;  // when the last attack landed

    JUMP_PLAN plan_;
    JUMP_PLAN roundPlan_;  // the last search round what hurts, before it becomes plan_
    bool planned_ = false;
    long planFrame_ = 0;  // frames of the plan played
    size_t nextPress_ = 0;
    float planX_ = 0.f;    // where the plan started
    RUN_STATE predicted_;  // where the look-ahead says this frame ends
    bool havePrediction_ = false;
    // What hurts, as last watched: where it was and how far it moved since the watch before.
    struct SEEN {
        const eng::Armature* arm;
        eng::Vec2 at;
        eng::Vec2 velocity;
        long call;  // of watchHazards
    };
    std::vector<SEEN> seen_;
    // The entry of `arm` in seen_, or seen_.end().
    std::vector<SEEN>::iterator seenEntry(const eng::Armature* arm);
    long watchCalls_ = 0;
    bool hazardsChanged_ = false;
    bool cornered_ = false;  // the last plan found no way round what hurts
    RUN_TRACK track_;        // this frame's, in buffers kept from frame to frame
    // Working memory of the searches and of the fair pilot's variants of the track, kept
    // from frame to frame so that planning again allocates nothing.
    mutable JumpSearch search_;
    JUMP_PLAN fairPlan_;
    mutable JUMP_PLAN tryPlan_;
    RUN_TRACK bare_, inView_;
    mutable RUN_TRACK after_;
};
