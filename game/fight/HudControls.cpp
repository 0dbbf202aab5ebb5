/*
 * Keeps the fight HUD's buttons in one constant table and answers lookups by button and by key
 * from it. The table has static storage, so the returned span and references stay valid for the
 * whole run.
 */
#include "fight/HudControls.h"

namespace {

using eng::KeyCode;

// Attack and jump trade places when the player sets the left half of the screen to jump.
constexpr HUD_CONTROL kControls[] = {
    {HudButton::Skill,
     "skill.png",
     0.1f,
     0.15f,
     1.f,
     50.f,
     false,
     CMD_SKILL,
     {KeyCode('c'), KeyCode::None}},
    {HudButton::Pause,
     "BT_pause.png",
     0.9f,
     0.9f,
     0.66f,
     0.f,
     false,
     CMD_PAUSE,
     {KeyCode('p'), KeyCode::None}},
    {HudButton::Attack,
     "attack.png",
     0.1f,
     0.15f,
     1.f,
     0.f,
     true,
     CMD_ATTACK,
     {KeyCode('x'), KeyCode::None}},
    {HudButton::Jump,
     "jump.png",
     0.9f,
     0.15f,
     1.f,
     0.f,
     true,
     CMD_JUMP,
     {KeyCode::Space, KeyCode::Up}},
};

}  // namespace

std::span<const HUD_CONTROL> hudControls() {
    return kControls;
}

const HUD_CONTROL& hudControl(HudButton button) {
    for (const HUD_CONTROL& c : kControls)
        if (c.button == button) return c;
    // Reached only by a value with no row in the table; a reference must refer to something, so
    // the first row serves.
    return kControls[0];
}

FIGHT_CMD hudCommandForKey(KeyCode key) {
    // None also fills the unused key slots, so without this test it would match the first row and
    // return CMD_SKILL.
    if (key == KeyCode::None) return CMD_NONE;
    for (const HUD_CONTROL& c : kControls)
        for (KeyCode k : c.keys)
            if (k == key) return c.command;
    return CMD_NONE;
}
