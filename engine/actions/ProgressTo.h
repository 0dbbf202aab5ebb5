#pragma once

#include <memory>

#include "actions/ProgressFromTo.h"

// Drives a ProgressNode target (a progress timer) from its percentage when the action starts
// to `percent`; on any other target it does nothing.
namespace eng {

class ProgressTo : public ProgressFromTo {
  public:
    static std::shared_ptr<ProgressTo> create(float duration, float percent);
    ProgressTo(float duration, float percent) : ProgressFromTo(duration, 0.f, percent) {}
    void startWithTarget(Node* target) override;
    std::shared_ptr<FiniteTimeAction> cloneAction() const override;
    std::shared_ptr<FiniteTimeAction> reverseAction() const override { return nullptr; }
};

}  // namespace eng
