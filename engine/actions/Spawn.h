/*
 * Declares the parallel action, which owns its parts and tracks for each whether it has ended.
 */
#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "core/IntervalAction.h"

// Runs its parts together; lasts as long as the longest.
namespace eng {

class Spawn : public IntervalAction {
  public:
    static std::shared_ptr<Spawn> create(std::initializer_list<std::shared_ptr<Action>> parts);
    static std::shared_ptr<Spawn> create(const std::vector<std::shared_ptr<Action>>& parts);
    explicit Spawn(std::vector<std::shared_ptr<FiniteTimeAction>> parts);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    std::shared_ptr<FiniteTimeAction> cloneAction() const override;
    // Null when a part has no reverse.
    std::shared_ptr<FiniteTimeAction> reverseAction() const override;

  private:
    std::vector<std::shared_ptr<FiniteTimeAction>> parts_;
    // Parallel to parts_; cleared at each start and set when a part gets its final update, so no
    // part is ended twice in one run.
    std::vector<bool> finished_;
};

}  // namespace eng
