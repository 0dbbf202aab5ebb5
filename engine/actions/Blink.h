#pragma once

#include <memory>

#include "core/IntervalAction.h"

// Toggles visibility `times` times over the duration; restores the starting visibility.
namespace eng {

class Blink : public IntervalAction {
  public:
    static std::shared_ptr<Blink> create(float duration, int times);
    Blink(float duration, int times) : IntervalAction(duration), times_(times) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    std::shared_ptr<FiniteTimeAction> cloneAction() const override;

  private:
    int times_;
    bool startVisible_ = true;
};

}  // namespace eng
