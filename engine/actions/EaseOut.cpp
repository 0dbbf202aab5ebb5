/*
 * Feeds the wrapped action t^(1/rate): with rate 2, a quarter of the time already gives half the
 * progress.
 */
#include "actions/EaseOut.h"

#include <cmath>

#include "actions/EaseIn.h"

namespace eng {

std::shared_ptr<EaseOut> EaseOut::create(const std::shared_ptr<Action>& action, float rate) {
    return make<EaseOut>(action, rate);
}

void EaseOut::update(float t) {
    inner_->update(t >= 1.f ? 1.f : std::pow(t, 1.f / rate_));
}

std::shared_ptr<FiniteTimeAction> EaseOut::cloneAction() const {
    return std::make_shared<EaseOut>(inner_->cloneAction(), rate_);
}

// Pairs with EaseIn, whose reverse leads back here; null when the inner action has no reverse.
std::shared_ptr<FiniteTimeAction> EaseOut::reverseAction() const {
    auto r = inner_->reverseAction();
    return r ? std::make_shared<EaseIn>(std::move(r), rate_) : nullptr;
}

}  // namespace eng
