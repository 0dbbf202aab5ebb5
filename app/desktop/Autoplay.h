#pragma once

#include <functional>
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
    // Before frame `frame`: presses a modal screen's key through `deliver` (which records it)
    // or gives the pilot's fight commands, returned as input events for the host to record.
    // A screen closed by its key lets the fight run in the same frame, so the pilot then
    // decides for the fight too.
    std::vector<InputEvent> beforeFrame(long frame,
                                        const std::function<void(const InputEvent&)>& deliver);
    // The stage has been won or lost.
    bool finished() const;

  private:
    Pilot pilot_;
};

}  // namespace desktop
