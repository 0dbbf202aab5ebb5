/*
 * Reuses the interpolation of ScaleTo with end values worked out at the start.
 */
#include "actions/ScaleBy.h"

namespace eng {

std::shared_ptr<ScaleBy> ScaleBy::create(float duration, float factor) {
    return std::make_shared<ScaleBy>(duration, factor, factor);
}

std::shared_ptr<ScaleBy> ScaleBy::create(float duration, float fx, float fy) {
    return std::make_shared<ScaleBy>(duration, fx, fy);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Must follow the base call, which reads the start scale. A start of 2 and a factor of 1.5 end
    // at 3.
    endX_ = startX_ * fx_;
    endY_ = startY_ * fy_;
}

std::shared_ptr<FiniteTimeAction> ScaleBy::cloneAction() const {
    return create(duration_, fx_, fy_);
}

std::shared_ptr<FiniteTimeAction> ScaleBy::reverseAction() const {
    // A factor of 0 has no reciprocal, so there is no reverse.
    if (fx_ == 0.f || fy_ == 0.f) return nullptr;
    return create(duration_, 1.f / fx_, 1.f / fy_);
}

}  // namespace eng
