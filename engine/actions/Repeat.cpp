/*
 * Plays one inner action several times by mapping the overall progress to a time and that time to
 * a round. completed_ counts finished rounds, and while it is below times_ the inner action is
 * started and waiting for updates.
 */
#include "actions/Repeat.h"

#include "core/Node.h"

namespace eng {

std::shared_ptr<Repeat> Repeat::create(const std::shared_ptr<Action>& action, unsigned times) {
    auto inner = asFinite(action);
    return inner ? std::make_shared<Repeat>(std::move(inner), times) : nullptr;
}

// The duration is read before inner is moved, as the base class is initialised before the members.
Repeat::Repeat(std::shared_ptr<FiniteTimeAction> inner, unsigned times)
    : IntervalAction(float(double(inner->getDuration()) * times)),
      inner_(std::move(inner)),
      times_(times) {}

void Repeat::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    completed_ = 0;
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::update(float t) {
    double d = inner_->getDuration();
    double time = t >= 1.f ? double(duration_) : double(t) * duration_;
    while (target_ && completed_ < times_) {
        // With an inner duration of 2 and 3 times, t = 0.75 is time 4.5: the rounds ending at 2
        // and 4 finish here, and the third gets the remainder. A zero-length inner action runs all
        // its rounds in one update.
        if (d <= 0.0 || t >= 1.f || reached(time, (completed_ + 1) * d)) {
            inner_->update(1.f);
            inner_->stop();
            if (++completed_ < times_) inner_->startWithTarget(target_);
            continue;
        }
        inner_->update(float(progressBetween(time, completed_ * d, d)));
        break;
    }
}

void Repeat::stop() {
    // After the last round the inner action has already been stopped by update().
    if (completed_ < times_) inner_->stop();
    IntervalAction::stop();
}

std::shared_ptr<FiniteTimeAction> Repeat::cloneAction() const {
    return std::make_shared<Repeat>(inner_->cloneAction(), times_);
}

std::shared_ptr<FiniteTimeAction> Repeat::reverseAction() const {
    auto r = inner_->reverseAction();
    return r ? std::make_shared<Repeat>(std::move(r), times_) : nullptr;
}

}  // namespace eng
