/*
 * Feeds the wrapped action t^rate: with rate 2, halfway through the time it is only a quarter
 * done.
 */
#include "actions/EaseIn.h"

#include <cmath>

#include "actions/EaseOut.h"

namespace eng {

std::shared_ptr<EaseIn> EaseIn::create(const std::shared_ptr<Action>& action, float rate) {
    return make<EaseIn>(action, rate);
}

void EaseIn::update(float t) {
    inner_->update(t >= 1.f ? 1.f : std::pow(t, rate_));
}

std::shared_ptr<FiniteTimeAction> EaseIn::cloneAction() const {
    return std::make_shared<EaseIn>(inner_->cloneAction(), rate_);
}

// The slow start becomes a slow end; null when the inner action has no reverse.
std::shared_ptr<FiniteTimeAction> EaseIn::reverseAction() const {
    auto r = inner_->reverseAction();
    return r ? std::make_shared<EaseOut>(std::move(r), rate_) : nullptr;
}

}  // namespace eng
