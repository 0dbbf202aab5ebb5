#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Runs the per-frame work of the game on the main thread. One tick (Scheduler::update) runs,
// in this order: global callbacks (in the order registered), node updates (lower priority
// first, equal priorities in scheduling order), interval timers (in scheduling order), then
// the actions of every node. Node work runs only while its node is running and not paused.
//
// Updates and timers scheduled during a tick start with the next tick. An action run before
// the action phase (from input, an update or a timer) takes its first step in that tick; one
// run during the action phase (from another action) takes it in the next. Anything
// unscheduled or stopped during a tick never runs again, even later in the same tick. Nodes
// may be removed or destroyed from inside any callback.
namespace eng {

class Action;
class Node;

class Scheduler {
  public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Callbacks that run every tick before node updates, whatever scene runs (the texture cache
    // and armature data manager deliver finished async loads through these). Scheduling an
    // existing key replaces its callback.
    void scheduleGlobal(const std::string& key, std::function<void(float)> fn);
    void unscheduleGlobal(const std::string& key);
    bool isGlobalScheduled(const std::string& key) const;

    // Multiplies the dt of every tick (1 = real time).
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    // Node work; Node's schedule/runAction methods forward here.
    void scheduleUpdate(Node* node, int priority);
    void unscheduleUpdate(Node* node);
    bool isUpdateScheduled(const Node* node) const;
    // See Node::schedule for interval, repeat and delay.
    void schedule(Node* node, const std::string& key, std::function<void(float)> fn, float interval,
                  unsigned repeat, float delay);
    void unschedule(Node* node, const std::string& key);
    bool isScheduled(const Node* node, const std::string& key) const;
    // Timers and update of the node (not its actions).
    void unscheduleAllForNode(Node* node);
    // Called by Node when it gains its first action.
    void addActionTarget(Node* node);
    // Called by Node for an action stopped while its actions are being stepped: stop() comes
    // once the node's step is over.
    void stopAfterStepping(std::shared_ptr<Action> action);
    // Called by ~Node: forgets everything about the node.
    void removeNode(Node* node);

    // One tick of dt seconds (before the time scale).
    void update(float dt);
    // Drops every global callback, node schedule and action list (not the nodes' actions).
    void unscheduleAll();

    // Number of ticks run so far; true while the action phase of a tick runs.
    uint64_t getTicks() const { return ticks_; }
    bool isInActionPhase() const { return inActionPhase_; }

  private:
    struct Global;
    struct UpdateEntry;
    struct Timer;
    void runGlobals(float dt);
    void runUpdates(float dt);
    void runTimers(float dt);
    void runActions(float dt);
    void sweep();
    Timer* findTimer(const Node* node, const std::string& key) const;

    std::vector<std::unique_ptr<Global>> globals_;
    std::vector<UpdateEntry> updates_;
    std::vector<UpdateEntry> pendingUpdates_;
    std::vector<UpdateEntry> sweepingUpdates_;  // the pending ones while they are placed
    std::vector<std::unique_ptr<Timer>> timers_;
    // Ended timers kept for the next schedule: rescheduling during play allocates nothing.
    std::vector<std::unique_ptr<Timer>> spareTimers_;
    std::vector<Node*> actionTargets_;
    std::vector<std::shared_ptr<Action>> stoppedWhileStepping_;  // of the node being stepped
    float timeScale_ = 1.f;
    uint64_t ticks_ = 0;
    uint64_t updateSeq_ = 0;
    bool inTick_ = false;
    bool inActionPhase_ = false;
    bool dirty_ = false;
};

}  // namespace eng
