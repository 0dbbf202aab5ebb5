#pragma once

#include <memory>

// Base of every action. An action runs on one target node, started by Node::runAction and
// stepped by the scheduler with the fixed frame time; it is removed from the node when done.
// Concrete actions (MoveBy, Sequence, ...) are in core/Actions.h.
namespace eng {

class Node;

class Action {
  public:
    static constexpr int INVALID_TAG = -1;
    virtual ~Action() = default;

    // Binds the action to its target and resets its progress.
    virtual void startWithTarget(Node* target) { target_ = target; }
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    virtual void stop() { target_ = nullptr; }
    // A fresh, unstarted copy (actions are reusable templates).
    virtual std::shared_ptr<Action> clone() const = 0;
    // The reverse where one exists (MoveBy, Sequence of reversible actions); else null.
    virtual std::shared_ptr<Action> reverse() const { return nullptr; }

    Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

  protected:
    Node* target_ = nullptr;
    int tag_ = INVALID_TAG;
};

}  // namespace eng
