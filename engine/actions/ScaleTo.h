/*
 * Declares the scale interpolation, with its end points protected because ScaleBy reuses update()
 * and replaces the end values.
 */
#pragma once

#include <memory>

#include "core/IntervalAction.h"

// Scales the node to the given factors over the duration.
namespace eng {

class ScaleTo : public IntervalAction {
  public:
    static std::shared_ptr<ScaleTo> create(float duration, float scale);
    static std::shared_ptr<ScaleTo> create(float duration, float scaleX, float scaleY);
    ScaleTo(float duration, float sx, float sy) : IntervalAction(duration), endX_(sx), endY_(sy) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::shared_ptr<FiniteTimeAction> cloneAction() const override;

  protected:
    // Absolute scales; ScaleBy overwrites them at each start with the start scale times its
    // factor.
    float endX_, endY_;
    float startX_ = 1.f, startY_ = 1.f;
};

}  // namespace eng
