/*
 * Turns a node to an absolute angle by working out a signed turn at the start and then
 * interpolating it.
 */
#include "actions/RotateTo.h"

#include <cmath>

#include "core/Node.h"

namespace eng {

std::shared_ptr<RotateTo> RotateTo::create(float duration, float degrees) {
    return std::make_shared<RotateTo>(duration, degrees);
}

void RotateTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getRotation();
    // From 350 to 10 the difference is -340, which becomes +20, so the node ends at 370, the same
    // direction as 10.
    float d = std::fmod(end_ - start_, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d < -180.f) d += 360.f;
    delta_ = d;
}

void RotateTo::update(float t) {
    if (target_) target_->setRotation(t >= 1.f ? start_ + delta_ : start_ + delta_ * t);
}

std::shared_ptr<FiniteTimeAction> RotateTo::cloneAction() const {
    return create(duration_, end_);
}

}  // namespace eng
