#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "core/IntervalAction.h"

// Runs its parts one after the other. Time that runs past the end of one part goes to the
// next, so parts lasting D in total end after round(D / dt) steps. Parts must have a duration
// (RepeatForever cannot be one); a part that has none is dropped with a log line.
namespace eng {

class Sequence : public IntervalAction {
  public:
    static std::shared_ptr<Sequence> create(std::initializer_list<std::shared_ptr<Action>> parts);
    static std::shared_ptr<Sequence> create(const std::vector<std::shared_ptr<Action>>& parts);
    explicit Sequence(std::vector<std::shared_ptr<FiniteTimeAction>> parts);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    std::shared_ptr<FiniteTimeAction> cloneAction() const override;
    // The parts reversed, in reverse order; null when a part has no reverse.
    std::shared_ptr<FiniteTimeAction> reverseAction() const override;

  private:
    std::vector<std::shared_ptr<FiniteTimeAction>> parts_;
    std::vector<double> ends_;  // end time of each part, seconds from the start
    size_t current_ = 0;        // first part not finished
    bool currentStarted_ = false;
};

}  // namespace eng
