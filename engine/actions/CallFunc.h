/*
 * Declares an instant action holding a function and a flag: starting clears the flag, and the
 * first update sets it and makes the call.
 */
#pragma once

#include <functional>
#include <memory>

#include "core/InstantAction.h"

// Calls the function on its first step (once).
namespace eng {

class CallFunc : public InstantAction {
  public:
    static std::shared_ptr<CallFunc> create(std::function<void()> fn);
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::shared_ptr<FiniteTimeAction> cloneAction() const override;
    std::shared_ptr<FiniteTimeAction> reverseAction() const override;

  private:
    // May be empty, in which case update does nothing.
    std::function<void()> fn_;
    bool called_ = false;
};

}  // namespace eng
