#pragma once

#include "core/FiniteTimeAction.h"

// Base of the actions that happen at once, on their first step (update(1)).
namespace eng {

class InstantAction : public FiniteTimeAction {
  protected:
    InstantAction() : FiniteTimeAction(0.f) {}
};

}  // namespace eng
