#pragma once

#include <memory>

#include "core/FiniteTimeAction.h"

// Runs an action again and again; never done. Stepped only (it cannot be a part).
namespace eng {

class RepeatForever : public Action {
  public:
    static std::shared_ptr<RepeatForever> create(const std::shared_ptr<Action>& action);
    explicit RepeatForever(std::shared_ptr<FiniteTimeAction> inner) : inner_(std::move(inner)) {}
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;
    std::shared_ptr<Action> clone() const override;
    std::shared_ptr<Action> reverse() const override;

  private:
    std::shared_ptr<FiniteTimeAction> inner_;
};

}  // namespace eng
