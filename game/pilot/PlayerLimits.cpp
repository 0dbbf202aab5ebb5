#include "pilot/PlayerLimits.h"

#include <algorithm>

#include "config/GameCfg.h"

namespace {

// Room kept between the hero's front and the edge of the view: half its width and a step.
constexpr float kSightMargin = 40.f;

}  // namespace

eng::Rect screenView(float cameraX, float cameraY, const GAME_CFG& cfg) {
    return {cameraX, cameraY, cfg.win_size.width, cfg.win_size.height};
}

bool onScreen(const eng::Rect& view, const eng::Rect& body) {
    return body.getMaxX() >= view.getMinX() && body.getMinX() <= view.getMaxX() &&
           body.getMaxY() >= view.getMinY() && body.getMinY() <= view.getMaxY();
}

float sightLimit(const eng::Rect& view, const GAME_CFG& cfg) {
    return view.getMaxX() - std::max(kSightMargin, 0.5f * cfg.role_width + cfg.speed);
}

PressTiming::PressTiming(const PLAYER_LIMITS& limits, uint32_t seed)
    : limits_(limits), state_(seed * 0x9E3779B97F4A7C15ull + 1) {}

long PressTiming::land(long intended) {
    // splitmix64: our own stream, so the game's random draws stay as they would be without us
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    const uint64_t span = 2 * static_cast<uint64_t>(limits_.timingError) + 1;
    return intended + static_cast<long>(z % span) - limits_.timingError;
}
