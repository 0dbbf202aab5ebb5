#pragma once

#include <memory>

#include "core/Geometry.h"
#include "core/IntervalAction.h"

// Hops `jumps` times of `height` points to the given position, ending exactly there.
namespace eng {

class JumpTo : public IntervalAction {
  public:
    static std::shared_ptr<JumpTo> create(float duration, const Vec2& position, float height,
                                          int jumps);
    JumpTo(float duration, const Vec2& position, float height, int jumps)
        : IntervalAction(duration), end_(position), height_(height), jumps_(jumps) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::shared_ptr<FiniteTimeAction> cloneAction() const override;

  private:
    Vec2 end_;
    float height_;
    int jumps_;
    Vec2 start_;
};

}  // namespace eng
