#pragma once

#include <memory>

#include "actions/EaseRate.h"

// The wrapped action with a slow start and a slow end (EaseIn, then EaseOut, each over half).
namespace eng {

class EaseInOut : public EaseRate {
  public:
    static std::shared_ptr<EaseInOut> create(const std::shared_ptr<Action>& action, float rate);
    EaseInOut(std::shared_ptr<FiniteTimeAction> inner, float rate)
        : EaseRate(std::move(inner), rate) {}
    void update(float t) override;
    std::shared_ptr<FiniteTimeAction> cloneAction() const override;
    std::shared_ptr<FiniteTimeAction> reverseAction() const override;
};

}  // namespace eng
