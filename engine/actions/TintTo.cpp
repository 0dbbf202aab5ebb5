/*
 * Fades a node's colour from the one it has at the start to a fixed end colour, channel by
 * channel.
 */
#include "actions/TintTo.h"

#include "core/Node.h"

namespace eng {

std::shared_ptr<TintTo> TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
    return std::make_shared<TintTo>(duration, Color3B{r, g, b});
}

std::shared_ptr<TintTo> TintTo::create(float duration, const Color3B& color) {
    return std::make_shared<TintTo>(duration, color);
}

void TintTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // Read at each start, so a repeated run fades from the colour shown then.
    start_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_) return;
    // Gives the end colour exactly, without mixing.
    if (t >= 1.f) return target_->setColor(end_);
    target_->setColor(
        {mixByte(start_.r, end_.r, t), mixByte(start_.g, end_.g, t), mixByte(start_.b, end_.b, t)});
}

std::shared_ptr<FiniteTimeAction> TintTo::cloneAction() const {
    return create(duration_, end_);
}

}  // namespace eng
