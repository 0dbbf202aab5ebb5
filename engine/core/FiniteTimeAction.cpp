/*
 * Turns frame time into progress. Starting resets the clock, each step adds dt and passes the
 * elapsed fraction to update, and the step that reaches the end passes exactly 1; later steps do
 * nothing until the action is started again.
 */
#include "core/FiniteTimeAction.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace eng {

// The slack is about a microsecond for a one second action, which absorbs float dt sums that fall
// just short; the fixed 1e-9 covers very short durations.
bool FiniteTimeAction::reached(double elapsed, double duration) {
    return elapsed >= duration - (duration * 1e-6 + 1e-9);
}

double FiniteTimeAction::progressBetween(double time, double start, double duration) {
    return duration > 0.0 ? std::clamp((time - start) / duration, 0.0, 1.0) : 1.0;
}

uint8_t FiniteTimeAction::mixByte(uint8_t a, uint8_t b, float t) {
    return uint8_t(std::lround(float(a) + (float(b) - float(a)) * t));
}

void FiniteTimeAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0.0;
    done_ = false;
}

void FiniteTimeAction::step(float dt) {
    if (done_ || !target_) return;
    elapsed_ += dt;
    if (duration_ <= 0.f || reached(elapsed_, duration_)) {
        done_ = true;
        update(1.f);
    } else {
        update(float(std::clamp(elapsed_ / duration_, 0.0, 1.0)));
    }
}

bool FiniteTimeAction::isDone() const {
    return done_;
}

double FiniteTimeAction::getLeftover() const {
    double left = elapsed_ - duration_;
    // Same slack as reached(): a duration of 1 with 1.25 elapsed leaves 0.25.
    return left > duration_ * 1e-6 + 1e-9 ? left : 0.0;
}

std::shared_ptr<FiniteTimeAction> asFinite(const std::shared_ptr<Action>& action) {
    auto finite = std::dynamic_pointer_cast<FiniteTimeAction>(action);
    if (!finite) logError("Action", "an endless or null action cannot be part of another action");
    return finite;
}

std::vector<std::shared_ptr<FiniteTimeAction>> asFiniteParts(
    const std::vector<std::shared_ptr<Action>>& parts) {
    std::vector<std::shared_ptr<FiniteTimeAction>> out;
    for (auto& p : parts)
        if (auto f = asFinite(p)) out.push_back(std::move(f));
    return out;
}

}  // namespace eng
