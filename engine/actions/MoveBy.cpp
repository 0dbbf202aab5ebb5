/*
 * Moves a node by an offset while tolerating other movers.
 */
#include "actions/MoveBy.h"

#include "core/Node.h"

namespace eng {

std::shared_ptr<MoveBy> MoveBy::create(float duration, const Vec2& delta) {
    return std::make_shared<MoveBy>(duration, delta);
}

void MoveBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (!target_) return;
    // Keep whatever moved the node since our last step (other moves, game code).
    start_ += target_->getPosition() - previous_;
    // With a delta of 100 from 0, t = 0.5 puts x at 50. If other code then adds 10, start_ becomes
    // 10 and the move ends at 110.
    Vec2 p = t >= 1.f ? start_ + delta_ : start_ + delta_ * t;
    target_->setPosition(p);
    previous_ = p;
}

std::shared_ptr<FiniteTimeAction> MoveBy::cloneAction() const {
    return create(duration_, delta_);
}

std::shared_ptr<FiniteTimeAction> MoveBy::reverseAction() const {
    return create(duration_, -delta_);
}

}  // namespace eng
