/*
 * Moves the camera with the hero, steps a stage towards its end and tells when the hero is lost.
 * The caller owns the camera state, the positions and the `started` mark and passes them in again
 * each frame; nothing is kept here.
 */
#include "fight/RunRules.h"

#include <algorithm>

#include "config/GameCfg.h"
#include "play/HeroStep.h"

namespace RunRules {

bool followHero(CameraState& cameraState, float& cameraX, float dx, float& heroX, int roleState,
                const GAME_CFG& cfg) {
    if (cameraState == CAMERA_WAITING) {
        if (heroX < cfg.role_offset_x) return false;
        cameraState = CAMERA_FOLLOWING;
        return true;
    }
    if (cameraState == CAMERA_FOLLOWING) {
        cameraX += dx;
        // With an offset of 200 and the camera at 1000, a hero at 1150 moves to 1152, and one at
        // 1199 stops at 1200.
        if (heroX - cameraX <= cfg.role_offset_x && !(roleState & ROLE_BLOCKED))
            heroX = std::min(heroX + 2.f, cameraX + cfg.role_offset_x);
    }
    return false;
}

EndStep endApproach(uint8_t& started, float heroX, float stageLength, const GAME_CFG& cfg) {
    if (stageLength - heroX > cfg.win_size.width - 100.f) return END_NOT_YET;
    if (!started) {
        started = 1;
        return END_NOT_YET;
    }
    return stageLength - heroX <= 300.f ? END_WIN : END_SLOW_DOWN;
}

bool heroLost(float heroX, float heroY, float cameraX, const GAME_CFG& cfg) {
    return heroY < -cfg.role_dead_y || cameraX - heroX > cfg.role_dead_x;
}

}  // namespace RunRules
