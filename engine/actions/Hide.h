#pragma once

#include <memory>

#include "core/InstantAction.h"

// Hides the node at once.
namespace eng {

class Hide : public InstantAction {
  public:
    static std::shared_ptr<Hide> create();
    void update(float t) override;
    std::shared_ptr<FiniteTimeAction> cloneAction() const override;
    std::shared_ptr<FiniteTimeAction> reverseAction() const override;
};

}  // namespace eng
