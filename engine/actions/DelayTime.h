#pragma once

#include <memory>

#include "core/IntervalAction.h"

// Waits for its duration (a pause inside sequences).
namespace eng {

class DelayTime : public IntervalAction {
  public:
    static std::shared_ptr<DelayTime> create(float duration);
    explicit DelayTime(float duration) : IntervalAction(duration) {}
    void update(float) override {}
    std::shared_ptr<FiniteTimeAction> cloneAction() const override;
    std::shared_ptr<FiniteTimeAction> reverseAction() const override;
};

}  // namespace eng
