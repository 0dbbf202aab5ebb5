/*
 * Interpolates both scale axes from the values read at the start to the end values; ScaleBy builds
 * on the same update().
 */
#include "actions/ScaleTo.h"

#include "core/Node.h"

namespace eng {

std::shared_ptr<ScaleTo> ScaleTo::create(float duration, float scale) {
    return std::make_shared<ScaleTo>(duration, scale, scale);
}

std::shared_ptr<ScaleTo> ScaleTo::create(float duration, float sx, float sy) {
    return std::make_shared<ScaleTo>(duration, sx, sy);
}

// A derived class may change the end values after this call, since update() reads them afresh each
// time.
void ScaleTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!target_) return;
    // Sets the end values exactly, free of rounding.
    if (t >= 1.f) {
        target_->setScale(endX_, endY_);
    } else {
        target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
    }
}

std::shared_ptr<FiniteTimeAction> ScaleTo::cloneAction() const {
    return create(duration_, endX_, endY_);
}

}  // namespace eng
