/*
 * Declares a relative turn whose start angle is read anew at each start, so one object can run
 * repeatedly and keep turning.
 */
#pragma once

#include <memory>

#include "core/IntervalAction.h"

// Turns the node by `deltaDegrees` (clockwise) over the duration.
namespace eng {

class RotateBy : public IntervalAction {
  public:
    static std::shared_ptr<RotateBy> create(float duration, float deltaDegrees);
    RotateBy(float duration, float delta) : IntervalAction(duration), delta_(delta) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::shared_ptr<FiniteTimeAction> cloneAction() const override;
    std::shared_ptr<FiniteTimeAction> reverseAction() const override;

  private:
    // Signed; the reverse action negates it.
    float delta_;
    // Rotation of the node at the last start.
    float start_ = 0.f;
};

}  // namespace eng
