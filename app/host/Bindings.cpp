/*
 * Maps each action to the physical keys and pad buttons bound to it, to the game key it presses
 * and to its name in text. Both binding tables are indexed by the action's enum value, and a
 * lookup walks kActions in order, so the first action that holds a key answers for it. Names are
 * matched against the same functions that write them, or handed to SDL's own name tables, and an
 * unknown name comes back as an empty optional.
 */
#include "host/Bindings.h"

#include <algorithm>

#include "fight/HudControls.h"

namespace host {

namespace {

// The enum's values count from 0 in declaration order, so Action::Skill is index 2. kActions sets
// the length of both tables, so a new action has to be listed there as well or its index falls
// outside them.
size_t slot(Action action) {
    return static_cast<size_t>(action);
}

}  // namespace

const char* actionName(Action action) {
    switch (action) {
        case Action::Jump:
            return "jump";
        case Action::Attack:
            return "attack";
        case Action::Skill:
            return "skill";
        case Action::Pause:
            return "pause";
        case Action::Back:
            return "back";
    }
    return "";
}

// The comparison is exact, case included: "jump" gives Action::Jump, while "Jump" or an empty
// string gives nothing.
std::optional<Action> actionFromName(const std::string& name) {
    for (Action a : kActions)
        if (name == actionName(a)) return a;
    return std::nullopt;
}

eng::KeyCode gameKeyFor(Action action) {
    switch (action) {
        case Action::Jump:
            // The first key in the HUD entry is the one sent, so the entry must hold at least one.
            return hudControl(HudButton::Jump).keys[0];
        case Action::Attack:
            return hudControl(HudButton::Attack).keys[0];
        case Action::Skill:
            return hudControl(HudButton::Skill).keys[0];
        case Action::Pause:
            return hudControl(HudButton::Pause).keys[0];
        case Action::Back:
            // Back is named directly here because it takes no key from the HUD table.
            return eng::KeyCode::Escape;
    }
    return eng::KeyCode::None;
}

bool isReservedKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_TAB:
        case SDLK_UP:
        case SDLK_DOWN:
        case SDLK_LEFT:
        case SDLK_RIGHT:
        case SDLK_F11:
            return true;
        default:
            return false;
    }
}

bool isReservedButton(SDL_GameControllerButton button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        case SDL_CONTROLLER_BUTTON_GUIDE:
            return true;
        default:
            return false;
    }
}

Bindings Bindings::defaults() {
    Bindings b;
    b.keys[slot(Action::Jump)] = {SDLK_SPACE};
    b.keys[slot(Action::Attack)] = {SDLK_x};
    b.keys[slot(Action::Skill)] = {SDLK_c};
    b.keys[slot(Action::Pause)] = {SDLK_p};
    b.keys[slot(Action::Back)] = {SDLK_ESCAPE};
    b.buttons[slot(Action::Jump)] = {SDL_CONTROLLER_BUTTON_A};
    b.buttons[slot(Action::Attack)] = {SDL_CONTROLLER_BUTTON_X};
    b.buttons[slot(Action::Skill)] = {SDL_CONTROLLER_BUTTON_Y};
    b.buttons[slot(Action::Pause)] = {SDL_CONTROLLER_BUTTON_START};
    b.buttons[slot(Action::Back)] = {SDL_CONTROLLER_BUTTON_B};
    return b;
}

// An action with an empty list simply never matches. Should two actions hold the same key, Jump is
// found before Attack, and so on down kActions.
std::optional<Action> Bindings::actionForKey(SDL_Keycode key) const {
    for (Action a : kActions)
        if (std::find(keys[slot(a)].begin(), keys[slot(a)].end(), key) != keys[slot(a)].end())
            return a;
    return std::nullopt;
}

std::optional<Action> Bindings::actionForButton(SDL_GameControllerButton button) const {
    for (Action a : kActions)
        if (std::find(buttons[slot(a)].begin(), buttons[slot(a)].end(), button) !=
            buttons[slot(a)].end())
            return a;
    return std::nullopt;
}

std::optional<SDL_Keycode> sdlKeyFromName(const std::string& name) {
    SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
    if (key == SDLK_UNKNOWN) return std::nullopt;
    return key;
}

std::optional<SDL_GameControllerButton> padButtonFromName(const std::string& name) {
    SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
    if (button == SDL_CONTROLLER_BUTTON_INVALID) return std::nullopt;
    return button;
}

std::string sdlKeyName(SDL_Keycode key) {
    return SDL_GetKeyName(key);
}

std::string padButtonName(SDL_GameControllerButton button) {
    const char* name = SDL_GameControllerGetStringForButton(button);
    // SDL returns null for a value that is no button, and a std::string must not be built from
    // null.
    return name ? name : "";
}

}  // namespace host
