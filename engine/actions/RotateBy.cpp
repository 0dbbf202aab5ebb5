/*
 * Turns a node by a fixed amount, measured from the rotation it has when the action starts.
 */
#include "actions/RotateBy.h"

#include "core/Node.h"

namespace eng {

std::shared_ptr<RotateBy> RotateBy::create(float duration, float delta) {
    return std::make_shared<RotateBy>(duration, delta);
}

void RotateBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getRotation();
}

// Computes from start_ each time instead of adding to the current rotation, so step errors do not
// pile up.
void RotateBy::update(float t) {
    if (target_) target_->setRotation(t >= 1.f ? start_ + delta_ : start_ + delta_ * t);
}

std::shared_ptr<FiniteTimeAction> RotateBy::cloneAction() const {
    return create(duration_, delta_);
}

std::shared_ptr<FiniteTimeAction> RotateBy::reverseAction() const {
    return create(duration_, -delta_);
}

}  // namespace eng
