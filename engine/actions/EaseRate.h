#pragma once

#include <memory>

#include "core/IntervalAction.h"

// Base of the rate-curved versions of an action (EaseIn, EaseOut, EaseInOut): it runs the
// wrapped action over the same duration with its progress bent by `rate`; the wrapped action
// still ends at its exact end value.
namespace eng {

class EaseRate : public IntervalAction {
  public:
    void startWithTarget(Node* target) override;
    void stop() override;

  protected:
    EaseRate(std::shared_ptr<FiniteTimeAction> inner, float rate);
    // Wraps `action` in T; null (with a log line) when the action has no duration.
    template <class T>
    static std::shared_ptr<T> make(const std::shared_ptr<Action>& action, float rate) {
        auto inner = asFinite(action);
        return inner ? std::make_shared<T>(std::move(inner), rate) : nullptr;
    }

    std::shared_ptr<FiniteTimeAction> inner_;
    float rate_;
};

}  // namespace eng
