#pragma once

#include <memory>

#include "actions/FadeTo.h"

// Fades the node to transparent over the duration.
namespace eng {

class FadeOut : public FadeTo {
  public:
    static std::shared_ptr<FadeOut> create(float duration);
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
    std::shared_ptr<FiniteTimeAction> cloneAction() const override;
    std::shared_ptr<FiniteTimeAction> reverseAction() const override;
};

}  // namespace eng
