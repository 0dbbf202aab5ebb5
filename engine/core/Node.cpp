/*
 * Keeps a tree of nodes and carries drawing, lifecycle calls and cleanup down through it. Parents
 * own their children through shared pointers, while a child points back with a raw pointer that is
 * cleared on removal and in the destructor. Child order is sorted lazily: changes only set a dirty
 * flag, and the list is put in order before it is drawn, entered or handed out. Timed callbacks go
 * straight to the director's scheduler, while actions are stored here and the node registers
 * itself as an action target.
 */
#include "core/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/Action.h"
#include "core/Director.h"
#include "core/EventListener.h"
#include "core/Renderer.h"
#include "core/Scene.h"
#include "core/Scheduler.h"
#include "platform/Log.h"

namespace eng {

// One counter serves all nodes, so siblings get distinct numbers and their order within one z is
// settled.
uint64_t Node::nextOrderOfArrival_ = 1;
uint64_t Node::madeNodes_ = 0;

namespace {

Scheduler& scheduler() {
    return Director::getInstance().getScheduler();
}

bool drawsBefore(const NodePtr& a, const NodePtr& b) {
    if (a->getLocalZOrder() != b->getLocalZOrder())
        return a->getLocalZOrder() < b->getLocalZOrder();
    return a->getOrderOfArrival() < b->getOrderOfArrival();
}

}  // namespace

std::shared_ptr<Node> Node::create() {
    return std::make_shared<Node>();
}

Node::Node() = default;

// Children and actions may be held elsewhere and outlive this node, so their links to it are cut
// here. The scheduler was given raw pointers to this node and must drop them before the memory
// goes. No exit calls are made from here.
Node::~Node() {
    for (auto& child : children_) child->parent_ = nullptr;
    for (auto& action : actions_)
        if (action) action->stop();
    scheduler().removeNode(this);
}

// --- Hierarchy -------------------------------------------------------------------------------

void Node::addChild(const NodePtr& child) {
    // The 0 only avoids reading a null child; insertChild then ignores the null.
    addChild(child, child ? child->localZOrder_ : 0);
}

void Node::addChild(const NodePtr& child, int localZOrder) {
    insertChild(child, localZOrder);
}

void Node::addChild(const NodePtr& child, int localZOrder, int tag) {
    if (child) child->tag_ = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(const NodePtr& child, int localZOrder, const std::string& name) {
    if (child) child->name_ = name;
    insertChild(child, localZOrder);
}

// The common end of the addChild overloads. Null and the node itself are ignored, and a node that
// has a parent must be removed from it first.
void Node::insertChild(const NodePtr& child, int localZOrder) {
    if (!child || child.get() == this) return;
    if (child->parent_) {
        logWarning("Node", "addChild: the node already has a parent; not added");
        return;
    }
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    // A fresh number on each insertion puts a node that is added again in front of its siblings of
    // equal z.
    child->orderOfArrival_ = nextOrderOfArrival_++;
    children_.push_back(child);
    childrenDirty_ = true;
    // The links above are already set, so an enter handler can use its parent. Under a parent that
    // is not running the child waits for the parent's own onEnter.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

// The order matters: exit handlers run while the child still has its parent, and cleanup stops its
// actions and callbacks only after that. Without cleanup both stay in place, for a child that is
// to be added again.
void Node::detachChild(size_t index, bool cleanup) {
    NodePtr child = children_[index];  // keeps it alive through onExit
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    // onExit handlers may have changed the children; find the child again.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
}

void Node::removeChild(Node* child, bool cleanup) {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return detachChild(i, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

// Works from the back and tests the list anew each round, so children added by an exit handler are
// removed as well.
void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!children_.empty()) detachChild(children_.size() - 1, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    for (auto& child : children_)
        if (child->tag_ == tag) return child.get();
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (auto& child : children_)
        if (child->name_ == name) return child.get();
    return nullptr;
}

// Returns the live list, not a copy: adding or removing a child invalidates iterators into it, and
// a later sort may reorder it.
const std::vector<NodePtr>& Node::getChildren() const {
    sortAllChildren();
    return children_;
}

// Climbs to the root, which may be this node itself. Gives null when the root is not a scene, as
// in a subtree that is not attached to one.
Scene* Node::getScene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

// Keeps the arrival number, so among its new equals the node stands by when it was added, not by
// when its z changed.
void Node::setLocalZOrder(int z) {
    if (z == localZOrder_) return;
    localZOrder_ = z;
    if (parent_) parent_->childrenDirty_ = true;
}

// Takes the newest arrival number, which sorts last and so draws on top within the same z;
// siblings with a higher z still cover it.
void Node::moveToFrontOfItsZ() {
    orderOfArrival_ = nextOrderOfArrival_++;
    if (parent_) parent_->childrenDirty_ = true;
}

void Node::sortAllChildren() const {
    if (!childrenDirty_) return;
    // Insertion sort: stable, allocation-free, and children are nearly sorted.
    for (size_t i = 1; i < children_.size(); ++i) {
        NodePtr moving = std::move(children_[i]);
        size_t j = i;
        // drawsBefore is strict, so equals are never swapped. For z values 0, 1, 0 the last child
        // moves past the 1 and stops behind the first 0.
        while (j > 0 && drawsBefore(moving, children_[j - 1])) {
            children_[j] = std::move(children_[j - 1]);
            --j;
        }
        children_[j] = std::move(moving);
    }
    childrenDirty_ = false;
}

// --- Geometry ----------------------------------------------------------------------------------

void Node::setPosition(const Vec2& p) {
    position_ = p;
}
void Node::setAnchorPoint(const Vec2& a) {
    anchor_ = a;
}
Vec2 Node::getAnchorPointInPoints() const {
    return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
}
void Node::setContentSize(const Size& s) {
    contentSize_ = s;
}
void Node::setScale(float s) {
    setScaleX(s);
    setScaleY(s);
}
void Node::setScale(float sx, float sy) {
    setScaleX(sx);
    setScaleY(sy);
}
void Node::setScaleX(float s) {
    scaleX_ = s;
}
void Node::setScaleY(float s) {
    scaleY_ = s;
}
void Node::setRotation(float degrees) {
    rotation_ = degrees;
}
void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
}

// Scales, then rotates, with the anchor point as the fixed point. The translation is chosen so
// that the anchor point lands on `pos`: size 100x50, anchor (0.5, 0.5), scale 2 and position (200,
// 100) give tx = 200 - 2 * 50 = 100 and ty = 100 - 2 * 25 = 50.
AffineTransform Node::getNodeToParentTransform() const {
    Vec2 ap = getAnchorPointInPoints();
    // Adding the anchor offset puts the unscaled, unrotated origin exactly at the position, while
    // the node still turns about its anchor.
    Vec2 pos = ignoreAnchor_ ? position_ + ap : position_;
    float c = 1.f, s = 0.f;
    if (rotation_ != 0.f) {
        float rad = rotation_ * std::numbers::pi_v<float> / 180.f;
        c = std::cos(rad);
        s = std::sin(rad);
    }
    // Clockwise rotation with y up: x' = x c + y s, y' = -x s + y c.
    AffineTransform t{c * scaleX_, -s * scaleX_, s * scaleY_, c * scaleY_, 0.f, 0.f};
    t.tx = pos.x - (t.a * ap.x + t.c * ap.y);
    t.ty = pos.y - (t.b * ap.x + t.d * ap.y);
    // Multiplied on the left, so it acts after the node's own transform, in the parent's space.
    if (hasAdditionalTransform_) t = additionalTransform_ * t;
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor goes on the left, as its transform applies after those below it. Nothing is
    // cached, so the cost grows with depth.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

// The transform is copied, so the caller's need not outlive the call; null takes it away again.
void Node::setAdditionalTransform(const AffineTransform* t) {
    hasAdditionalTransform_ = t != nullptr;
    additionalTransform_ = t ? *t : AffineTransform{};
}

Vec2 Node::convertToNodeSpace(const Vec2& world) const {
    return getWorldToNodeTransform().apply(world);
}
Vec2 Node::convertToWorldSpace(const Vec2& local) const {
    return getNodeToWorldTransform().apply(local);
}
// The AR variants measure from the anchor point instead of the lower left corner.
Vec2 Node::convertToNodeSpaceAR(const Vec2& world) const {
    return convertToNodeSpace(world) - getAnchorPointInPoints();
}
Vec2 Node::convertToWorldSpaceAR(const Vec2& local) const {
    return convertToWorldSpace(local + getAnchorPointInPoints());
}

// The box is in the parent's space and covers this node's content size only, not its children.
Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyRect(
        {0.f, 0.f, contentSize_.width, contentSize_.height});
}

// --- Drawing -----------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const DrawState& parent) {
    if (!visible_) return;
    DrawState state;
    state.transform = parent.transform * getNodeToParentTransform();
    // Full parent opacity (255) leaves the value as it is, and 128 under 128 gives 16384 / 255 =
    // 64, rounded down. Without cascading the node's own value is used, and its children then
    // build on that.
    state.opacity = cascadeOpacity_ ? uint8_t(opacity_ * parent.opacity / 255) : opacity_;
    state.color = color_;
    if (cascadeColor_) {
        state.color = {uint8_t(color_.r * parent.color.r / 255),
                       uint8_t(color_.g * parent.color.g / 255),
                       uint8_t(color_.b * parent.color.b / 255)};
    }
    // The loops below split the list at the first z that is not negative, which only works on a
    // sorted list.
    sortAllChildren();
    size_t i = 0;
    // Index loops: a draw may not change the children, but a child's visit may sort its own.
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i)
        children_[i]->visit(renderer, state);
    draw(renderer, state);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, state);
}

void Node::draw(Renderer&, const DrawState&) {}

// --- Lifecycle ---------------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children enter: a child added by a handler is then entered by insertChild,
    // and the running_ test below keeps it from being entered twice.
    running_ = true;
    sortAllChildren();
    // Copies guard against handlers that add or remove siblings.
    for (size_t i = 0; i < children_.size(); ++i) {
        NodePtr child = children_[i];
        if (!child->running_) child->onEnter();
    }
}

void Node::onExit() {
    for (size_t i = 0; i < children_.size(); ++i) {
        NodePtr child = children_[i];
        if (child->running_) child->onExit();
    }
    // Cleared last, so the children's exit handlers still find this node running.
    running_ = false;
}

void Node::onEnterTransitionDidFinish() {
    for (size_t i = 0; i < children_.size(); ++i) {
        NodePtr child = children_[i];
        child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    for (size_t i = 0; i < children_.size(); ++i) {
        NodePtr child = children_[i];
        child->onExitTransitionDidStart();
    }
}

// --- Actions -----------------------------------------------------------------------------------

Action* Node::runAction(const std::shared_ptr<Action>& prepared) {
    if (!prepared) return nullptr;
    // A prepared action is run again as it is once it has finished; while it still runs it
    // cannot be stepped for two owners, so a fresh copy runs instead.
    std::shared_ptr<Action> action = prepared->getTarget() ? prepared->clone() : prepared;
    Scheduler& s = scheduler();
    // The first action added during an action phase notes how many the node had before; the tick
    // stamp keeps later additions in the same tick from changing it. With 3 in the list and two
    // more added, the count stays 3. It must be read before the push_back below.
    if (s.isInActionPhase() && actionPhaseTick_ != s.getTicks()) {
        actionPhaseTick_ = s.getTicks();
        actionsBeforePhase_ = actions_.size();
    }
    action->startWithTarget(this);
    actions_.push_back(action);
    // The flag keeps the node from being registered again for each further action.
    if (!inActionTargets_) {
        inActionTargets_ = true;
        s.addActionTarget(this);
    }
    // The list keeps ownership; the raw pointer is good only while the action is held there or
    // elsewhere.
    return action.get();
}

// While the actions are being stepped, slots are emptied but not erased, so positions in the list
// stay valid, and the actions are handed to the scheduler instead of being stopped here. Otherwise
// each is stopped at once and the list cleared.
void Node::stopAllActions() {
    for (auto& action : actions_) {
        if (!action) continue;
        if (steppingActions_) {
            scheduler().stopAfterStepping(std::move(action));
        } else {
            // Taken out of its slot first, so the list no longer holds the action while stop()
            // runs.
            auto keep = std::move(action);
            keep->stop();
        }
        action = nullptr;
    }
    if (!steppingActions_) actions_.clear();
}

void Node::stopAction(Action* action) {
    for (auto& a : actions_) {
        // The second test passes over emptied slots, which a null argument would otherwise match.
        if (a.get() != action || !a) continue;
        auto keep = std::move(a);
        a = nullptr;
        if (steppingActions_) {
            scheduler().stopAfterStepping(std::move(keep));
        } else {
            keep->stop();
            actions_.erase(std::remove(actions_.begin(), actions_.end(), nullptr), actions_.end());
        }
        // The erase invalidates the loop's iterators, so leave at once.
        return;
    }
}

// Stops only the first action with this tag; others that share it run on.
void Node::stopActionByTag(int tag) {
    for (auto& a : actions_)
        if (a && a->getTag() == tag) return stopAction(a.get());
}

Action* Node::getActionByTag(int tag) const {
    for (auto& a : actions_)
        if (a && a->getTag() == tag) return a.get();
    return nullptr;
}

// Slots emptied during stepping stay in the list for a while, so its size would count too many.
size_t Node::getNumberOfRunningActions() const {
    return size_t(
        std::count_if(actions_.begin(), actions_.end(), [](auto& a) { return a != nullptr; }));
}

// --- Scheduling --------------------------------------------------------------------------------

void Node::scheduleUpdate(int priority) {
    scheduler().scheduleUpdate(this, priority);
}
void Node::unscheduleUpdate() {
    scheduler().unscheduleUpdate(this);
}
void Node::update(float) {}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    scheduler().schedule(this, key, std::move(callback), interval, REPEAT_FOREVER, 0.f);
}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat,
                    float delay, const std::string& key) {
    scheduler().schedule(this, key, std::move(callback), interval, repeat, delay);
}

// With a repeat of 0 and no interval, the delay alone sets when the callback runs.
void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    scheduler().schedule(this, key, std::move(callback), 0.f, 0, delay);
}

void Node::unschedule(const std::string& key) {
    scheduler().unschedule(this, key);
}
bool Node::isScheduled(const std::string& key) const {
    return scheduler().isScheduled(this, key);
}
void Node::unscheduleAllCallbacks() {
    scheduler().unscheduleAllForNode(this);
}

// Stops actions and scheduled callbacks here and in the whole subtree. Event listeners and the
// children themselves stay attached.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    for (size_t i = 0; i < children_.size(); ++i) {
        NodePtr child = children_[i];
        child->cleanup();
    }
}

// Marks this node alone; children keep their own flag.
void Node::pause() {
    paused_ = true;
}
void Node::resume() {
    paused_ = false;
}

// --- Events ------------------------------------------------------------------------------------

void Node::addEventListener(const std::shared_ptr<EventListener>& listener) {
    // A listener is held once per node, so adding it again does not make it receive an event
    // twice.
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void Node::removeEventListener(EventListener* listener) {
    std::erase_if(listeners_, [&](auto& l) { return l.get() == listener; });
}

void Node::removeAllEventListeners() {
    listeners_.clear();
}

}  // namespace eng
