#pragma once

#include <SDL.h>

#include "host/Settings.h"
#include "menus/WindowScaling.h"

namespace eng {
class SdlRenderer;
}

// How the desktop window is shown: its size, fullscreen and the scaling, kept in the
// desktop settings so the next start looks the same.
namespace desktop {

// Sizes and fills the window as the settings say.
void applyWindowSettings(eng::SdlRenderer& renderer, const host::Settings& settings);
// The picture fills the output keeping its shape, or (smooth off) takes whole multiples only.
void applyScaling(eng::SdlRenderer& renderer, const host::Settings& settings);
// F11, or Alt with Enter.
bool isFullscreenToggle(const SDL_KeyboardEvent& key);
void toggleFullscreen(eng::SdlRenderer& renderer, host::Settings& settings);
// Keeps the size of a window the player resized (not a fullscreen one).
void rememberWindowSize(eng::SdlRenderer& renderer, host::Settings& settings);

// The settings panel's scaling switch: applied at once, saved with the settings at exit.
class ScalingSwitch : public WindowScaling {
  public:
    ScalingSwitch(eng::SdlRenderer& renderer, host::Settings& settings)
        : renderer_(renderer), settings_(settings) {}
    bool wholeMultiples() const override { return !settings_.smooth; }
    void setWholeMultiples(bool on) override;

  private:
    eng::SdlRenderer& renderer_;
    host::Settings& settings_;
};

}  // namespace desktop
