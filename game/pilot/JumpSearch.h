#pragma once

#include <string>
#include <vector>

#include "pilot/RunModel.h"

// A search over when to press jump that gets the hero from a state to the track's goal (or
// the end of the stage), by the game's own rules (RunModel). From each landing it runs on
// without pressing until the next landing, and tries a press every third frame in the last
// grounded second before each ledge or wall, one press while rising (the second jump fires at
// the apex) and presses throughout each fall; it explores the furthest-behind state first and
// drops arrivals on the same ground that are no earlier and no nearer the camera.
struct JUMP_PLAN {
    bool through = false;
    std::vector<long> pressFrames;  // frames after the start at which to press jump
    // When not through: what stops the hero ("gap" or "step") and the x where it begins.
    std::string obstacle;
    float obstacleX = 0.f;
};

JUMP_PLAN searchJumps(const RUN_TRACK& track, const RUN_STATE& start, const GAME_CFG& cfg,
                      long maxFrames = 20000);
