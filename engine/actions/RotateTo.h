#pragma once

#include <memory>

#include "core/IntervalAction.h"

// Turns the node to the given angle (degrees, clockwise) the shorter way round.
namespace eng {

class RotateTo : public IntervalAction {
  public:
    static std::shared_ptr<RotateTo> create(float duration, float degrees);
    RotateTo(float duration, float degrees) : IntervalAction(duration), end_(degrees) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::shared_ptr<FiniteTimeAction> cloneAction() const override;

  private:
    float end_;
    float start_ = 0.f;
    float delta_ = 0.f;
};

}  // namespace eng
