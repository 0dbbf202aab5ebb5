/*
 * Runs a stored function at most once per start, however often it is stepped.
 */
#include "actions/CallFunc.h"

namespace eng {

std::shared_ptr<CallFunc> CallFunc::create(std::function<void()> fn) {
    return std::make_shared<CallFunc>(std::move(fn));
}

void CallFunc::startWithTarget(Node* target) {
    InstantAction::startWithTarget(target);
    // Re-arms the action, so a second run calls the function again.
    called_ = false;
}

void CallFunc::update(float) {
    if (called_ || !fn_) return;
    // Set before the call, so a nested update from inside fn_ cannot call it twice.
    called_ = true;
    fn_();
}

std::shared_ptr<FiniteTimeAction> CallFunc::cloneAction() const {
    return create(fn_);
}

std::shared_ptr<FiniteTimeAction> CallFunc::reverseAction() const {
    return create(fn_);
}

}  // namespace eng
