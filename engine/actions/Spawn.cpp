/*
 * Runs all parts side by side on one target by giving each its own progress, worked out from the
 * shared elapsed time. Parts start together; a shorter one gets its final update and stop() at its
 * own end and is then skipped, which finished_ records. stop() reaches the parts still unfinished.
 */
#include "actions/Spawn.h"

#include <algorithm>

#include "core/Node.h"

namespace eng {

namespace {
float longestDuration(const std::vector<std::shared_ptr<FiniteTimeAction>>& parts) {
    float d = 0.f;
    for (auto& p : parts) d = std::max(d, p->getDuration());
    return d;
}
}  // namespace

std::shared_ptr<Spawn> Spawn::create(std::initializer_list<std::shared_ptr<Action>> parts) {
    return create(std::vector<std::shared_ptr<Action>>(parts));
}

std::shared_ptr<Spawn> Spawn::create(const std::vector<std::shared_ptr<Action>>& parts) {
    return std::make_shared<Spawn>(asFiniteParts(parts));
}

// finished_ takes its size from parts_, which is declared before it and so already filled; the
// parameter is empty by then.
Spawn::Spawn(std::vector<std::shared_ptr<FiniteTimeAction>> parts)
    : IntervalAction(longestDuration(parts)), parts_(std::move(parts)), finished_(parts_.size()) {}

void Spawn::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    for (size_t i = 0; i < parts_.size(); ++i) {
        finished_[i] = false;
        parts_[i]->startWithTarget(target);
    }
}

void Spawn::update(float t) {
    double time = t >= 1.f ? double(duration_) : double(t) * duration_;
    for (size_t i = 0; i < parts_.size() && target_; ++i) {
        if (finished_[i]) continue;
        auto& part = parts_[i];
        // With parts of 1 and 4 seconds, t = 0.5 is time 2: the first part finishes and the second
        // is half way.
        if (t >= 1.f || reached(time, part->getDuration())) {
            // Set before the update, so a stop() of the whole reached from inside it leaves out
            // this part, which is stopped just below.
            finished_[i] = true;
            part->update(1.f);
            part->stop();
        } else {
            part->update(float(progressBetween(time, 0.0, part->getDuration())));
        }
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < parts_.size(); ++i)
        if (!finished_[i]) parts_[i]->stop();
    IntervalAction::stop();
}

std::shared_ptr<FiniteTimeAction> Spawn::cloneAction() const {
    std::vector<std::shared_ptr<FiniteTimeAction>> copy;
    for (auto& p : parts_) copy.push_back(p->cloneAction());
    return std::make_shared<Spawn>(std::move(copy));
}

std::shared_ptr<FiniteTimeAction> Spawn::reverseAction() const {
    std::vector<std::shared_ptr<FiniteTimeAction>> rev;
    for (auto& p : parts_) {
        auto r = p->reverseAction();
        // One part without a reverse leaves the whole without one.
        if (!r) return nullptr;
        rev.push_back(std::move(r));
    }
    return std::make_shared<Spawn>(std::move(rev));
}

}  // namespace eng
