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

void Autoplay::beforeFrame(const std::function<void(eng::KeyCode)>& pressKey,
                           const std::function<void(eng::KeyCode)>& gave) {
    GameCtrl* ctrl = GameCtrl::getInstance();
    if (!ctrl->getParent()) return;  // no fight on screen
    PILOT_ACTION action = pilot_.decide(*ctrl);
    if (action.screenKey != eng::KeyCode::None) {
        pressKey(action.screenKey);
        if (ctrl->frozen) return;
        action = pilot_.decide(*ctrl);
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
