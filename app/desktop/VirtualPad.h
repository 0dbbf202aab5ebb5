#pragma once

#include <SDL.h>

namespace desktop {

// A gamepad made of SDL's virtual joystick, which input scripts press ("pad a"), so a scripted
// or headless run goes through the same game-controller events a plugged-in pad sends.
class VirtualPad {
  public:
    VirtualPad();
    ~VirtualPad();
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    // False (with one log line) when SDL could not make the device.
    bool ready() const { return joystick_ != nullptr; }
    void set(SDL_GameControllerButton button, bool down);

  private:
    int device_ = -1;
    SDL_Joystick* joystick_ = nullptr;
    bool startedSubsystem_ = false;
};

}  // namespace desktop
