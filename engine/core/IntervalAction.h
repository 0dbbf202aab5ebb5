#pragma once

#include "core/FiniteTimeAction.h"

// Base of the actions spread over their duration (moves, fades, delays, composites).
namespace eng {

class IntervalAction : public FiniteTimeAction {
  protected:
    explicit IntervalAction(float duration) : FiniteTimeAction(duration) {}
};

}  // namespace eng
