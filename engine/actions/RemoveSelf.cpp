/*
 * Takes the target out of its parent on update, whatever the progress value, and does nothing
 * while there is no target.
 */
#include "actions/RemoveSelf.h"

#include "core/Node.h"

namespace eng {

std::shared_ptr<RemoveSelf> RemoveSelf::create() {
    return std::make_shared<RemoveSelf>();
}

void RemoveSelf::update(float) {
    if (target_) target_->removeFromParentAndCleanup(true);
}

std::shared_ptr<FiniteTimeAction> RemoveSelf::cloneAction() const {
    return create();
}

}  // namespace eng
