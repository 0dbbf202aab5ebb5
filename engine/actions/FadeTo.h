#pragma once

#include <cstdint>
#include <memory>

#include "core/IntervalAction.h"

// Fades the node's opacity to the given value over the duration.
namespace eng {

class FadeTo : public IntervalAction {
  public:
    static std::shared_ptr<FadeTo> create(float duration, uint8_t opacity);
    FadeTo(float duration, uint8_t opacity) : IntervalAction(duration), end_(opacity) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::shared_ptr<FiniteTimeAction> cloneAction() const override;

  protected:
    uint8_t end_;
    uint8_t start_ = 255;
};

}  // namespace eng
