/*
 * Keeps a wrapped action started and stopped together with its wrapper.
 */
#include "actions/EaseRate.h"

namespace eng {

// `inner` must not be null. A rate of zero or less becomes 1, which leaves progress linear.
EaseRate::EaseRate(std::shared_ptr<FiniteTimeAction> inner, float rate)
    : IntervalAction(inner->getDuration()),
      inner_(std::move(inner)),
      rate_(rate > 0.f ? rate : 1.f) {}

void EaseRate::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    inner_->startWithTarget(target);
}

void EaseRate::stop() {
    inner_->stop();
    IntervalAction::stop();
}

}  // namespace eng
