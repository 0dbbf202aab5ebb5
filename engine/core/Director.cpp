/*
 * Runs the frame loop and owns the stack of scenes, whose top is the one shown. Requests to change
 * scene are only queued; mainLoop() applies them at the start of the next frame, then updates the
 * scheduler and draws. A transition is itself a scene on top of the stack, and finishTransition()
 * later puts its incoming scene in that place. Event dispatch is off for as long as the transition
 * runs.
 */
#include "core/Director.h"

#include "core/EventDispatcher.h"
#include "core/Renderer.h"
#include "core/Scene.h"
#include "core/Scheduler.h"
#include "core/TransitionScene.h"

namespace eng {

Director& Director::getInstance() {
    // Never destroyed: nodes held by other singletons unregister from the scheduler at exit.
    static Director* instance = new Director();
    return *instance;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()), dispatcher_(std::make_unique<EventDispatcher>()) {}

// The design size is passed on here and in setDesignResolutionSize(), so the two may be called in
// either order. With a null renderer, drawScene() does nothing.
void Director::setRenderer(Renderer* renderer) {
    renderer_ = renderer;
    if (renderer_) renderer_->setDesignSize(designSize_);
}

void Director::setDesignResolutionSize(float width, float height) {
    designSize_ = {width, height};
    if (renderer_) renderer_->setDesignSize(designSize_);
}

void Director::setAnimationInterval(double seconds) {
    // Zero and negative values are ignored, as the interval is the time step handed to the
    // scheduler every frame.
    if (seconds > 0.0) interval_ = seconds;
}

// During a transition this is the transition scene, not the one coming in or going out.
Scene* Director::getRunningScene() const {
    return stack_.empty() ? nullptr : stack_.back().get();
}

void Director::runWithScene(std::shared_ptr<Scene> scene) {
    if (scene) pending_.push_back({Op::Run, std::move(scene)});
}
void Director::replaceScene(std::shared_ptr<Scene> scene) {
    if (scene) pending_.push_back({Op::Replace, std::move(scene)});
}
void Director::pushScene(std::shared_ptr<Scene> scene) {
    if (scene) pending_.push_back({Op::Push, std::move(scene)});
}
void Director::popScene() {
    pending_.push_back({Op::Pop, nullptr});
}
void Director::popToRootScene() {
    pending_.push_back({Op::PopToRoot, nullptr});
}

TransitionScene* Director::runningTransition() const {
    return stack_.empty() ? nullptr : dynamic_cast<TransitionScene*>(stack_.back().get());
}

void Director::enterScene(Scene* scene) {
    scene->onEnter();
    // A transition does not get this call; finishTransition() makes it on the incoming scene once
    // the change is over.
    if (!dynamic_cast<TransitionScene*>(scene)) scene->onEnterTransitionDidFinish();
}

void Director::exitScene(Scene* scene, bool cleanup) {
    // Scenes lower in the stack have already exited, so they skip the exit calls and can still be
    // cleaned up.
    if (scene->isRunning()) {
        scene->onExitTransitionDidStart();
        scene->onExit();
    }
    if (cleanup) scene->cleanup();
}

void Director::finishTransition() {
    TransitionScene* t = runningTransition();
    if (!t) return;
    // Holds the transition alive, since its stack slot is overwritten below while `t` is still
    // used.
    std::shared_ptr<Scene> keepT = stack_.back();
    std::shared_ptr<Scene> in = t->getInSceneShared();
    Scene* out = t->getOutScene();
    // A pushed transition leaves its outgoing scene on the stack below (kept, not running).
    bool outStays = stack_.size() >= 2 && stack_[stack_.size() - 2].get() == out;
    // Pushing B over A with transition T gives the stack A, T: A exits without cleanup and the
    // stack becomes A, B. After a replace the stack is just T, so A is cleaned up as well.
    if (out) exitScene(out, !outStays);
    t->onExit();
    stack_.back() = in;
    t->release();
    dispatcher_->setEnabled(true);
    if (in) in->onEnterTransitionDidFinish();
}

void Director::apply(const Pending& change) {
    // A change during a transition cuts it short first.
    if (runningTransition()) finishTransition();
    auto* transition = dynamic_cast<TransitionScene*>(change.scene.get());
    // Taken after any running transition has finished, so this is the scene that came in. The copy
    // also keeps the old scene alive while its slot is replaced.
    std::shared_ptr<Scene> current = stack_.empty() ? nullptr : stack_.back();
    switch (change.op) {
        case Op::Run:
        // Both replace only the top scene; scenes pushed beneath it stay.
        case Op::Replace:
            if (transition) {
                transition->setOutScene(current);  // it exits the old scene when done
            } else if (current) {
                exitScene(current.get(), true);
            }
            if (stack_.empty()) {
                stack_.push_back(change.scene);
            } else {
                stack_.back() = change.scene;
            }
            break;
        case Op::Push:
            if (transition) {
                transition->setOutScene(current);
            } else if (current) {
                // No cleanup, because a later pop enters this scene again.
                exitScene(current.get(), false);
            }
            stack_.push_back(change.scene);
            break;
        case Op::Pop:
            // Both pop cases return from inside the switch, as they carry no scene for the shared
            // code at the end to enter.
            if (!current) return;
            exitScene(current.get(), true);
            stack_.pop_back();
            if (stack_.empty()) {
                // Popping the last scene marks the director as ended, with nothing left to enter.
                ended_ = true;
                return;
            }
            enterScene(stack_.back().get());
            return;
        case Op::PopToRoot:
            // At the root already, or with no scene, nothing is exited or entered again.
            if (stack_.size() <= 1) return;
            exitScene(current.get(), true);
            while (stack_.size() > 1) {
                stack_.back()->cleanup();
                stack_.pop_back();
            }
            enterScene(stack_.back().get());
            return;
    }
    // Turned back on by finishTransition(), or by reset().
    if (transition) dispatcher_->setEnabled(false);
    // Touches in progress began on the scene being left, so they are dropped before the new one
    // enters.
    dispatcher_->clearTouches();
    enterScene(change.scene.get());
}

void Director::applyPending() {
    // Checked even with nothing queued, so a finished transition gives way to its scene without a
    // further request.
    if (TransitionScene* t = runningTransition(); t && t->isDone()) finishTransition();
    if (pending_.empty()) return;
    // Enter/exit handlers may queue further changes; those wait for the next frame.
    applying_.swap(pending_);
    for (auto& change : applying_) apply(change);
    applying_.clear();
}

// Changes come first so that a new scene is updated and drawn in the same frame. Pausing stops
// only the scheduler: scene changes, drawing and the frame count go on. The step is the fixed
// interval, whatever time really passed.
void Director::mainLoop(bool draw) {
    applyPending();
    if (!paused_) scheduler_->update(float(interval_));
    if (draw) drawScene();
    ++frames_;
}

void Director::drawScene() {
    if (!renderer_) return;
    renderer_->beginFrame({0, 0, 0, 255});
    if (Scene* scene = getRunningScene()) scene->visit(*renderer_, DrawState{});
    // Drawn after the scene so that it lies on top.
    if (displayStats_ && statsDrawer_) statsDrawer_(*renderer_);
    renderer_->endFrame();
}

void Director::reset() {
    pending_.clear();
    // Leaves an ordinary scene on top, so the exit below reaches the incoming scene and not the
    // transition.
    if (runningTransition()) finishTransition();
    if (!stack_.empty()) exitScene(stack_.back().get(), true);
    for (auto& scene : stack_) scene->cleanup();
    stack_.clear();
    scheduler_->unscheduleAll();
    scheduler_->setTimeScale(1.f);
    dispatcher_->clearTouches();
    dispatcher_->setEnabled(true);
    statsDrawer_ = nullptr;
    // Settings return to their defaults, but the renderer and the design size are kept.
    interval_ = 1.0 / 60.0;
    frames_ = 0;
    ended_ = false;
    paused_ = false;
    animating_ = true;
    displayStats_ = false;
}

}  // namespace eng
