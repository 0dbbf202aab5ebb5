/*
 * Carries the window settings to the SDL window and back. applyWindowSettings pushes them out,
 * while toggleFullscreen and rememberWindowSize update the settings object from what the player
 * does. The renderer is told through windowResized after a change made here to size or fullscreen.
 * Without a window, these three do nothing.
 */
#include "desktop/WindowMode.h"

#include "render/SdlRenderer.h"

namespace desktop {

void applyWindowSettings(eng::SdlRenderer& renderer, const host::Settings& settings) {
    SDL_Window* window = renderer.getWindow();
    if (!window) return;
    // Size and position come before fullscreen, so they belong to the window that leaving
    // fullscreen returns to.
    SDL_SetWindowSize(window, settings.windowWidth, settings.windowHeight);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    SDL_SetWindowFullscreen(window, settings.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    applyScaling(renderer, settings);
    renderer.windowResized();
}

void applyScaling(eng::SdlRenderer& renderer, const host::Settings& settings) {
    renderer.setIntegerScaling(!settings.smooth);
}

void ScalingSwitch::setWholeMultiples(bool on) {
    settings_.smooth = !on;
    applyScaling(renderer_, settings_);
}

bool isFullscreenToggle(const SDL_KeyboardEvent& key) {
    // A held key sends repeats, which would flip the mode back and forth.
    if (key.repeat) return false;
    const SDL_Keycode sym = key.keysym.sym;
    return sym == SDLK_F11 ||
           ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT));
}

void toggleFullscreen(eng::SdlRenderer& renderer, host::Settings& settings) {
    SDL_Window* window = renderer.getWindow();
    if (!window) return;
    settings.fullscreen = !settings.fullscreen;
    SDL_SetWindowFullscreen(window, settings.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    renderer.windowResized();
}

void rememberWindowSize(eng::SdlRenderer& renderer, host::Settings& settings) {
    SDL_Window* window = renderer.getWindow();
    // The desktop fullscreen flag includes the plain fullscreen bit, so this test catches both
    // kinds.
    if (!window || (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP)) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    // A size outside the limits leaves the remembered one alone.
    if (host::isWindowSize(w, h)) {
        settings.windowWidth = w;
        settings.windowHeight = h;
    }
}

}  // namespace desktop
