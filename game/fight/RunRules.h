#pragma once

#include <algorithm>
#include <cstdint>

#include "config/GameCfg.h"
#include "play/HeroStep.h"

// The fight controller's rules for the camera, the end of a stage and the hero's fall, as
// plain functions over plain numbers: the controller's frame runs them, and so do the stage
// validator and the autoplay pilot when they look ahead (inline: the pilot's searches run
// them for every frame they try).
namespace RunRules {

// Camera states: waiting for the hero, following, stopped at the stage end.
enum CameraState : int32_t { CAMERA_WAITING = 1, CAMERA_FOLLOWING = 2, CAMERA_STOPPED = 3 };

// Moves the camera after a hero step that advanced by dx with the hero now at heroX. While
// following, a hero held back behind its screen offset is pulled forward by up to 2 per
// frame unless a block stops it: heroX is updated then. Returns true on the frame the camera
// starts following.
inline bool followHero(CameraState& cameraState, float& cameraX, float dx, float& heroX,
                       int roleState, const GAME_CFG& cfg) {
    if (cameraState == CAMERA_WAITING) {
        if (heroX < cfg.role_offset_x) return false;
        cameraState = CAMERA_FOLLOWING;
        return true;
    }
    if (cameraState == CAMERA_FOLLOWING) {
        cameraX += dx;
        if (heroX - cameraX <= cfg.role_offset_x && !(roleState & ROLE_BLOCKED))
            heroX = std::min(heroX + 2.f, cameraX + cfg.role_offset_x);
    }
    return false;
}

enum EndStep : int { END_NOT_YET = 0, END_SLOW_DOWN = 1, END_WIN = 2 };
// The end of a stage without a boss: the first frame within a screen of the end only marks
// `started`; later ones slow the hero down and stop the camera, and within 300 the run is won.
inline EndStep endApproach(uint8_t& started, float heroX, float stageLength, const GAME_CFG& cfg) {
    if (stageLength - heroX > cfg.win_size.width - 100.f) return END_NOT_YET;
    if (!started) {
        started = 1;
        return END_NOT_YET;
    }
    return stageLength - heroX <= 300.f ? END_WIN : END_SLOW_DOWN;
}

// The hero fell into the water or was left behind the left edge of the view.
inline bool heroLost(float heroX, float heroY, float cameraX, const GAME_CFG& cfg) {
    return heroY < -cfg.role_dead_y || cameraX - heroX > cfg.role_dead_x;
}

}  // namespace RunRules
