#pragma once

#include <cstdint>
#include <memory>

#include "core/Geometry.h"
#include "core/IntervalAction.h"

// Tints the node's colour to the given one over the duration.
namespace eng {

class TintTo : public IntervalAction {
  public:
    static std::shared_ptr<TintTo> create(float duration, uint8_t r, uint8_t g, uint8_t b);
    static std::shared_ptr<TintTo> create(float duration, const Color3B& color);
    TintTo(float duration, const Color3B& c) : IntervalAction(duration), end_(c) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::shared_ptr<FiniteTimeAction> cloneAction() const override;

  private:
    Color3B end_;
    Color3B start_;
};

}  // namespace eng
