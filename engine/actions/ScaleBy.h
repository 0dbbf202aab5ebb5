#pragma once

#include <memory>

#include "actions/ScaleTo.h"

// Multiplies the scale the node has when the action starts by the given factors.
namespace eng {

class ScaleBy : public ScaleTo {
  public:
    static std::shared_ptr<ScaleBy> create(float duration, float factor);
    static std::shared_ptr<ScaleBy> create(float duration, float factorX, float factorY);
    ScaleBy(float duration, float fx, float fy) : ScaleTo(duration, fx, fy), fx_(fx), fy_(fy) {}
    void startWithTarget(Node* target) override;
    std::shared_ptr<FiniteTimeAction> cloneAction() const override;
    std::shared_ptr<FiniteTimeAction> reverseAction() const override;

  private:
    float fx_, fy_;
};

}  // namespace eng
