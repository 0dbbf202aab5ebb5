#pragma once

// The commands the HUD, the keys and the pilot send to GameCtrl::onCmd. The values are what
// the controller and the tutorial have always been given; 2 was never used.
enum FIGHT_CMD : int {
    CMD_NONE = -1,
    CMD_JUMP = 0,
    CMD_ATTACK = 1,
    CMD_PAUSE = 3,
    CMD_SKILL = 4,
};
