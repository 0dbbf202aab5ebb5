/*
 * Asks the pilot for a decision once a frame while a fight is on screen, and turns it into a key
 * press or fight commands with matching input events.
 */
#include "desktop/Autoplay.h"

#include "fight/GameCtrl.h"
#include "fight/HudControls.h"

namespace desktop {

namespace {

// The desktop key of the HUD button that sends `command`.
eng::KeyCode keyFor(FIGHT_CMD command) {
    // The first key is enough for a replay; a command without a control gives None.
    for (const HUD_CONTROL& c : hudControls())
        if (c.command == command) return c.keys[0];
    return eng::KeyCode::None;
}

}  // namespace

std::vector<InputEvent> Autoplay::beforeFrame(
    long frame, const std::function<void(const InputEvent&)>& deliver) {
    std::vector<InputEvent> done;
    GameCtrl* ctrl = GameCtrl::getInstance();
    if (!ctrl->getParent()) return done;  // no fight on screen
    PILOT_ACTION action = pilot_.decide(*ctrl);
    if (action.screenKey != eng::KeyCode::None) {
        InputEvent key;
        key.frame = frame;
        key.type = InputEvent::Type::Key;
        key.key = action.screenKey;
        // Not added to `done`, since `deliver` records the key and it would be recorded twice.
        deliver(key);
        // The screen is still up, so the fight takes no commands this frame.
        if (ctrl->frozen) return done;
        // The first decision was made for the closed screen.
        action = pilot_.decide(*ctrl);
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
