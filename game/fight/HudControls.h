#pragma once

#include <array>
#include <span>

#include "core/EventListener.h"
#include "fight/FightCommand.h"

// The HUD's four buttons: picture, place, the desktop keys that press them and the command
// they send. PkStatusLayer builds the buttons from this table, tests taps against it (in
// table order, first hit wins) and maps desktop keys through it.
enum class HudButton { Skill, Pause, Attack, Jump };

struct HUD_CONTROL {
    HudButton button;
    const char* picture;  // frame of the fight sheet
    float x, y;           // centre, as fractions of the screen width and height
    float scale;          //
    float aboveAttack;    // > 0: raised by half the attack picture plus this many points
    bool halfScreen;      // a tap anywhere on the button's half of the screen presses it
    FIGHT_CMD command;    //
    std::array<eng::KeyCode, 2> keys;  // None for an unused slot
};

std::span<const HUD_CONTROL> hudControls();
const HUD_CONTROL& hudControl(HudButton button);
// The command a desktop key presses, CMD_NONE when no button has it (the back key is the
// controller's).
FIGHT_CMD hudCommandForKey(eng::KeyCode key);
