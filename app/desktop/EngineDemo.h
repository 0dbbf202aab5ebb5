#pragma once

#include <memory>

namespace eng {
class Application;
}

namespace desktop {

// A small application showing the engine at work without the game: a Tiled fragment, an
// armature switching between two movements, a layout whose button counts clicks, and the last
// key pressed. Run with --demo; engine work checks itself against it.
std::unique_ptr<eng::Application> createEngineDemo();

}  // namespace desktop
