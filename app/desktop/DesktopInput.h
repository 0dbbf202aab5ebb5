#pragma once

#include <SDL.h>

#include <map>
#include <optional>

#include "core/EventListener.h"
#include "desktop/Bindings.h"

namespace desktop {

// A game key going down or up.
struct KeyChange {
    eng::KeyCode key;
    bool down;
};

// Turns the desktop's keyboard and gamepads into the game's keys. Bound keys and buttons
// press their action's game key; a key the bindings moved elsewhere no longer presses it;
// other keys keep their meaning. Gamepads (SDL's game-controller API) are opened when plugged
// in and closed when pulled out; the d-pad and the left stick press the arrow keys.
class DesktopInput {
  public:
    explicit DesktopInput(Bindings bindings = Bindings::defaults());
    ~DesktopInput();
    DesktopInput(const DesktopInput&) = delete;
    DesktopInput& operator=(const DesktopInput&) = delete;

    void setBindings(Bindings bindings) { bindings_ = std::move(bindings); }
    const Bindings& bindings() const { return bindings_; }

    // The game key an SDL event presses or lets go, if any; hot-plug events open or close
    // their controller and give nothing.
    std::optional<KeyChange> translate(const SDL_Event& event);
    size_t openPads() const { return pads_.size(); }

  private:
    std::optional<KeyChange> fromKey(SDL_Keycode key, bool down) const;
    std::optional<KeyChange> fromButton(SDL_GameControllerButton button, bool down) const;
    std::optional<KeyChange> fromStick(SDL_JoystickID pad, int axis, int value);

    struct StickState {
        int x = 0, y = 0;  // -1, 0, 1: the arrow held by each axis
    };
    Bindings bindings_;
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    std::map<SDL_JoystickID, StickState> sticks_;
};

}  // namespace desktop
