#pragma once

#include <SDL.h>

#include <chrono>

#include "core/Geometry.h"
#include "host/MenuNavigation.h"
#include "host/SdlInput.h"

namespace eng {
class Application;
class SdlRenderer;
}  // namespace eng

namespace host {

// A touch or key the loop gave the game, as a host may record it.
struct Delivered {
    enum class Kind { TouchBegan, TouchMoved, TouchEnded, Tap, KeyDown, KeyUp };
    Kind kind;
    int touch = 0;
    eng::Vec2 point;
    eng::KeyCode key = eng::KeyCode::None;
};

// What a host adds to the shared loop; every hook does nothing by default.
class FrameHooks {
  public:
    virtual ~FrameHooks() = default;
    // Sees each SDL event first; true takes it from the loop (the desktop's fullscreen key).
    virtual bool takeEvent(const SDL_Event&) { return false; }
    // Sees each key or pad event before it is translated; true takes it (a Controls page
    // waiting for the new key).
    virtual bool captureInput(const SDL_Event&) { return false; }
    // A touch or key the loop gave the game.
    virtual void delivered(const Delivered&) {}
    // Before each step; false skips the step (a script that cannot go on).
    virtual bool beforeStep() { return true; }
    // True draws the coming step whatever the pace says (a screenshot, a headless last frame).
    virtual bool mustDraw() { return false; }
    virtual void afterStep(bool drawn) { (void)drawn; }
    // The loop ends when this holds (besides the game's end and a quit from SDL).
    virtual bool finished() const { return false; }
};

// The frame loop every host runs. Each iteration reads SDL's events: touches (the mouse,
// several fingers), keys and pad buttons go to the game through SdlInput, the player's
// bindings and the menus' focus ring; a window shown again, resized or left and the app's
// life-cycle events pause, resume and save the game; a quit or the app's end stops the loop.
// Then it runs the game's steps of 1/60 s and presents the last one drawn. Reading the events
// is also what lets SDL restore a phone's surface after a trip to the background.
class FrameLoop {
  public:
    enum class Pace {
        Clock,      // the steps the clock says are due, at most four per displayed frame
        EveryCall,  // one step per iteration (headless runs and tests)
    };
    FrameLoop(eng::Application& app, eng::SdlRenderer& renderer, SdlInput& input, FrameHooks& hooks,
              Pace pace);

    // One displayed frame; never blocks, so a browser's main loop can call it. False once
    // the loop has ended.
    bool iterate();
    // Iterates until the loop ends, waiting for events while in the background.
    void run();
    // A key or pad event into the game (the desktop's scripted pad); `report` tells the
    // hooks what was given.
    void deliver(const SDL_Event& event, bool report);
    // A tap at a design point, as a touch began and ended at once.
    void tap(eng::Vec2 point, bool report);

    // Background loads finish before each step, so a screen waiting for them moves on at the
    // same step on every machine (headless steps run far faster than a worker loads).
    void setLoadsFinishBeforeEachStep(bool on) { waitForLoads_ = on; }

    bool ended() const;
    bool inBackground() const { return background_; }
    // Steps run so far.
    long frame() const { return frame_; }

  private:
    void handle(const SDL_Event& event);
    void handleWindow(const SDL_WindowEvent& window);
    void enterBackground();
    void enterForeground();
    void step(bool draw);
    void report(const Delivered& given, bool really);

    eng::Application& app_;
    eng::SdlRenderer& renderer_;
    SdlInput& input_;
    FrameHooks& hooks_;
    Pace pace_;
    MenuNavigation menus_;
    bool quit_ = false;
    bool background_ = false;
    bool waitForLoads_ = false;
    long frame_ = 0;
    std::chrono::steady_clock::time_point last_;
    double pending_ = -1;  // seconds of game time due; below zero before the first iteration
};

}  // namespace host
