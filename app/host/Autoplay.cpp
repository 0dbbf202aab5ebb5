#include "host/Autoplay.h"

#include "fight/GameCtrl.h"
#include "fight/HudControls.h"

namespace host {

namespace {

// The key of the HUD button that sends `command`.
eng::KeyCode keyFor(FIGHT_CMD command) {
    for (const HUD_CONTROL& c : hudControls())
        if (c.command == command) return c.keys[0];
    return eng::KeyCode::None;
}

}  // namespace

Autoplay::Autoplay(uint32_t seed) : pilot_(PLAYER_LIMITS{}, seed) {}

void Autoplay::beforeFrame(const std::function<void(eng::KeyCode)>& pressKey,
                           const std::function<void(eng::KeyCode)>& gave) {
    GameCtrl* ctrl = GameCtrl::getInstance();
    if (!ctrl->getParent()) return;  // no fight on screen
    PILOT_ACTION action = pilot_.decide(*ctrl);
    if (action.screenKey != eng::KeyCode::None) {
        pressKey(action.screenKey);
        if (ctrl->frozen) return;
        // The fair pilot decided this frame's commands with the key; the other one acts on
        // the fight the closed screen leaves running.
        if (!pilot_.fair()) action = pilot_.decide(*ctrl);
    }
    for (FIGHT_CMD command : action.commands) {
        if (command == CMD_NONE) continue;
        ctrl->onCmd(command);
        gave(keyFor(command));
    }
}

bool Autoplay::finished() const {
    const GameCtrl* ctrl = GameCtrl::getInstance();
    return ctrl->getParent() && pilot_.finished(*ctrl);
}

}  // namespace host
