/*
 * Reuses the interpolation of ProgressFromTo but takes the start value from the target when the
 * action starts.
 */
#include "actions/ProgressTo.h"

#include "actions/ProgressNode.h"
#include "core/Node.h"

namespace eng {

std::shared_ptr<ProgressTo> ProgressTo::create(float duration, float percent) {
    return std::make_shared<ProgressTo>(duration, percent);
}

void ProgressTo::startWithTarget(Node* target) {
    ProgressFromTo::startWithTarget(target);
    auto* p = dynamic_cast<ProgressNode*>(target);
    // Replaces the constructor's 0, so a restarted action begins at the percentage shown then.
    from_ = p ? p->getPercentage() : 0.f;
}

std::shared_ptr<FiniteTimeAction> ProgressTo::cloneAction() const {
    return create(duration_, to_);
}

}  // namespace eng
