#pragma once

#include <SDL.h>

#include "desktop/Settings.h"

namespace eng {
class SdlRenderer;
}

// How the desktop window is shown: its size, fullscreen and the scaling, kept in the
// desktop settings so the next start looks the same.
namespace desktop {

// Sizes and fills the window as the settings say.
void applyWindowSettings(eng::SdlRenderer& renderer, const DesktopSettings& settings);
// F11, or Alt with Enter.
bool isFullscreenToggle(const SDL_KeyboardEvent& key);
void toggleFullscreen(eng::SdlRenderer& renderer, DesktopSettings& settings);
// Keeps the size of a window the player resized (not a fullscreen one).
void rememberWindowSize(eng::SdlRenderer& renderer, DesktopSettings& settings);

}  // namespace desktop
