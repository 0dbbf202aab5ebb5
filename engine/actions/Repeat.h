/*
 * Declares the repeating action, which owns its inner action and restarts that same object for
 * each round.
 */
#pragma once

#include <memory>

#include "core/IntervalAction.h"

// Runs an action `times` times in a row.
namespace eng {

class Repeat : public IntervalAction {
  public:
    // Null when the action cannot be used as a finite one.
    static std::shared_ptr<Repeat> create(const std::shared_ptr<Action>& action, unsigned times);
    Repeat(std::shared_ptr<FiniteTimeAction> inner, unsigned times);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    std::shared_ptr<FiniteTimeAction> cloneAction() const override;
    std::shared_ptr<FiniteTimeAction> reverseAction() const override;

  private:
    std::shared_ptr<FiniteTimeAction> inner_;
    unsigned times_;
    // Also the index of the running round; equal to times_ once all are done.
    unsigned completed_ = 0;
};

}  // namespace eng
