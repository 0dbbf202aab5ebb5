/*
 * Builds fades to opacity 0; the reverse fades to 255, whatever opacity the node had at the start.
 */
#include "actions/FadeOut.h"

#include "actions/FadeIn.h"

namespace eng {

std::shared_ptr<FadeOut> FadeOut::create(float duration) {
    return std::make_shared<FadeOut>(duration);
}

std::shared_ptr<FiniteTimeAction> FadeOut::cloneAction() const {
    return create(duration_);
}

std::shared_ptr<FiniteTimeAction> FadeOut::reverseAction() const {
    return FadeIn::create(duration_);
}

}  // namespace eng
