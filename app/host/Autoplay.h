#pragma once

#include <cstdint>
#include <functional>

#include "core/EventListener.h"
#include "pilot/Pilot.h"

// The pilot playing the fight (the desktop's --autoplay, the phone tests). Before each frame
// it asks the pilot what to do and gives the fight command through GameCtrl::onCmd, as the
// HUD does, or presses a modal screen's key.
namespace host {

class Autoplay {
  public:
    Autoplay() = default;  // the all-seeing pilot
    // The fair pilot, its timing errors drawn from `seed`.
    explicit Autoplay(uint32_t seed);
    // Before a frame: presses a modal screen's key through `pressKey`, or gives the pilot's
    // fight commands and tells `gave` the HUD key of each (so a recording of the run replays
    // it without the pilot). A screen closed by its key lets the fight run in the same
    // frame, so the pilot then decides for the fight too.
    void beforeFrame(const std::function<void(eng::KeyCode)>& pressKey,
                     const std::function<void(eng::KeyCode)>& gave);
    // The stage has been won or lost.
    bool finished() const;

  private:
    Pilot pilot_;
};

}  // namespace host
