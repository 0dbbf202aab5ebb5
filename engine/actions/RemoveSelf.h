#pragma once

#include <memory>

#include "core/InstantAction.h"

// Removes the target from its parent with cleanup (the node may die right after).
namespace eng {

class RemoveSelf : public InstantAction {
  public:
    static std::shared_ptr<RemoveSelf> create();
    void update(float t) override;
    std::shared_ptr<FiniteTimeAction> cloneAction() const override;
};

}  // namespace eng
