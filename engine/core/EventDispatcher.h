#pragma once

#include <memory>
#include <vector>

#include "core/EventListener.h"
#include "core/Geometry.h"

// Delivers input to the listeners of the running scene, at once, from the host's event loop
// (between frames). Eligible listeners are enabled and belong to nodes that are running, not
// paused, and visible together with all their ancestors; they are asked topmost first, i.e.
// in reverse drawing order. A touch's began is offered until a swallowing listener claims it;
// moved, ended and cancelled of that touch go to the listeners that claimed it only.
// Keys go to every eligible keyboard listener.
namespace eng {

class Node;
class Scene;

class EventDispatcher {
  public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Touch points are in design space (y up).
    void dispatchTouchBegan(int id, Vec2 designPoint);
    void dispatchTouchMoved(int id, Vec2 designPoint);
    void dispatchTouchEnded(int id, Vec2 designPoint);
    void dispatchTouchCancelled(int id, Vec2 designPoint);
    void dispatchKeyPressed(KeyCode key);
    void dispatchKeyReleased(KeyCode key);

    // While disabled nothing is delivered (the director turns input off during transitions).
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    // Forgets every touch in progress (scene resets).
    void clearTouches();

  private:
    struct Target {
        std::shared_ptr<Node> node;
        std::shared_ptr<EventListener> listener;
    };
    struct Claim {
        std::weak_ptr<Node> node;
        std::weak_ptr<EventListenerTouchOneByOne> listener;
    };
    struct ActiveTouch {
        Touch touch;
        std::vector<Claim> claims;
    };
    enum class Phase { Moved, Ended, Cancelled };

    // Fills `out` with the eligible listeners of the running scene, topmost first.
    void collect(std::vector<Target>& out) const;
    void collectNode(Node* node, std::vector<Target>& out) const;
    void dispatchClaimed(int id, Vec2 point, Phase phase);
    void dispatchKey(KeyCode key, bool pressed);
    ActiveTouch* findTouch(int id);
    // The lists a dispatch works on keep their room from one event to the next.
    std::vector<Target> takeSpareTargets();
    void giveBackTargets(std::vector<Target> targets);

    std::vector<ActiveTouch> touches_;
    std::vector<Target> spareTargets_;
    std::vector<Claim> spareClaims_;
    bool enabled_ = true;
};

}  // namespace eng
