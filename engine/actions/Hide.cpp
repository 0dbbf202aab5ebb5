/*
 * Makes the node invisible on any update, whatever the progress; the reverse is a Show, regardless
 * of earlier visibility.
 */
#include "actions/Hide.h"

#include "actions/Show.h"
#include "core/Node.h"

namespace eng {

std::shared_ptr<Hide> Hide::create() {
    return std::make_shared<Hide>();
}

void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

std::shared_ptr<FiniteTimeAction> Hide::cloneAction() const {
    return create();
}

std::shared_ptr<FiniteTimeAction> Hide::reverseAction() const {
    return Show::create();
}

}  // namespace eng
