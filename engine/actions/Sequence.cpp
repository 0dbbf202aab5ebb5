/*
 * Plays parts in order by turning overall progress into a time and comparing it with the
 * precomputed end times. startWithTarget() only resets the position; each part is started by
 * update() when its turn comes, so it reads the node state its predecessors left. stop() passes on
 * to a part that is still running.
 */
#include "actions/Sequence.h"

#include "core/Node.h"

namespace eng {

namespace {
// Sums in double and narrows once, so many short parts do not gather float error.
float totalDuration(const std::vector<std::shared_ptr<FiniteTimeAction>>& parts) {
    double d = 0.0;
    for (auto& p : parts) d += p->getDuration();
    return float(d);
}
}  // namespace

std::shared_ptr<Sequence> Sequence::create(std::initializer_list<std::shared_ptr<Action>> parts) {
    return create(std::vector<std::shared_ptr<Action>>(parts));
}

std::shared_ptr<Sequence> Sequence::create(const std::vector<std::shared_ptr<Action>>& parts) {
    return std::make_shared<Sequence>(asFiniteParts(parts));
}

// The total is taken before parts is moved, since the base class is initialised first.
Sequence::Sequence(std::vector<std::shared_ptr<FiniteTimeAction>> parts)
    : IntervalAction(totalDuration(parts)), parts_(std::move(parts)) {
    double end = 0.0;
    for (auto& p : parts_) ends_.push_back(end += p->getDuration());
}

void Sequence::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::update(float t) {
    // Time-based, so time past the end of one part goes to the next, and a part ending
    // exactly at time T sees update(1) in the same step as the next part's start.
    double time = t >= 1.f ? double(duration_) : double(t) * duration_;
    // target_ is tested again before each part, so the loop ends if it has become null.
    while (target_ && current_ < parts_.size()) {
        auto& part = parts_[current_];
        double start = current_ ? ends_[current_ - 1] : 0.0;
        if (!currentStarted_) {
            part->startWithTarget(target_);
            currentStarted_ = true;
        }
        // With parts of 1 and 2 seconds, t = 0.5 is time 1.5: the first part finishes and the
        // second starts in the same call. At t = 1 all remaining parts finish, whatever the
        // rounding of the times.
        if (t >= 1.f || reached(time, ends_[current_])) {
            part->update(1.f);
            part->stop();
            ++current_;
            currentStarted_ = false;
            continue;
        }
        part->update(float(progressBetween(time, start, part->getDuration())));
        break;
    }
}

void Sequence::stop() {
    // A part not yet started, or already finished, gets no stop().
    if (currentStarted_ && current_ < parts_.size()) parts_[current_]->stop();
    currentStarted_ = false;
    IntervalAction::stop();
}

std::shared_ptr<FiniteTimeAction> Sequence::cloneAction() const {
    std::vector<std::shared_ptr<FiniteTimeAction>> copy;
    for (auto& p : parts_) copy.push_back(p->cloneAction());
    return std::make_shared<Sequence>(std::move(copy));
}

std::shared_ptr<FiniteTimeAction> Sequence::reverseAction() const {
    std::vector<std::shared_ptr<FiniteTimeAction>> rev;
    for (auto it = parts_.rbegin(); it != parts_.rend(); ++it) {
        auto r = (*it)->reverseAction();
        if (!r) return nullptr;
        rev.push_back(std::move(r));
    }
    return std::make_shared<Sequence>(std::move(rev));
}

}  // namespace eng
