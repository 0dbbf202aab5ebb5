#pragma once

#include <memory>

#include "core/Geometry.h"
#include "core/IntervalAction.h"

// Moves the node by `delta` points over the duration. Relative: two running on one node both
// apply their full offset, and a move made by other code meanwhile is kept.
namespace eng {

class MoveBy : public IntervalAction {
  public:
    static std::shared_ptr<MoveBy> create(float duration, const Vec2& delta);
    MoveBy(float duration, const Vec2& delta) : IntervalAction(duration), delta_(delta) {}
    // A new offset for a move prepared once and run again (not while it runs).
    void setDelta(const Vec2& delta) { delta_ = delta; }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::shared_ptr<FiniteTimeAction> cloneAction() const override;
    std::shared_ptr<FiniteTimeAction> reverseAction() const override;

  protected:
    Vec2 delta_;
    Vec2 start_;
    Vec2 previous_;
};

}  // namespace eng
