#pragma once

#include <string>
#include <vector>

// The player's key and gamepad bindings as the Controls page sees them. Only a host with a
// keyboard or gamepads (the desktop) has bindings to change; it installs its provider at
// start-up, and without one the settings panel offers no Controls page.
enum class ControlDevice { Keyboard, Gamepad };

struct ControlRow {
    std::string action;  // "Jump", "Attack", ...
    std::string key;     // the keyboard key's name
    std::string button;  // the gamepad button's name
};

class ControlBindings {
  public:
    virtual ~ControlBindings() = default;
    virtual std::vector<ControlRow> rows() const = 0;
    // The next key (or gamepad button) the player presses becomes row's binding.
    virtual void listen(size_t row, ControlDevice device) = 0;
    virtual void stopListening() = 0;
    virtual bool listening() const = 0;
    // One line on what the last press did (bound, swapped, refused), for the page to show.
    virtual std::string outcome() const = 0;
};

// The process-wide provider; null until a host installs one.
ControlBindings* controlBindings();
void setControlBindings(ControlBindings* provider);
