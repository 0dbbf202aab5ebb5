#pragma once

#include <SDL.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/EventListener.h"

namespace host {

// What a key or a gamepad button can be bound to on the desktop. Each action presses the
// game key the fight's HUD table (and the back-key rule) already answers, so a binding only
// chooses which physical key or button sends it.
enum class Action { Jump, Attack, Skill, Pause, Back };
inline constexpr std::array<Action, 5> kActions = {Action::Jump, Action::Attack, Action::Skill,
                                                   Action::Pause, Action::Back};

// The name of an action in the settings file ("jump", "attack", "skill", "pause", "back").
const char* actionName(Action action);
std::optional<Action> actionFromName(const std::string& name);
// The game key an action presses.
eng::KeyCode gameKeyFor(Action action);

struct Bindings {
    std::array<std::vector<SDL_Keycode>, kActions.size()> keys;
    std::array<std::vector<SDL_GameControllerButton>, kActions.size()> buttons;

    // Space, X, C, P, Escape; the pad's A, X, Y, Start and B.
    static Bindings defaults();
    std::optional<Action> actionForKey(SDL_Keycode key) const;
    std::optional<Action> actionForButton(SDL_GameControllerButton button) const;
    bool operator==(const Bindings&) const = default;
};

// Keys and buttons the menus' focus ring and the window keep for themselves (Return, Tab,
// the arrows, F11; the d-pad and the guide button): never bound to an action.
bool isReservedKey(SDL_Keycode key);
bool isReservedButton(SDL_GameControllerButton button);

// Key and button names as the settings file writes them: SDL's key names ("Space", "X",
// "Escape", "F5") and game-controller button names ("a", "start", "leftshoulder").
std::optional<SDL_Keycode> sdlKeyFromName(const std::string& name);
std::optional<SDL_GameControllerButton> padButtonFromName(const std::string& name);
std::string sdlKeyName(SDL_Keycode key);
std::string padButtonName(SDL_GameControllerButton button);

}  // namespace host
