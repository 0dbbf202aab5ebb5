#include "actions/RepeatForever.h"

namespace eng {

std::shared_ptr<RepeatForever> RepeatForever::create(const std::shared_ptr<Action>& action) {
    auto inner = asFinite(action);
    return inner ? std::make_shared<RepeatForever>(std::move(inner)) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    if (!target_) return;
    inner_->step(dt);
    // Hand the time past the end of one round to the next; a zero-length round runs once a
    // step. The bound keeps a tiny inner action from spinning.
    for (int rounds = 0; target_ && inner_->isDone() && rounds < 1000; ++rounds) {
        double left = inner_->getLeftover();
        inner_->stop();
        inner_->startWithTarget(target_);
        if (inner_->getDuration() <= 0.f || left <= 0.0) break;
        inner_->step(float(left));
    }
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

std::shared_ptr<Action> RepeatForever::clone() const {
    return std::make_shared<RepeatForever>(inner_->cloneAction());
}

std::shared_ptr<Action> RepeatForever::reverse() const {
    auto r = inner_->reverseAction();
    return r ? std::make_shared<RepeatForever>(std::move(r)) : nullptr;
}

}  // namespace eng
