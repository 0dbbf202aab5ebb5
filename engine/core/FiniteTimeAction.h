#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/Action.h"

// Base of the actions that last a known time (0 for instant ones). Progress is kept in double
// precision and an action counts as finished once its elapsed time is within a millionth of
// its duration, so an action of D seconds stepped with a fixed dt ends after exactly
// round(D / dt) steps, at its exact end value (update(1) is always the last call). Such an
// action can also be driven by progress alone (update(t), t in 0..1), which is how composite
// actions drive their parts.
namespace eng {

class FiniteTimeAction : public Action {
  public:
    float getDuration() const { return duration_; }
    // Applies the state at progress t (0..1) to the target.
    virtual void update(float t) = 0;
    // Typed copy and reverse used by composites; clone()/reverse() forward to these.
    virtual std::shared_ptr<FiniteTimeAction> cloneAction() const = 0;
    virtual std::shared_ptr<FiniteTimeAction> reverseAction() const { return nullptr; }
    std::shared_ptr<Action> clone() const final { return cloneAction(); }
    std::shared_ptr<Action> reverse() const final { return reverseAction(); }

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    double getElapsed() const { return elapsed_; }
    // Time stepped past the end (what a repeat hands to its next round); rounding of dt
    // within the finishing tolerance does not count.
    double getLeftover() const;

    // True when `elapsed` counts as having reached `duration`.
    static bool reached(double elapsed, double duration);
    // Progress (0..1) at `time` of a part that starts at `start` and lasts `duration`.
    static double progressBetween(double time, double start, double duration);
    // The value between a and b at t, rounded.
    static uint8_t mixByte(uint8_t a, uint8_t b, float t);

  protected:
    explicit FiniteTimeAction(float duration) : duration_(duration > 0.f ? duration : 0.f) {}
    float duration_;
    double elapsed_ = 0.0;
    bool done_ = false;
};

// Converts an action argument of a composite; null (with a log line) when it has no duration.
std::shared_ptr<FiniteTimeAction> asFinite(const std::shared_ptr<Action>& action);
// The parts that have a duration, in order; the others are dropped with a log line.
std::vector<std::shared_ptr<FiniteTimeAction>> asFiniteParts(
    const std::vector<std::shared_ptr<Action>>& parts);

}  // namespace eng
