#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/Geometry.h"

// The process-wide director: owns the scene stack, the scheduler and the event dispatcher and
// runs one frame per mainLoop() call on the main thread.
//
// Scene changes (run, replace, push, pop, pop to root) are queued and applied in the order
// asked at the start of the next frame, so a screen may pop itself from its own button
// handler. Replacing runs the old scene's onExit and drops it; pushing runs onExit on the
// scene below but keeps it, not running, until a pop runs its onEnter again. Popping the last
// scene ends the director. A transition scene (core/TransitionScene.h) given to replace or
// push holds the outgoing scene and, once its duration has passed, leaves its incoming scene
// in its place at the start of the following frame; a change applied while a transition
// runs first finishes the transition at once.
namespace eng {

class Renderer;
class Scene;
class Scheduler;
class EventDispatcher;
class TransitionScene;

class Director {
  public:
    static Director& getInstance();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // Not owned; null draws nothing. The design size is forwarded to it.
    void setRenderer(Renderer* renderer);
    Renderer* getRenderer() const { return renderer_; }

    // Design resolution, shown whole with a uniform scale (letterbox).
    void setDesignResolutionSize(float width, float height);
    Size getWinSize() const { return designSize_; }
    Size getVisibleSize() const { return designSize_; }
    Vec2 getVisibleOrigin() const { return {}; }

    void runWithScene(std::shared_ptr<Scene> scene);
    void replaceScene(std::shared_ptr<Scene> scene);
    void pushScene(std::shared_ptr<Scene> scene);
    void popScene();
    void popToRootScene();
    // Asks the host to quit after this frame.
    void end() { ended_ = true; }
    bool isEnded() const { return ended_; }
    // The top of the stack as of the last applied change (a transition while one runs).
    Scene* getRunningScene() const;
    size_t getSceneCount() const { return stack_.size(); }

    // While paused the scheduler does not tick (no updates, timers, actions or transitions);
    // scene changes and drawing go on.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }

    // Seconds per frame; every tick advances by exactly this.
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return interval_; }
    // The frame loop on/off; the host stops calling mainLoop while it is off.
    void startAnimation() { animating_ = true; }
    void stopAnimation() { animating_ = false; }
    bool isAnimating() const { return animating_; }

    // The frame-rate display: the host installs the drawer, which runs last in each drawn frame
    // while the display is on.
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }
    void setStatsDrawer(std::function<void(Renderer&)> drawer) { statsDrawer_ = std::move(drawer); }

    Scheduler& getScheduler() { return *scheduler_; }
    EventDispatcher& getEventDispatcher() { return *dispatcher_; }

    // One frame: apply the queued scene changes, tick the scheduler by the animation interval
    // (unless paused), then draw when `draw` is true and a renderer is set.
    void mainLoop(bool draw = true);
    // Draws the running scene once (no tick).
    void drawScene();
    uint64_t getTotalFrames() const { return frames_; }

    // Drops every scene (the running one gets its onExit), every queued change and schedule,
    // and restores the defaults other than the renderer and design size. For tests and shutdown.
    void reset();

  private:
    Director();
    ~Director() = delete;

    enum class Op { Run, Replace, Push, Pop, PopToRoot };
    struct Pending {
        Op op;
        std::shared_ptr<Scene> scene;
    };
    void applyPending();
    void apply(const Pending& change);
    // Exits a running transition's outgoing scene and leaves its incoming one in its place.
    void finishTransition();
    TransitionScene* runningTransition() const;
    void enterScene(Scene* scene);
    void exitScene(Scene* scene, bool cleanup);

    Renderer* renderer_ = nullptr;
    Size designSize_{854.f, 480.f};
    std::vector<std::shared_ptr<Scene>> stack_;
    std::vector<Pending> pending_;
    std::vector<Pending> applying_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<EventDispatcher> dispatcher_;
    std::function<void(Renderer&)> statsDrawer_;
    double interval_ = 1.0 / 60.0;
    uint64_t frames_ = 0;
    bool ended_ = false;
    bool paused_ = false;
    bool animating_ = true;
    bool displayStats_ = false;
};

}  // namespace eng
