/*
 * Supplies copies of a plain wait; reversing gives an equal wait, since a pause has no direction.
 */
#include "actions/DelayTime.h"

namespace eng {

std::shared_ptr<DelayTime> DelayTime::create(float duration) {
    return std::make_shared<DelayTime>(duration);
}

std::shared_ptr<FiniteTimeAction> DelayTime::cloneAction() const {
    return create(duration_);
}

std::shared_ptr<FiniteTimeAction> DelayTime::reverseAction() const {
    return create(duration_);
}

}  // namespace eng
