#pragma once

#include <SDL.h>

#include <optional>
#include <string>

#include "host/Bindings.h"
#include "host/Settings.h"
#include "menus/ControlBindings.h"

namespace host {

class SdlInput;

// Gives a bound key or button to `action`. When another action held it, that action takes
// `action`'s old one in exchange, so no action is ever left without a key; returns it.
std::optional<Action> rebindKey(Bindings& bindings, Action action, SDL_Keycode key);
std::optional<Action> rebindButton(Bindings& bindings, Action action,
                                   SDL_GameControllerButton button);

// The host's side of the Controls page (desktop and browser): while the page waits, the next key or
// gamepad button is taken here instead of reaching the game, becomes the binding at once (the input
// translator gets it) and is saved to the settings file. Keys and buttons that move the focus
// ring or toggle fullscreen are refused; Escape and the Back binding stop the wait.
class BindingsEditor : public ControlBindings {
  public:
    // An empty `path` keeps changes in memory (headless runs never touch the file).
    BindingsEditor(Settings& settings, SdlInput& input, std::string path);

    std::vector<ControlRow> rows() const override;
    void listen(size_t row, ControlDevice device) override;
    void stopListening() override;
    bool listening() const override { return waiting_.has_value(); }
    std::string outcome() const override { return outcome_; }

    // True when the event was the page's: a key or button pressed while waiting, or the
    // release of one it took.
    bool capture(const SDL_Event& event);

  private:
    void take(SDL_Keycode key);
    void take(SDL_GameControllerButton button);
    void changed(Action action, const std::optional<Action>& swapped, const std::string& name);

    Settings& settings_;
    SdlInput& input_;
    std::string path_;
    std::optional<Action> waiting_;
    ControlDevice device_ = ControlDevice::Keyboard;
    std::string outcome_;
    std::optional<SDL_Keycode> heldKey_;
    std::optional<SDL_GameControllerButton> heldButton_;
};

}  // namespace host
