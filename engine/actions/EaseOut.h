#pragma once

#include <memory>

#include "actions/EaseRate.h"

// The wrapped action with progress t^(1/rate): a slow end.
namespace eng {

class EaseOut : public EaseRate {
  public:
    static std::shared_ptr<EaseOut> create(const std::shared_ptr<Action>& action, float rate);
    EaseOut(std::shared_ptr<FiniteTimeAction> inner, float rate)
        : EaseRate(std::move(inner), rate) {}
    void update(float t) override;
    std::shared_ptr<FiniteTimeAction> cloneAction() const override;
    std::shared_ptr<FiniteTimeAction> reverseAction() const override;
};

}  // namespace eng
