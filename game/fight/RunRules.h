#pragma once

#include <cstdint>

struct GAME_CFG;

// The fight controller's rules for the camera, the end of a stage and the hero's fall, as
// plain functions over plain numbers: the controller's frame runs them, and so do the stage
// validator and the autoplay pilot when they look ahead.
namespace RunRules {

// Camera states: waiting for the hero, following, stopped at the stage end.
enum CameraState : int32_t { CAMERA_WAITING = 1, CAMERA_FOLLOWING = 2, CAMERA_STOPPED = 3 };

// Moves the camera after a hero step that advanced by dx with the hero now at heroX. While
// following, a hero held back behind its screen offset is pulled forward by up to 2 per
// frame unless a block stops it: heroX is updated then. Returns true on the frame the camera
// starts following.
bool followHero(CameraState& cameraState, float& cameraX, float dx, float& heroX, int roleState,
                const GAME_CFG& cfg);

enum EndStep : int { END_NOT_YET = 0, END_SLOW_DOWN = 1, END_WIN = 2 };
// The end of a stage without a boss: the first frame within a screen of the end only marks
// `started`; later ones slow the hero down and stop the camera, and within 300 the run is won.
EndStep endApproach(uint8_t& started, float heroX, float stageLength, const GAME_CFG& cfg);

// The hero fell into the water or was left behind the left edge of the view.
bool heroLost(float heroX, float heroY, float cameraX, const GAME_CFG& cfg);

}  // namespace RunRules
