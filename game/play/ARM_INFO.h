#pragma once

#include <cstdint>

namespace eng {
class Armature;
class ProgressTimer;
class Sprite;
}  // namespace eng

struct MONSTER_CFG;

// The runtime record of one enemy, trap or shot on the track: which table row it follows, its
// hit points and the nodes that show it. Owned by GameLayer's enemy map; the node pointers are
// children of the game layer and valid while attached.
struct ARM_INFO {
    uint16_t monsterId = 0;               // row id in the monster table
    uint16_t look = 0;                    // look of the row (1-4 monsters, 1001/1002 bosses)
    const MONSTER_CFG* row = nullptr;     // null for an id without a row
    uint32_t hp = 0;                      // current hit points
    bool active = false;                  // woken up by the hero coming near
    float hitTimer = 0.f;                 // seconds since the last hit; 0 when idle
    eng::Sprite* shadow = nullptr;        // shadow under the enemy, or none
    eng::Sprite* bloodBg = nullptr;       // blood bar background, or none
    eng::ProgressTimer* blood = nullptr;  // blood bar, or none
};
