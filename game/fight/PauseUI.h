#pragma once

#include <memory>

#include "core/Layer.h"
#include "fight/PauseMode.h"

class GameLayer;

// The modal screen pushed over a frozen fight by GameCtrl::pause. This first form names its
// mode; a tap (or the P, space or enter key) pops back to the fight and lets it run again (the
// revival screen grants a revival, the skill cut-in fires the skill), except after a win or a
// loss, where a tap starts the same stage again.
class PauseUI : public eng::Layer {
  public:
    // `gameLayer` is the fight's play field (may be null); it stays owned by the fight scene.
    static std::shared_ptr<PauseUI> create(int mode, GameLayer* gameLayer);
    PauseUI(int mode, GameLayer* gameLayer);

    int getMode() const { return mode; }
    // What a tap does: pop back and unfreeze, or restart the stage after a win or a loss.
    void onTap();

  private:
    void init();

    int mode;
    GameLayer* gameLayer;
    bool tapped = false;  // one tap acts; later taps in the same frame do nothing
};
