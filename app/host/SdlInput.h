#pragma once

#include <SDL.h>

#include <map>
#include <optional>

#include "core/EventListener.h"
#include "core/Geometry.h"
#include "host/Bindings.h"

namespace eng {
class SdlRenderer;
}

namespace host {

// A game key going down or up.
struct KeyChange {
    eng::KeyCode key;
    bool down;
};

// A touch going down, moving or lifting, in design points.
struct TouchChange {
    enum class Phase { Began, Moved, Ended };
    Phase phase;
    int id;
    eng::Vec2 point;
};

// Turns SDL's input events into the game's keys and touches. Bound keys and buttons press
// their action's game key; a key the bindings moved elsewhere no longer presses it; other keys
// keep their meaning (the phone's back key, SDL's AC_BACK, is Back). Gamepads (SDL's
// game-controller API) are opened when plugged in and closed when pulled out; the d-pad and
// the left stick press the arrow keys. The left mouse button is touch 0 while held; each
// finger on a touch screen is a touch of its own, numbered from 1.
class SdlInput {
  public:
    explicit SdlInput(Bindings bindings = Bindings::defaults());
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    void setBindings(Bindings bindings) { bindings_ = std::move(bindings); }
    const Bindings& bindings() const { return bindings_; }

    // The game key an SDL event presses or lets go, if any; hot-plug events open or close
    // their controller and give nothing.
    std::optional<KeyChange> translate(const SDL_Event& event);
    // The touch an SDL mouse or finger event makes, if any, through the renderer's letterbox.
    // The mouse events SDL makes up from fingers (and the fingers from the mouse) are left
    // out: each contact counts once.
    std::optional<TouchChange> translateTouch(const SDL_Event& event,
                                              const eng::SdlRenderer& renderer);
    size_t openPads() const { return pads_.size(); }

  private:
    std::optional<KeyChange> fromKey(SDL_Keycode key, bool down) const;
    std::optional<KeyChange> fromButton(SDL_GameControllerButton button, bool down) const;
    std::optional<KeyChange> fromStick(SDL_JoystickID pad, int axis, int value);
    // The lowest touch number no finger down has.
    int freeFingerTouch() const;

    struct StickState {
        int x = 0, y = 0;  // -1, 0, 1: the arrow held by each axis
    };
    Bindings bindings_;
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    std::map<SDL_JoystickID, StickState> sticks_;
    bool mouseDown_ = false;
    std::map<SDL_FingerID, int> fingers_;  // the touch id of each finger down
};

}  // namespace host
