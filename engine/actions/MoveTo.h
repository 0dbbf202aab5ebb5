#pragma once

#include <memory>

#include "core/Geometry.h"
#include "core/IntervalAction.h"

// Moves the node to the given position over the duration, ending exactly there.
namespace eng {

class MoveTo : public IntervalAction {
  public:
    static std::shared_ptr<MoveTo> create(float duration, const Vec2& position);
    MoveTo(float duration, const Vec2& position) : IntervalAction(duration), end_(position) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::shared_ptr<FiniteTimeAction> cloneAction() const override;

  private:
    Vec2 end_;
    Vec2 start_;
};

}  // namespace eng
