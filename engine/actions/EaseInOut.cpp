/*
 * Bends progress at both ends, joining two mirrored power curves at the midpoint.
 */
#include "actions/EaseInOut.h"

#include <cmath>

namespace eng {

std::shared_ptr<EaseInOut> EaseInOut::create(const std::shared_ptr<Action>& action, float rate) {
    return make<EaseInOut>(action, rate);
}

void EaseInOut::update(float t) {
    if (t >= 1.f) return inner_->update(1.f);
    float u = t * 2.f;
    // With rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875. This symmetry lets the reverse
    // keep the same curve.
    inner_->update(u < 1.f ? 0.5f * std::pow(u, rate_) : 1.f - 0.5f * std::pow(2.f - u, rate_));
}

std::shared_ptr<FiniteTimeAction> EaseInOut::cloneAction() const {
    return std::make_shared<EaseInOut>(inner_->cloneAction(), rate_);
}

std::shared_ptr<FiniteTimeAction> EaseInOut::reverseAction() const {
    auto r = inner_->reverseAction();
    return r ? std::make_shared<EaseInOut>(std::move(r), rate_) : nullptr;
}

}  // namespace eng
