#pragma once

#include <functional>
#include <vector>

#include "core/EventListener.h"
#include "core/Geometry.h"

namespace eng {
class Armature;
class Node;
}  // namespace eng

// What a run tells the fight around it, and the two things it asks of it. The fight sits
// above play, so it implements this and hands it to each GameLayer it makes; the layer calls
// it from its own update and set-up, on the main thread.
class RunEvents {
  public:
    virtual ~RunEvents() = default;

    // What the run's coins so far will pay (coinsPaid), for the HUD's counter.
    virtual void coinsChanged(unsigned coins) = 0;
    // The hero's hit points.
    virtual void lifeChanged(unsigned hp) = 0;
    // A defeated monster brings the skill one step nearer.
    virtual void skillCharged() = 0;
    // The skill goes off: its cut-in, the hero and its effects already hidden.
    virtual void skillFired() = 0;
    // One "FruitFly" per point showing fruit `kind` (0 magnet, 1 golden, 2 cover, 3 rush),
    // added to `layer` at z; `made` receives each armature.
    virtual void placeFruits(const std::vector<eng::Vec2>& points, eng::Node* layer, int z,
                             int kind, const std::function<void(eng::Armature*)>& made) = 0;
    // The run's end: the hero is lost (the fight offers a revival or the lost result) or the
    // stage is won (its effect has played).
    virtual void heroLost() = 0;
    virtual void stageWon() = 0;
    // A stage fragment of `width` is laid (not the looping transition fragment).
    virtual void fragmentLaid(float width) = 0;
    // A key released over the run (the back and escape keys).
    virtual void onKeyReleased(eng::KeyCode key) = 0;

    // The tutorial has reached the second jump.
    virtual bool doubleJumpTaught() const = 0;
    // The warning before a boss is over, so the boss may be shot at.
    virtual bool bossAlertOver() const = 0;
};
