#pragma once

#include <array>
#include <unordered_map>

#include "core/EventListener.h"
#include "core/Geometry.h"
#include "fight/FightCommand.h"
#include "pilot/JumpSearch.h"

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
class Pilot {
  public:
    PILOT_ACTION decide(GameCtrl& ctrl);
    // The stage has ended: won or lost.
    bool finished(const GameCtrl& ctrl) const;

  private:
    FIGHT_CMD jumpPlan(GameCtrl& ctrl);
    JUMP_PLAN plan(const RUN_TRACK& track, const RUN_STATE& now) const;
    // The rest of the current plan, played from `now`, still gets through.
    bool stillWorks(const RUN_TRACK& track, const RUN_STATE& now) const;
    FIGHT_CMD attack(const GameCtrl& ctrl, const GameLayer& layer) const;
    bool dodgeBoss(const GameLayer& layer) const;
    // What hurts on contact, with the motion seen since the last frame.
    void watchHazards(const GameLayer& layer, std::vector<RUN_HAZARD>& out);

    JUMP_PLAN plan_;
    bool planned_ = false;
    long planFrame_ = 0;  // frames of the plan played
    size_t nextPress_ = 0;
    float planX_ = 0.f;    // where the plan started
    RUN_STATE predicted_;  // where the look-ahead says this frame ends
    bool havePrediction_ = false;
    std::unordered_map<const eng::Armature*, eng::Vec2> lastSeen_;  // hazards' last positions
    std::unordered_map<const eng::Armature*, eng::Vec2> seen_;
    std::unordered_map<const eng::Armature*, eng::Vec2> velocities_;  // as last planned with
    bool hazardsChanged_ = false;
    bool cornered_ = false;  // the last plan found no way round what hurts
};
