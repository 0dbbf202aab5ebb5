#pragma once

#include <memory>

namespace eng {
class SdlRenderer;
}

namespace host {

// The picture a host draws the game on, at the game's 854 x 480: offscreen for a headless run,
// else a window titled with the game's name (one the player may resize where `resizable`).
// Null when SDL cannot make it.
std::unique_ptr<eng::SdlRenderer> createGamePicture(bool headless, bool resizable);

}  // namespace host
