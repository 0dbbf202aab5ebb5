#pragma once

#include <functional>
#include <memory>

#include "core/Geometry.h"

// Touch and keyboard listeners. A listener is attached to a node (Node::addEventListener) and
// receives events while that node is running, visible with all its ancestors and not paused.
// The dispatcher offers each event to listeners topmost first: the node drawn last is asked
// first (reverse scene-graph drawing order).
namespace eng {

// One touch; locations in design points (y up).
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;

    Vec2 getLocation() const { return location; }
    Vec2 getPreviousLocation() const { return previousLocation; }
    Vec2 getStartLocation() const { return startLocation; }
    Vec2 getDelta() const { return location - previousLocation; }
};

// Key codes the game uses; letters and digits are their ASCII codes ('a'..'z', '0'..'9').
enum class KeyCode : int {
    None = 0,
    Back = 8,
    Tab = 9,
    Enter = 13,
    Escape = 27,
    Space = 32,
    Left = 1001,
    Right = 1002,
    Up = 1003,
    Down = 1004,
};

class EventListener {
  public:
    virtual ~EventListener() = default;
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }

  private:
    bool enabled_ = true;
};

// One-by-one touch listener: the first listener whose onTouchBegan returns true claims the
// touch (when swallowing, later listeners do not see it); moved/ended/cancelled of that touch
// then go to the claimer alone.
class EventListenerTouchOneByOne : public EventListener {
  public:
    static std::shared_ptr<EventListenerTouchOneByOne> create() {
        return std::make_shared<EventListenerTouchOneByOne>();
    }
    std::function<bool(Touch&)> onTouchBegan;
    std::function<void(Touch&)> onTouchMoved;
    std::function<void(Touch&)> onTouchEnded;
    std::function<void(Touch&)> onTouchCancelled;
    void setSwallowTouches(bool s) { swallow_ = s; }
    bool isSwallowTouches() const { return swallow_; }

  private:
    bool swallow_ = true;
};

// Keyboard listener: every enabled listener gets each key, topmost first.
class EventListenerKeyboard : public EventListener {
  public:
    static std::shared_ptr<EventListenerKeyboard> create() {
        return std::make_shared<EventListenerKeyboard>();
    }
    std::function<void(KeyCode)> onKeyPressed;
    std::function<void(KeyCode)> onKeyReleased;
};

}  // namespace eng
