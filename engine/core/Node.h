#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Geometry.h"

// The scene-graph node every drawable and every layer derives from.
//
// Ownership: nodes are shared objects created with T::create(...); a parent owns its children
// through shared pointers. Game fields pointing at attached children may be plain pointers.
// Actions and schedules belong to the node and die with it.
//
// Frame order (run by the Director): input events -> scheduled updates (per-frame updates by
// priority, interval timers, actions) -> draw. Schedules and actions of a node tick only while
// the node is running (inside the running scene) and not paused.
namespace eng {

class Action;
class Renderer;
class Scene;
class EventListener;
using NodePtr = std::shared_ptr<class Node>;

// What a parent passes down while drawing.
struct DrawState {
    AffineTransform transform;         // node space -> design space
    uint8_t opacity = 255;             // displayed opacity after cascading
    Color3B color = Color3B::white();  // displayed colour after cascading
};

class Node : public std::enable_shared_from_this<Node> {
  public:
    static constexpr int INVALID_TAG = -1;

    static std::shared_ptr<Node> create();
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // --- Hierarchy -------------------------------------------------------------------------
    // Children draw in ascending local z-order; equal z keeps insertion order. Adding a child
    // to a running parent runs its onEnter; removing runs onExit. `cleanup` stops the child's
    // actions and schedules.
    virtual void addChild(const NodePtr& child);
    virtual void addChild(const NodePtr& child, int localZOrder);
    virtual void addChild(const NodePtr& child, int localZOrder, int tag);
    virtual void addChild(const NodePtr& child, int localZOrder, const std::string& name);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeAllChildren();
    void removeAllChildrenWithCleanup(bool cleanup);
    Node* getChildByTag(int tag) const;  // first direct child with the tag, or null
    Node* getChildByName(const std::string& name) const;
    template <class T>
    T* getChildByTag(int tag) const {
        return dynamic_cast<T*>(getChildByTag(tag));
    }
    const std::vector<NodePtr>& getChildren() const;  // in drawing order
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    NodePtr getShared() { return shared_from_this(); }
    Scene* getScene() const;  // the scene this node is attached under, or null

    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }

    // --- Geometry --------------------------------------------------------------------------
    virtual void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    virtual void setAnchorPoint(const Vec2& a);
    const Vec2& getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& s);
    const Size& getContentSize() const { return contentSize_; }
    virtual void setScale(float s);
    void setScale(float sx, float sy);
    virtual void setScaleX(float s);
    virtual void setScaleY(float s);
    float getScale() const { return scaleX_; }  // meaningful when x and y scale are equal
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    // When true the anchor is ignored for positioning (the node's origin sits at its position);
    // scenes and layers use this.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    // Node -> parent transform: translate(position) * rotate * scale * translate(-anchor),
    // then the additional transform (the fight camera) applied on top when set.
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    void setAdditionalTransform(const AffineTransform* t);  // null clears it
    Vec2 convertToNodeSpace(const Vec2& world) const;
    Vec2 convertToWorldSpace(const Vec2& local) const;
    Vec2 convertToNodeSpaceAR(const Vec2& world) const;  // relative to the anchor point
    Vec2 convertToWorldSpaceAR(const Vec2& local) const;
    // The content rectangle (0, 0, width, height) in the parent's space.
    virtual Rect getBoundingBox() const;

    // --- Appearance ------------------------------------------------------------------------
    virtual void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    virtual void setColor(const Color3B& c) { color_ = c; }
    const Color3B& getColor() const { return color_; }
    virtual void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t getOpacity() const { return opacity_; }
    // Cascading multiplies the parent's displayed opacity/colour into this node's. Off by
    // default for plain nodes.
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    // Drawn in grey (luma 0.299 R + 0.587 G + 0.114 B) by nodes that draw pictures.
    virtual void setGrey(bool grey) { grey_ = grey; }
    bool isGrey() const { return grey_; }

    // --- Drawing ---------------------------------------------------------------------------
    // visit: skips invisible nodes, computes this node's DrawState from the parent's, draws
    // children with z < 0, then itself (draw), then the rest.
    virtual void visit(Renderer& renderer, const DrawState& parent);
    virtual void draw(Renderer& renderer, const DrawState& state);

    // --- Lifecycle -------------------------------------------------------------------------
    // onEnter when the node becomes part of the running scene (after its parent), onExit when
    // it leaves (children first). Overrides must call the base.
    virtual void onEnter();
    virtual void onExit();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    bool isRunning() const { return running_; }

    // --- Actions ---------------------------------------------------------------------------
    // The action starts on the next scheduler tick and is removed when done.
    Action* runAction(const std::shared_ptr<Action>& action);
    // Room for `count` actions running at once, made now: a node prepared for play (a shot, a
    // monster, a hit number) then runs its actions without allocating.
    void reserveActions(size_t count) { actions_.reserve(count); }
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- Scheduling ------------------------------------------------------------------------
    // Per-frame update(dt): lower priority values run first; equal priorities in the order
    // they were scheduled.
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    virtual void update(float dt);
    // Interval schedules: `interval` 0 runs every frame; otherwise the callback runs each time
    // the accumulated time reaches the interval, carrying the remainder. `repeat` counts extra
    // runs after the first (REPEAT_FOREVER for no end); `delay` before the first run.
    static constexpr unsigned REPEAT_FOREVER = 0xfffffffeu;
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Stops the actions and schedules of this node and its whole subtree (what removing with
    // cleanup and replacing a scene do).
    void cleanup();
    // Pauses or resumes this node's schedules, actions and event listeners.
    virtual void pause();
    virtual void resume();
    bool isPaused() const { return paused_; }

    // --- Events ----------------------------------------------------------------------------
    // Listeners attached to a node receive events while the node is running, visible with all
    // its ancestors, and not paused; topmost (last drawn) first. See core/EventDispatcher.h.
    void addEventListener(const std::shared_ptr<EventListener>& listener);
    void removeEventListener(EventListener* listener);
    void removeAllEventListeners();
    const std::vector<std::shared_ptr<EventListener>>& getEventListeners() const {
        return listeners_;
    }

    // --- User data -------------------------------------------------------------------------
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

    // Order of arrival among siblings; used to keep insertion order for equal z.
    uint64_t getOrderOfArrival() const { return orderOfArrival_; }
    // Counts the nodes made in this process, in order: a way to keep nodes in a container by
    // when they were made, the same on every run, where their addresses are not.
    uint64_t getCreationNumber() const { return creationNumber_; }
    // Draws after every sibling of the same z, as if just added (for nodes that are reused
    // instead of added anew).
    void moveToFrontOfItsZ();
    // Sorts children if a z change or insertion left them unsorted.
    void sortAllChildren() const;

  protected:
    Node* parent_ = nullptr;
    mutable std::vector<NodePtr> children_;
    mutable bool childrenDirty_ = false;
    int localZOrder_ = 0;
    uint64_t orderOfArrival_ = 0;
    uint64_t creationNumber_ = ++madeNodes_;
    int tag_ = INVALID_TAG;
    std::string name_;

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1.f, scaleY_ = 1.f;
    float rotation_ = 0.f;
    bool ignoreAnchor_ = false;
    bool hasAdditionalTransform_ = false;
    AffineTransform additionalTransform_;

    bool visible_ = true;
    Color3B color_ = Color3B::white();
    uint8_t opacity_ = 255;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;
    bool grey_ = false;

    bool running_ = false;
    bool paused_ = false;
    void* userData_ = nullptr;

    std::vector<std::shared_ptr<Action>> actions_;
    std::vector<std::shared_ptr<EventListener>> listeners_;

  private:
    void insertChild(const NodePtr& child, int localZOrder);
    void detachChild(size_t index, bool cleanup);
    // Actions run during the action phase of a tick start with the next tick: the number of
    // actions that predate the phase of tick `actionPhaseTick_`.
    uint64_t actionPhaseTick_ = 0;
    size_t actionsBeforePhase_ = 0;
    bool inActionTargets_ = false;
    bool steppingActions_ = false;
    static uint64_t nextOrderOfArrival_;
    static uint64_t madeNodes_;

    friend class Scheduler;
    friend class EventDispatcher;
};

}  // namespace eng
