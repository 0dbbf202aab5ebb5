/*
 * Builds fades to opacity 255; the reverse fades to 0, not to the opacity the node started with.
 */
#include "actions/FadeIn.h"

#include "actions/FadeOut.h"

namespace eng {

std::shared_ptr<FadeIn> FadeIn::create(float duration) {
    return std::make_shared<FadeIn>(duration);
}

std::shared_ptr<FiniteTimeAction> FadeIn::cloneAction() const {
    return create(duration_);
}

std::shared_ptr<FiniteTimeAction> FadeIn::reverseAction() const {
    return FadeOut::create(duration_);
}

}  // namespace eng
