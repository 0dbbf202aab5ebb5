/*
 * Attaches a virtual SDL joystick for the object's lifetime and turns set() calls into button
 * changes on it. The destructor undoes the constructor's steps in reverse, each only if it
 * succeeded.
 */
#include "desktop/VirtualPad.h"

#include <string>

#include "platform/Log.h"

namespace desktop {

VirtualPad::VirtualPad() {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            eng::logWarning("input", std::string("no game controllers: ") + SDL_GetError());
            return;
        }
        // Remembered so that the destructor does not quit a subsystem that was already running.
        startedSubsystem_ = true;
    }
    device_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                        SDL_CONTROLLER_BUTTON_MAX, 0);
    if (device_ >= 0) joystick_ = SDL_JoystickOpen(device_);
    if (!joystick_) eng::logWarning("input", std::string("no virtual gamepad: ") + SDL_GetError());
}

VirtualPad::~VirtualPad() {
    if (joystick_) SDL_JoystickClose(joystick_);
    if (device_ >= 0) SDL_JoystickDetachVirtual(device_);
    if (startedSubsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void VirtualPad::set(SDL_GameControllerButton button, bool down) {
    if (!joystick_) return;
    SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
    // SDL applies a virtual button's new state only at the next joystick update.
    SDL_JoystickUpdate();
}

}  // namespace desktop
