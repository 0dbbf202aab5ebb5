#pragma once

#include <memory>

#include "actions/FadeTo.h"

// Fades the node to full opacity over the duration.
namespace eng {

class FadeIn : public FadeTo {
  public:
    static std::shared_ptr<FadeIn> create(float duration);
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
    std::shared_ptr<FiniteTimeAction> cloneAction() const override;
    std::shared_ptr<FiniteTimeAction> reverseAction() const override;
};

}  // namespace eng
