/*
 * Moves the percentage of a ProgressNode target in a straight line between two fixed values; the
 * reverse action swaps them.
 */
#include "actions/ProgressFromTo.h"

#include "actions/ProgressNode.h"
#include "core/Node.h"

namespace eng {

std::shared_ptr<ProgressFromTo> ProgressFromTo::create(float duration, float from, float to) {
    return std::make_shared<ProgressFromTo>(duration, from, to);
}

void ProgressFromTo::update(float t) {
    // From t = 1 on, to_ itself is set, so rounding in the sum cannot miss the end value.
    if (auto* p = dynamic_cast<ProgressNode*>(target_))
        p->setPercentage(t >= 1.f ? to_ : from_ + (to_ - from_) * t);
}

std::shared_ptr<FiniteTimeAction> ProgressFromTo::cloneAction() const {
    return create(duration_, from_, to_);
}

std::shared_ptr<FiniteTimeAction> ProgressFromTo::reverseAction() const {
    return create(duration_, to_, from_);
}

}  // namespace eng
