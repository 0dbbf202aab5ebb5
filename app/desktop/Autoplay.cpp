#include "desktop/Autoplay.h"

#include "fight/GameCtrl.h"
#include "fight/HudControls.h"

namespace desktop {

namespace {

// The desktop key of the HUD button that sends `command`.
eng::KeyCode keyFor(FIGHT_CMD command) {
    for (const HUD_CONTROL& c : hudControls())
        if (c.command == command) return c.keys[0];
    return eng::KeyCode::None;
}

}  // namespace

std::vector<InputEvent> Autoplay::beforeFrame(long frame, InputEvent& dispatch) {
    std::vector<InputEvent> done;
    dispatch.key = eng::KeyCode::None;
    GameCtrl* ctrl = GameCtrl::getInstance();
    if (!ctrl->getParent()) return done;  // no fight on screen
    const PILOT_ACTION action = pilot_.decide(*ctrl);
    if (action.screenKey != eng::KeyCode::None) {
        dispatch.frame = frame;
        dispatch.type = InputEvent::Type::Key;
        dispatch.key = action.screenKey;
        return done;
    }
    for (FIGHT_CMD command : action.commands) {
        if (command == CMD_NONE) continue;
        ctrl->onCmd(command);
        InputEvent ev;
        ev.frame = frame;
        ev.type = InputEvent::Type::Key;
        ev.key = keyFor(command);
        done.push_back(ev);
    }
    return done;
}

bool Autoplay::finished() const {
    const GameCtrl* ctrl = GameCtrl::getInstance();
    return ctrl->getParent() && pilot_.finished(*ctrl);
}

}  // namespace desktop
