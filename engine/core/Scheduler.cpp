/*
 * Runs one tick of the game clock: global callbacks, then per-frame node updates by priority, then
 * interval timers, then actions. Nodes are held as raw pointers, so an entry has to be cleared, as
 * removeNode does, before its node is freed. Callbacks may change the lists in mid-tick: removed
 * entries are only marked dead or null, new updates are parked, and sweep settles both once the
 * tick is over. Outside a tick the unschedule calls sweep at once.
 */
#include "core/Scheduler.h"

#include <algorithm>

#include "core/Action.h"
#include "core/Node.h"

namespace eng {

namespace {

// An interval counts as reached within a millionth of itself (plus a hair), so intervals that
// are whole numbers of frames fire on the frame they should despite float rounding of dt.
bool reachedTime(double acc, double target) {
    // For a target of 0.5 the slack is 5.01e-7, so an accumulated 0.4999996 counts as reached.
    return acc >= target - (target * 1e-6 + 1e-9);
}

}  // namespace

struct Scheduler::Global {
    std::string key;
    std::function<void(float)> fn;
    bool dead = false;
};

struct Scheduler::UpdateEntry {
    Node* node = nullptr;  // null once unscheduled
    int priority = 0;
    // Breaks ties between equal priorities: the entry scheduled earlier has the lower number and
    // runs first.
    uint64_t seq = 0;
};

struct Scheduler::Timer {
    Node* node = nullptr;  // null once unscheduled
    std::string key;
    std::function<void(float)> fn;
    double interval = 0.0;
    double delay = 0.0;
    // Time not yet handed to the callback; each run takes its delay or interval off and leaves the
    // remainder.
    double acc = 0.0;
    unsigned repeat = 0;  // runs left after the next one; Node::REPEAT_FOREVER for no end
    bool waitingDelay = false;
};

Scheduler::Scheduler() {
    // Room for a busy scene from the start, so the first run of a session schedules its
    // timers and actions without growing these.
    constexpr size_t kTargets = 256, kUpdates = 256, kTimers = 64, kSpareTimers = 16;
    actionTargets_.reserve(kTargets);
    stoppedWhileStepping_.reserve(kTargets);
    updates_.reserve(kUpdates);
    pendingUpdates_.reserve(kUpdates);
    sweepingUpdates_.reserve(kUpdates);
    timers_.reserve(kTimers);
    spareTimers_.reserve(kTimers);
    for (size_t i = 0; i < kSpareTimers; ++i) spareTimers_.push_back(std::make_unique<Timer>());
}
Scheduler::~Scheduler() = default;

// --- Globals -----------------------------------------------------------------------------------

void Scheduler::scheduleGlobal(const std::string& key, std::function<void(float)> fn) {
    unscheduleGlobal(key);
    // During a tick the new entry lies past the count runGlobals took, so it first runs on the
    // next tick.
    globals_.push_back(std::make_unique<Global>(Global{key, std::move(fn)}));
}

void Scheduler::unscheduleGlobal(const std::string& key) {
    for (auto& g : globals_)
        if (!g->dead && g->key == key) {
            g->dead = true;
            dirty_ = true;
        }
    if (!inTick_) sweep();
}

bool Scheduler::isGlobalScheduled(const std::string& key) const {
    return std::any_of(globals_.begin(), globals_.end(),
                       [&](auto& g) { return !g->dead && g->key == key; });
}

// --- Updates -----------------------------------------------------------------------------------

void Scheduler::scheduleUpdate(Node* node, int priority) {
    if (isUpdateScheduled(node)) unscheduleUpdate(node);
    UpdateEntry e{node, priority, ++updateSeq_};
    // Inserting now could shift the entries runUpdates is walking by index, making it repeat a
    // node, so sweep inserts the parked ones later.
    if (inTick_) {
        pendingUpdates_.push_back(e);
        return;
    }
    auto at = std::upper_bound(updates_.begin(), updates_.end(), e, [](auto& a, auto& b) {
        return a.priority != b.priority ? a.priority < b.priority : a.seq < b.seq;
    });
    updates_.insert(at, e);
}

void Scheduler::unscheduleUpdate(Node* node) {
    for (auto* list : {&updates_, &pendingUpdates_})
        for (auto& e : *list)
            if (e.node == node) {
                e.node = nullptr;
                dirty_ = true;
            }
    if (!inTick_) sweep();
}

bool Scheduler::isUpdateScheduled(const Node* node) const {
    for (auto* list : {&updates_, &pendingUpdates_})
        for (auto& e : *list)
            if (e.node == node) return true;
    return false;
}

// --- Timers ------------------------------------------------------------------------------------

Scheduler::Timer* Scheduler::findTimer(const Node* node, const std::string& key) const {
    for (auto& t : timers_)
        if (t->node == node && t->key == key) return t.get();
    return nullptr;
}

void Scheduler::schedule(Node* node, const std::string& key, std::function<void(float)> fn,
                         float interval, unsigned repeat, float delay) {
    // Rescheduling a key starts it afresh; the old timer may be the one calling us.
    unschedule(node, key);
    std::unique_ptr<Timer> t;
    if (spareTimers_.empty()) {
        t = std::make_unique<Timer>();
    } else {
        t = std::move(spareTimers_.back());
        spareTimers_.pop_back();
    }
    t->node = node;
    t->key = key;
    t->fn = std::move(fn);
    t->interval = std::max(0.f, interval);
    t->delay = std::max(0.f, delay);
    t->acc = 0.0;
    t->repeat = repeat;
    // With interval 1, repeat 2 and delay 0.25, the runs fall due at 0.25, 1.25 and 2.25.
    t->waitingDelay = delay > 0.f;
    timers_.push_back(std::move(t));
}

void Scheduler::unschedule(Node* node, const std::string& key) {
    if (Timer* t = findTimer(node, key)) {
        t->node = nullptr;
        dirty_ = true;
    }
    if (!inTick_) sweep();
}

bool Scheduler::isScheduled(const Node* node, const std::string& key) const {
    return findTimer(node, key) != nullptr;
}

void Scheduler::unscheduleAllForNode(Node* node) {
    for (auto& t : timers_)
        if (t->node == node) {
            t->node = nullptr;
            dirty_ = true;
        }
    unscheduleUpdate(node);
}

// --- Actions -----------------------------------------------------------------------------------

void Scheduler::addActionTarget(Node* node) {
    // Does not look for duplicates: a node listed twice would have its actions stepped twice per
    // tick.
    actionTargets_.push_back(node);
}

void Scheduler::stopAfterStepping(std::shared_ptr<Action> action) {
    stoppedWhileStepping_.push_back(std::move(action));
}

void Scheduler::removeNode(Node* node) {
    unscheduleAllForNode(node);
    for (auto& n : actionTargets_)
        if (n == node) {
            n = nullptr;
            dirty_ = true;
        }
    if (!inTick_) sweep();
}

// --- Tick --------------------------------------------------------------------------------------

void Scheduler::update(float rawDt) {
    float dt = rawDt * timeScale_;
    inTick_ = true;
    ++ticks_;
    runGlobals(dt);
    runUpdates(dt);
    runTimers(dt);
    runActions(dt);
    // Must be false before sweep, or scheduleUpdate would park the pending updates again instead
    // of inserting them.
    inTick_ = false;
    sweep();
}

void Scheduler::runGlobals(float dt) {
    for (size_t i = 0, n = globals_.size(); i < n; ++i) {
        Global* g = globals_[i].get();
        if (!g->dead) g->fn(dt);
    }
}

void Scheduler::runUpdates(float dt) {
    for (size_t i = 0; i < updates_.size(); ++i) {
        Node* node = updates_[i].node;
        if (!node || !node->isRunning() || node->isPaused()) continue;
        // The update may remove (and so destroy) its own node.
        auto keep = node->weak_from_this().lock();
        node->update(dt);
    }
}

void Scheduler::runTimers(float dt) {
    // The count is fixed up front, so timers added by callbacks wait for the next tick. Each Timer
    // has its own allocation, which keeps t valid if timers_ grows meanwhile.
    for (size_t i = 0, n = timers_.size(); i < n; ++i) {
        Timer* t = timers_[i].get();
        if (!t->node || !t->node->isRunning() || t->node->isPaused()) continue;
        auto keep = t->node->weak_from_this().lock();
        t->acc += dt;
        // Fires as often as the time covers, carrying the remainder; a zero interval fires
        // once per tick with that tick's dt.
        while (t->node) {
            // An interval of 0.5 and a tick of 1.2 from zero give two runs, each passed 0.5 and
            // not the tick's dt, with 0.2 left over.
            double due = t->waitingDelay ? t->delay : t->interval;
            if (due <= 0.0) {
                if (t->acc <= 0.0) break;
                due = t->acc;
            } else if (!reachedTime(t->acc, due)) {
                break;
            }
            t->acc = std::max(0.0, t->acc - due);
            t->waitingDelay = false;
            bool last = t->repeat == 0;
            if (!last && t->repeat != Node::REPEAT_FOREVER) --t->repeat;
            // Read before the call, because a callback that unschedules its own timer sets the
            // node to null, which ends the loop below.
            Node* owner = t->node;
            if (last) {
                t->node = nullptr;  // no longer scheduled, even from inside its callback
                dirty_ = true;
            }
            t->fn(float(due));
            if (last || t->node != owner) break;
        }
    }
}

void Scheduler::runActions(float dt) {
    inActionPhase_ = true;
    for (size_t i = 0; i < actionTargets_.size(); ++i) {
        Node* node = actionTargets_[i];
        if (!node) continue;
        // An action may remove (and so destroy) its own node.
        auto keep = node->weak_from_this().lock();
        if (node->isRunning() && !node->isPaused()) {
            // Actions started during this phase wait for the next tick. If the node's recorded
            // count belongs to this tick, it is the limit: with 2 recorded and a third added
            // since, only 2 are stepped. Otherwise the limit is the present size, and actions
            // appended while stepping lie past it.
            size_t count = node->actionPhaseTick_ == ticks_ ? node->actionsBeforePhase_
                                                            : node->actions_.size();
            node->steppingActions_ = true;
            for (size_t k = 0; k < count && k < node->actions_.size(); ++k) {
                // The copy keeps the action alive if its own step empties the slot or makes the
                // vector reallocate.
                std::shared_ptr<Action> action = node->actions_[k];
                if (!action) continue;
                action->step(dt);
                if (action->isDone() && node->actions_[k] == action) {
                    // Emptied, not erased, so later indices hold still during the loop; done
                    // before stop, so the list no longer holds the action when stop runs.
                    node->actions_[k] = nullptr;
                    action->stop();
                }
            }
            node->steppingActions_ = false;
            // Stops put off through stopAfterStepping happen here, after the stepping loop has
            // ended.
            for (auto& stopped : stoppedWhileStepping_) stopped->stop();
            stoppedWhileStepping_.clear();
        }
        auto& list = node->actions_;
        list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
        if (list.empty()) {
            // Flag and list entry are cleared together, so the flag keeps telling whether the node
            // is listed.
            node->inActionTargets_ = false;
            actionTargets_[i] = nullptr;
            dirty_ = true;
        }
    }
    inActionPhase_ = false;
}

void Scheduler::sweep() {
    if (!pendingUpdates_.empty()) {
        // The swap empties the pending list before scheduleUpdate checks for duplicates, and both
        // vectors keep their storage. Adding in parked order gives rising seq values, so equal
        // priorities keep the order they were requested in.
        sweepingUpdates_.swap(pendingUpdates_);
        for (auto& e : sweepingUpdates_)
            if (e.node) scheduleUpdate(e.node, e.priority);
        sweepingUpdates_.clear();
    }
    if (!dirty_) return;
    dirty_ = false;
    std::erase_if(globals_, [](auto& g) { return g->dead; });
    std::erase_if(updates_, [](auto& e) { return e.node == nullptr; });
    for (auto& t : timers_)
        if (!t->node) {
            t->fn = nullptr;  // lets go of what the callback holds
            // The move leaves a null pointer behind for the erase below; schedule reuses the
            // Timer.
            spareTimers_.push_back(std::move(t));
        }
    std::erase_if(timers_, [](auto& t) { return t == nullptr; });
    std::erase_if(actionTargets_, [](Node* n) { return n == nullptr; });
}

void Scheduler::unscheduleAll() {
    for (Node* n : actionTargets_)
        if (n) n->inActionTargets_ = false;
    // A run loop may be in progress with indices or pointers into these lists, so entries are only
    // marked here. The pending list can be cleared outright because no run loop walks it.
    if (inTick_) {
        for (auto& g : globals_) g->dead = true;
        for (auto& e : updates_) e.node = nullptr;
        pendingUpdates_.clear();
        for (auto& t : timers_) t->node = nullptr;
        for (auto& n : actionTargets_) n = nullptr;
        dirty_ = true;
        return;
    }
    globals_.clear();
    updates_.clear();
    pendingUpdates_.clear();
    timers_.clear();
    actionTargets_.clear();
}

}  // namespace eng
