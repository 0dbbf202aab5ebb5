#pragma once

#include "config/GameCfg.h"
#include "fight/FightCommand.h"
#include "play/GameLayer.h"
#include "tmx/TMXObjectGroup.h"
#include "tmx/TMXTiledMap.h"

// Highest block top of the loaded fragments over [left, right] that lies at or below
// `maxTop`; -10000 when there is none (a gap).
inline float groundUnder(const GameLayer& layer, float left, float right, float maxTop) {
    float best = -10000.f;
    for (eng::TMXTiledMap* map : {layer.getCurMap(), layer.getNextMap()}) {
        eng::TMXObjectGroup* blocks = map ? map->getObjectGroup("block") : nullptr;
        if (!blocks) continue;
        for (const eng::ValueMap& o : blocks->getObjects()) {
            const float x = map->getPositionX() + eng::valueAt(o, "x").asFloat();
            const float w = eng::valueAt(o, "width").asFloat();
            const float top = eng::valueAt(o, "y").asFloat() + eng::valueAt(o, "height").asFloat();
            if (x <= right && x + w >= left && top <= maxTop && top > best) best = top;
        }
    }
    return best;
}

// A scenario player who looks a little ahead: jumps at a gap or a step, and jumps again in the air
// when there is no ground below.
class LookAheadPlayer {
  public:
    FIGHT_CMD commandFor(const GameLayer& layer) {
        const float x = layer.getRoleX(), feet = layer.getRoleY() - cfg->role_height;
        const int state = layer.getRoleState();
        if (cooldown > 0) {
            --cooldown;
            return CMD_NONE;
        }
        if (state & ROLE_GROUNDED) {
            const float ahead = groundUnder(layer, x + 30.f, x + 70.f, feet + 5.f);
            if ((state & ROLE_BLOCKED) || ahead < feet - 5.f) {
                cooldown = 8;
                return CMD_JUMP;
            }
        } else if (layer.getJumpPhase() != JUMP_NONE && layer.getYSpeed() < 0.f &&
                   groundUnder(layer, x - 10.f, x + 90.f, feet) < -1000.f) {
            cooldown = 30;
            return CMD_JUMP;
        }
        return CMD_NONE;
    }

  private:
    int cooldown = 0;
};
