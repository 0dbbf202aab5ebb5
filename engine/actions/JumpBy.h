#pragma once

#include <memory>

#include "core/Geometry.h"
#include "core/IntervalAction.h"

// `jumps` parabolic hops of `height` points while moving by `delta`.
namespace eng {

class JumpBy : public IntervalAction {
  public:
    static std::shared_ptr<JumpBy> create(float duration, const Vec2& delta, float height,
                                          int jumps);
    JumpBy(float duration, const Vec2& delta, float height, int jumps)
        : IntervalAction(duration), delta_(delta), height_(height), jumps_(jumps) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::shared_ptr<FiniteTimeAction> cloneAction() const override;
    std::shared_ptr<FiniteTimeAction> reverseAction() const override;
    // Height above the straight path at progress t for `jumps` hops of `height`.
    static float hopHeight(float t, float height, int jumps);

  protected:
    Vec2 delta_;
    float height_;
    int jumps_;
    Vec2 start_;
    Vec2 previous_;
};

}  // namespace eng
