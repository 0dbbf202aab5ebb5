#pragma once

#include <vector>

#include "desktop/InputScript.h"
#include "pilot/Pilot.h"

// --autoplay: the pilot plays the fight. Before each frame it asks the pilot what to do and
// gives the fight command through GameCtrl::onCmd, as the HUD does, or taps a modal screen.
// Every action is also an input event, so a --record of an autoplayed run replays it
// without the pilot.
namespace desktop {

class Autoplay {
  public:
    // Before frame `frame`: gives the pilot's commands and returns what it did as input
    // events, to record; `dispatch` holds a key for a modal screen that the host must still
    // deliver (or None).
    std::vector<InputEvent> beforeFrame(long frame, InputEvent& dispatch);
    // The stage has been won or lost.
    bool finished() const;

  private:
    Pilot pilot_;
};

}  // namespace desktop
