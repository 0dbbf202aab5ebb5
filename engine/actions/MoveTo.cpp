/*
 * Moves a node in a straight line from where it stood at start to a fixed point; positions set by
 * other code in between are overwritten at the next step.
 */
#include "actions/MoveTo.h"

#include "core/Node.h"

namespace eng {

std::shared_ptr<MoveTo> MoveTo::create(float duration, const Vec2& position) {
    return std::make_shared<MoveTo>(duration, position);
}

void MoveTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float t) {
    if (!target_) return;
    target_->setPosition(t >= 1.f ? end_ : start_ + (end_ - start_) * t);
}

std::shared_ptr<FiniteTimeAction> MoveTo::cloneAction() const {
    return create(duration_, end_);
}

}  // namespace eng
