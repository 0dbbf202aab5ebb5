/*
 * Flips a node's visibility as progress advances and puts back the value captured at start, both
 * on completion and on an early stop.
 */
#include "actions/Blink.h"

#include <cmath>

#include "core/Node.h"

namespace eng {

std::shared_ptr<Blink> Blink::create(float duration, int times) {
    return std::make_shared<Blink>(duration, times);
}

void Blink::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    startVisible_ = target->isVisible();
}

void Blink::update(float t) {
    if (!target_) return;
    if (t >= 1.f || times_ <= 0) return target_->setVisible(startVisible_);
    // Each blink is one hidden half followed by one shown half.
    float slice = 1.f / float(times_);
    // With times_ = 2 a slice is 0.5: t = 0.1 gives the flipped state, t = 0.3 the starting one.
    float within = std::fmod(t, slice);
    target_->setVisible(within >= slice * 0.5f ? startVisible_ : !startVisible_);
}

void Blink::stop() {
    if (target_) target_->setVisible(startVisible_);
    IntervalAction::stop();
}

std::shared_ptr<FiniteTimeAction> Blink::cloneAction() const {
    return create(duration_, times_);
}

}  // namespace eng
