/*
 * Makes the target visible when updated, ignoring the progress value, and has a Hide action as its
 * reverse, so the pair can be undone inside composite actions.
 */
#include "actions/Show.h"

#include "actions/Hide.h"
#include "core/Node.h"

namespace eng {

std::shared_ptr<Show> Show::create() {
    return std::make_shared<Show>();
}

void Show::update(float) {
    if (target_) target_->setVisible(true);
}

std::shared_ptr<FiniteTimeAction> Show::cloneAction() const {
    return create();
}

std::shared_ptr<FiniteTimeAction> Show::reverseAction() const {
    return Hide::create();
}

}  // namespace eng
