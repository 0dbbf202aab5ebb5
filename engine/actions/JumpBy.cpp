/*
 * Adds hops to a relative move, shifting its base by any outside movement between steps.
 */
#include "actions/JumpBy.h"

#include <cmath>

#include "core/Node.h"

namespace eng {

// Each hop is the parabola 4f(1 - f), peaking at f = 0.5. For 2 jumps of height 40, t = 0.25 gives
// 40 and t = 0.5 gives 0.
float JumpBy::hopHeight(float t, float height, int jumps) {
    if (jumps <= 0) return 0.f;
    float f = t * float(jumps);
    f -= std::floor(f);
    return height * 4.f * f * (1.f - f);
}

std::shared_ptr<JumpBy> JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    return std::make_shared<JumpBy>(duration, delta, height, jumps);
}

void JumpBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void JumpBy::update(float t) {
    if (!target_) return;
    start_ += target_->getPosition() - previous_;
    Vec2 p = t >= 1.f ? start_ + delta_
                      : start_ + Vec2(delta_.x * t, delta_.y * t + hopHeight(t, height_, jumps_));
    target_->setPosition(p);
    previous_ = p;
}

std::shared_ptr<FiniteTimeAction> JumpBy::cloneAction() const {
    return create(duration_, delta_, height_, jumps_);
}

std::shared_ptr<FiniteTimeAction> JumpBy::reverseAction() const {
    // Only the travel is negated; the hops still go upwards.
    return create(duration_, -delta_, height_, jumps_);
}

}  // namespace eng
