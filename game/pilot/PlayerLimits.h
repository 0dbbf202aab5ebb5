#pragma once

#include <cstdint>

#include "core/Geometry.h"

struct GAME_CFG;

// What limits a person at the keys, for the fair pilot: they see only the screen, act a
// quarter of a second after they see something, and press a few frames early or late.
struct PLAYER_LIMITS {
    int reactionFrames = 15;
    int timingError = 3;  // frames either way
};

// The part of the world on the screen with the camera at (cameraX, cameraY).
eng::Rect screenView(float cameraX, float cameraY, const GAME_CFG& cfg);
// Something is seen when any of it is on the screen.
bool onScreen(const eng::Rect& view, const eng::Rect& body);
// How far right the look-ahead may take the hero without touching ground it cannot see: its
// body and the step after stay inside the view.
float sightLimit(const eng::Rect& view, const GAME_CFG& cfg);

// When presses land: each one off by a seeded error of up to `timingError` frames, the same
// errors in the same order for the same seed.
class PressTiming {
  public:
    PressTiming(const PLAYER_LIMITS& limits, uint32_t seed);
    // The frame a press meant for `intended` lands on.
    long land(long intended);
    const PLAYER_LIMITS& limits() const { return limits_; }

  private:
    PLAYER_LIMITS limits_;
    uint64_t state_;
};
