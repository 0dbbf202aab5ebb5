/*
 * Routes touches and keys to listeners in the running scene. A touch's began walks the scene graph
 * and records who claimed it; the later phases look that record up by touch id and skip the walk,
 * while a key walks the graph anew. Handlers can change the scene or dispatch again from inside a
 * call, so each dispatch works on its own list and checks, just before calling, that the node
 * still runs and the listener is still enabled.
 */
#include "core/EventDispatcher.h"

#include <algorithm>

#include "core/Director.h"
#include "core/Node.h"
#include "core/Scene.h"

namespace eng {

EventDispatcher::EventDispatcher() = default;
EventDispatcher::~EventDispatcher() = default;

// Claimers get no cancelled call; later events for these touch ids find no record and are ignored.
void EventDispatcher::clearTouches() {
    touches_.clear();
}

// Appends listeners in the order Node::visit draws: children with negative z, the node itself,
// then the other children. An invisible node cuts off its whole subtree, but a paused one loses
// only its own listeners, as its children are still walked.
void EventDispatcher::collectNode(Node* node, std::vector<Target>& out) const {
    if (!node->isVisible()) return;
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        collectNode(children[i].get(), out);
    if (node->isRunning() && !node->isPaused() && !node->getEventListeners().empty()) {
        if (auto self = node->weak_from_this().lock())
            for (auto& l : node->getEventListeners())
                if (l->isEnabled()) out.push_back({self, l});
    }
    for (; i < children.size(); ++i) collectNode(children[i].get(), out);
}

void EventDispatcher::collect(std::vector<Target>& out) const {
    out.clear();
    Scene* scene = Director::getInstance().getRunningScene();
    if (!scene || !enabled_) return;
    collectNode(scene, out);
    // Children A (z -1) and B (z 0) of node N are collected as A, N, B and so asked as B, N, A.
    // Listeners on one node are asked last added first.
    std::reverse(out.begin(), out.end());
}

EventDispatcher::ActiveTouch* EventDispatcher::findTouch(int id) {
    for (auto& t : touches_)
        if (t.touch.id == id) return &t;
    return nullptr;
}

void EventDispatcher::dispatchTouchBegan(int id, Vec2 point) {
    // A began that reuses an id still in progress replaces the old record, and its claimers hear
    // nothing more of the old touch.
    std::erase_if(touches_, [&](auto& t) { return t.touch.id == id; });
    ActiveTouch active;
    active.touch.id = id;
    active.touch.location = active.touch.previousLocation = active.touch.startLocation = point;
    std::vector<Target> targets = takeSpareTargets();
    collect(targets);
    for (auto& target : targets) {
        auto touchListener = std::dynamic_pointer_cast<EventListenerTouchOneByOne>(target.listener);
        if (!touchListener || !touchListener->onTouchBegan) continue;
        // An earlier handler may have detached this node or turned its listener off.
        if (!target.node->isRunning() || !touchListener->isEnabled()) continue;
        // Handlers take a non-const reference, so each gets a copy and cannot alter what the next
        // one sees.
        Touch touch = active.touch;
        if (!touchListener->onTouchBegan(touch)) continue;
        // A claimer that does not swallow lets the loop go on, so one touch can have several
        // claimers.
        active.claims.push_back({target.node, touchListener});
        if (touchListener->isSwallowTouches()) break;
    }
    if (!active.claims.empty()) touches_.push_back(std::move(active));
    giveBackTargets(std::move(targets));
}

std::vector<EventDispatcher::Target> EventDispatcher::takeSpareTargets() {
    // A dispatch from inside a handler finds the spare list taken and makes its own.
    return std::move(spareTargets_);
}

void EventDispatcher::giveBackTargets(std::vector<Target> targets) {
    targets.clear();  // holds no node past the dispatch
    // Dispatches can nest, so keep whichever buffer has more room.
    if (targets.capacity() > spareTargets_.capacity()) spareTargets_ = std::move(targets);
}

void EventDispatcher::dispatchClaimed(int id, Vec2 point, Phase phase) {
    ActiveTouch* active = findTouch(id);
    if (!active) return;
    // Shift the locations in the record itself, so getDelta measures from the last event: x going
    // 10, 14, 15 gives deltas 4 and 1.
    active->touch.previousLocation = active->touch.location;
    active->touch.location = point;
    // Handlers may begin or end other touches; work on copies.
    Touch touch = active->touch;
    std::vector<Claim> claims = std::move(spareClaims_);
    claims.assign(active->claims.begin(), active->claims.end());
    // The record must go before the handlers run, so that a new touch they begin under the same id
    // is not erased. It also leaves `active` dangling, hence the copies above.
    if (phase != Phase::Moved) std::erase_if(touches_, [&](auto& t) { return t.touch.id == id; });
    for (auto& claim : claims) {
        // The locked pointers keep node and listener alive through the call, even if the handler
        // removes them from the scene.
        auto node = claim.node.lock();
        auto listener = claim.listener.lock();
        if (!node || !listener || !node->isRunning() || !listener->isEnabled()) continue;
        Touch copy = touch;
        if (phase == Phase::Moved && listener->onTouchMoved) listener->onTouchMoved(copy);
        if (phase == Phase::Ended && listener->onTouchEnded) listener->onTouchEnded(copy);
        if (phase == Phase::Cancelled && listener->onTouchCancelled)
            listener->onTouchCancelled(copy);
    }
    claims.clear();
    if (claims.capacity() > spareClaims_.capacity()) spareClaims_ = std::move(claims);
}

void EventDispatcher::dispatchTouchMoved(int id, Vec2 point) {
    dispatchClaimed(id, point, Phase::Moved);
}
void EventDispatcher::dispatchTouchEnded(int id, Vec2 point) {
    dispatchClaimed(id, point, Phase::Ended);
}
void EventDispatcher::dispatchTouchCancelled(int id, Vec2 point) {
    dispatchClaimed(id, point, Phase::Cancelled);
}

// Nothing ties a release to the listeners that got the press: each is collected afresh, so a
// listener may see one without the other.
void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    std::vector<Target> targets = takeSpareTargets();
    collect(targets);
    for (auto& target : targets) {
        auto keys = std::dynamic_pointer_cast<EventListenerKeyboard>(target.listener);
        if (!keys || !target.node->isRunning() || !keys->isEnabled()) continue;
        if (pressed && keys->onKeyPressed) keys->onKeyPressed(key);
        if (!pressed && keys->onKeyReleased) keys->onKeyReleased(key);
    }
    giveBackTargets(std::move(targets));
}

void EventDispatcher::dispatchKeyPressed(KeyCode key) {
    dispatchKey(key, true);
}
void EventDispatcher::dispatchKeyReleased(KeyCode key) {
    dispatchKey(key, false);
}

}  // namespace eng
