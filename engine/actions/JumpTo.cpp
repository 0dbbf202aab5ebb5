/*
 * Hops from the position read at start to a fixed end point.
 */
#include "actions/JumpTo.h"

#include "actions/JumpBy.h"
#include "core/Node.h"

namespace eng {

std::shared_ptr<JumpTo> JumpTo::create(float duration, const Vec2& position, float height,
                                       int jumps) {
    return std::make_shared<JumpTo>(duration, position, height, jumps);
}

void JumpTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getPosition();
}

void JumpTo::update(float t) {
    if (!target_) return;
    // Each step is computed from start_ and end_ alone, so a move made by other code meanwhile is
    // overwritten, unlike in JumpBy. At t >= 1 the hop term is dropped.
    Vec2 d = end_ - start_;
    target_->setPosition(
        t >= 1.f ? end_ : start_ + Vec2(d.x * t, d.y * t + JumpBy::hopHeight(t, height_, jumps_)));
}

std::shared_ptr<FiniteTimeAction> JumpTo::cloneAction() const {
    return create(duration_, end_, height_, jumps_);
}

}  // namespace eng
