/*
 * Turns SDL events and elapsed time into input and fixed steps for the game. iterate() first
 * empties the event queue through handle(), which may set quit_ or background_, and only then
 * decides how many steps are due; run() wraps it with the sleeping that iterate() must not do.
 * Keys and pad events pass through the hooks, the translator and the menu navigation before the
 * dispatcher, while touches go from the translator straight to it. last_ and pending_ keep the
 * clock, and both are reset after time in the background so that it is not replayed.
 */
#include "host/FrameLoop.h"

#include "anim/ArmatureDataManager.h"
#include "core/Application.h"
#include "core/Director.h"
#include "core/EventDispatcher.h"
#include "platform/Log.h"
#include "render/SdlRenderer.h"
#include "render/TextureCache.h"

namespace host {

namespace {

constexpr double kStep = 1.0 / 60.0;
// The clock catches up at most this many steps per displayed frame; beyond that the game
// slows down instead of spiralling.
constexpr int kMaxCatchUpSteps = 4;
// How long run() sleeps when nothing is due, and while the game is in the background.
constexpr Uint32 kShortWaitMs = 1;
constexpr Uint32 kStoppedWaitMs = 10;
constexpr int kBackgroundWaitMs = 100;

eng::EventDispatcher& dispatcher() {
    return eng::Director::getInstance().getEventDispatcher();
}

}  // namespace

FrameLoop::FrameLoop(eng::Application& app, eng::SdlRenderer& renderer, SdlInput& input,
                     FrameHooks& hooks, Pace pace)
    : app_(app), renderer_(renderer), input_(input), hooks_(hooks), pace_(pace) {}

bool FrameLoop::ended() const {
    return quit_ || eng::Director::getInstance().isEnded() || hooks_.finished();
}

bool FrameLoop::iterate() {
    if (ended()) return false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
    // Checked again because an event just handled may have ended the loop, and no step should run
    // after that.
    if (ended()) return false;
    if (background_) return true;
    if (pace_ == Pace::EveryCall) {
        // At this pace a step draws only when the mustDraw() hook asks for it.
        step(false);
        return !ended();
    }
    const auto now = std::chrono::steady_clock::now();
    if (pending_ < 0)
        pending_ = kStep;  // the first frame runs at once
    else
        pending_ += std::chrono::duration<double>(now - last_).count();
    last_ = now;
    // While the director is stopped the elapsed time is thrown away on each pass, so the game does
    // not rush through it when it starts again.
    if (!eng::Director::getInstance().isAnimating()) {
        pending_ = 0;
        return true;
    }
    int steps = 0;
    // With 0.040 s due, two steps run: the first leaves 0.023 s, the second 0.007 s, which is
    // carried into the next call.
    while (pending_ >= kStep && steps < kMaxCatchUpSteps && !ended()) {
        pending_ -= kStep;
        ++steps;
        // Only the last step of the batch is drawn, either because less than one step is left or
        // because the limit is reached.
        step(pending_ < kStep || steps == kMaxCatchUpSteps);
    }
    // After a stall of 0.1 s, four steps use 0.067 s and the remaining 0.033 s is dropped here;
    // carried over, it would add to the next frame's load.
    if (steps == kMaxCatchUpSteps) pending_ = 0;
    return !ended();
}

void FrameLoop::run() {
    long before = frame_;
    while (iterate()) {
        if (background_) {
            // With a null pointer the event that ends the wait stays in the queue, so the next
            // iterate() still reads it.
            SDL_WaitEventTimeout(nullptr, kBackgroundWaitMs);
        } else if (pace_ == Pace::Clock && frame_ == before) {
            // Reached when the last iteration ran no step; without the pause the loop would spin a
            // whole processor core. The EveryCall pace never sleeps here.
            SDL_Delay(eng::Director::getInstance().isAnimating() ? kShortWaitMs : kStoppedWaitMs);
        }
        before = frame_;
    }
}

void FrameLoop::handle(const SDL_Event& event) {
    if (hooks_.takeEvent(event)) return;
    switch (event.type) {
        case SDL_QUIT:
            // Only a flag is set: the events still queued are handled before iterate() sees it.
            quit_ = true;
            return;
        case SDL_APP_TERMINATING:
            // The system ends the app: what the player has is kept first.
            enterBackground();
            quit_ = true;
            return;
        case SDL_APP_LOWMEMORY:
            eng::logInfo("main", "low memory: pictures not on screen are let go");
            eng::TextureCache::getInstance().removeUnusedTextures();
            return;
        case SDL_APP_WILLENTERBACKGROUND:
            enterBackground();
            return;
        case SDL_APP_DIDENTERFOREGROUND:
            enterForeground();
            return;
        case SDL_WINDOWEVENT:
            handleWindow(event.window);
            return;
        case SDL_RENDER_DEVICE_RESET:
            // Every texture went with the device (a phone's GL context lost in the background).
            if (!renderer_.recreateTextures().drawable) {
                eng::logError("main", "nothing can be drawn after the device was reset");
                // Going through the background first gives the application its usual callbacks
                // before the loop ends.
                enterBackground();
                quit_ = true;
            }
            return;
        case SDL_RENDER_TARGETS_RESET:
            renderer_.redrawTargets();
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            // An event that translates to no touch is dropped here and does not fall through to
            // deliver().
            if (auto touch = input_.translateTouch(event, renderer_)) {
                using Phase = TouchChange::Phase;
                using Kind = Delivered::Kind;
                Kind kind = Kind::TouchBegan;
                if (touch->phase == Phase::Began) {
                    dispatcher().dispatchTouchBegan(touch->id, touch->point);
                } else if (touch->phase == Phase::Moved) {
                    dispatcher().dispatchTouchMoved(touch->id, touch->point);
                    kind = Kind::TouchMoved;
                } else {
                    dispatcher().dispatchTouchEnded(touch->id, touch->point);
                    kind = Kind::TouchEnded;
                }
                report({kind, touch->id, touch->point}, true);
            }
            return;
        default:
            // Keys and pad events arrive here along with every unlisted type; the translator
            // decides which of them mean something.
            deliver(event, true);
            return;
    }
}

void FrameLoop::handleWindow(const SDL_WindowEvent& window) {
    switch (window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            renderer_.windowResized();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            app_.applicationDidLoseFocus();
            break;
        // A minimised or hidden window stops the game (and its music) until it is shown
        // again, as the phone's app in the background does.
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            enterBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            enterForeground();
            break;
        default:
            break;
    }
}

void FrameLoop::enterBackground() {
    // One trip away can send several events, such as minimised and then hidden. The flag makes the
    // application hear of it once.
    if (background_) return;
    background_ = true;
    // A run in progress pauses (its pause menu waits for the player's return).
    app_.applicationDidLoseFocus();
    app_.applicationDidEnterBackground();
}

void FrameLoop::enterForeground() {
    // A window's first "shown" event comes without a trip to the background and must not trigger a
    // resume.
    if (!background_) return;
    background_ = false;
    app_.applicationWillEnterForeground();
    // The time away is not caught up.
    last_ = std::chrono::steady_clock::now();
    // Zero, not the negative start value: the first step after the return waits until 1/60 s has
    // passed.
    pending_ = 0;
}

// The order matters: a key captured by the hook is never translated, so it can neither move the
// menu focus nor reach the game.
void FrameLoop::deliver(const SDL_Event& event, bool report) {
    if (hooks_.captureInput(event)) return;
    auto change = input_.translate(event);
    if (!change) return;
    const MenuNavigation::Outcome nav = menus_.handle(*change);
    // The tap goes out before the consumed check, so a key that the menus use up can still press
    // the item in focus.
    if (nav.tap) tap(*nav.tap, report);
    if (nav.consumed) return;
    if (change->down)
        dispatcher().dispatchKeyPressed(change->key);
    else
        dispatcher().dispatchKeyReleased(change->key);
    using Kind = Delivered::Kind;
    // The parameter hides the method of the same name, hence the explicit this.
    this->report({change->down ? Kind::KeyDown : Kind::KeyUp, 0, {}, change->key}, report);
}

void FrameLoop::tap(eng::Vec2 point, bool report) {
    constexpr int kTapTouch = 0;
    dispatcher().dispatchTouchBegan(kTapTouch, point);
    dispatcher().dispatchTouchEnded(kTapTouch, point);
    // Reported once as a Tap instead of as a began and an ended touch, so a recording holds a
    // single entry.
    this->report({Delivered::Kind::Tap, kTapTouch, point}, report);
}

void FrameLoop::report(const Delivered& given, bool really) {
    if (really) hooks_.delivered(given);
}

void FrameLoop::step(bool draw) {
    // A skipped step leaves frame_ unchanged, which run() takes as an idle pass at the Clock pace.
    if (!hooks_.beforeStep()) return;
    if (waitForLoads_) {
        eng::ArmatureDataManager::getInstance().waitForAsync();
        eng::TextureCache::getInstance().waitForAsync();
    }
    // The hook stands first so that it is asked on each step; the other way round, a step already
    // due to be drawn would skip the call.
    draw = hooks_.mustDraw() || draw;
    eng::Director::getInstance().mainLoop(draw);
    // Counted whether or not it was drawn, and before afterStep(), so a hook that reads frame()
    // there finds this step included.
    ++frame_;
    hooks_.afterStep(draw);
}

}  // namespace host
