#pragma once

#include <memory>

#include "core/IntervalAction.h"

// Drives a ProgressNode target (a progress timer) from one percentage to another; on any
// other target it does nothing.
namespace eng {

class ProgressFromTo : public IntervalAction {
  public:
    static std::shared_ptr<ProgressFromTo> create(float duration, float fromPercent,
                                                  float toPercent);
    ProgressFromTo(float duration, float from, float to)
        : IntervalAction(duration), from_(from), to_(to) {}
    void update(float t) override;
    std::shared_ptr<FiniteTimeAction> cloneAction() const override;
    std::shared_ptr<FiniteTimeAction> reverseAction() const override;

  protected:
    float from_, to_;
};

}  // namespace eng
