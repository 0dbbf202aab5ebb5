/*
 * Blends from the opacity read at start to the target value, which is set exactly once t reaches
 * 1. Clones carry only the target, so each reads its own start.
 */
#include "actions/FadeTo.h"

#include "core/Node.h"

namespace eng {

std::shared_ptr<FadeTo> FadeTo::create(float duration, uint8_t opacity) {
    return std::make_shared<FadeTo>(duration, opacity);
}

void FadeTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_) target_->setOpacity(t >= 1.f ? end_ : mixByte(start_, end_, t));
}

std::shared_ptr<FiniteTimeAction> FadeTo::cloneAction() const {
    return create(duration_, end_);
}

}  // namespace eng
