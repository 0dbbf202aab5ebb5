#pragma once

#include <optional>
#include <set>

#include "core/Geometry.h"
#include "host/SdlInput.h"
#include "ui/FocusNavigator.h"

namespace host {

// Keyboard and gamepad navigation on the menu screens (every screen but a running fight,
// whose arrows and confirm keys are the player's moves): arrows and Tab move the focus ring,
// Enter or Space (a gamepad's A) press the focused widget once the ring is shown.
//
// On a fight's own screens (pause, revival, result, gifts) the main button keeps Enter and
// Space (A): Enter is the screen's, Space presses the ring's widget once the player moved the
// ring there and the main button before. The jump keys (Up) leave the ring alone, so a jump
// pressed as the screen opens cannot aim it, and the ring starts on the main button.
class MenuNavigation {
  public:
    struct Outcome {
        bool consumed = false;         // the key is the navigation's, not the game's
        std::optional<eng::Vec2> tap;  // press the focused widget by a tap here
    };
    Outcome handle(const KeyChange& change);

  private:
    eng::FocusNavigator navigator_;
    std::set<eng::KeyCode> held_;  // keys whose press the navigation took
};

}  // namespace host
