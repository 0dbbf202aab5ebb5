#pragma once

#include <memory>

#include "core/InstantAction.h"

// Makes the node visible at once.
namespace eng {

class Show : public InstantAction {
  public:
    static std::shared_ptr<Show> create();
    void update(float t) override;
    std::shared_ptr<FiniteTimeAction> cloneAction() const override;
    std::shared_ptr<FiniteTimeAction> reverseAction() const override;
};

}  // namespace eng
