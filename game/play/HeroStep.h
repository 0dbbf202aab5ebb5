#pragma once

#include <algorithm>
#include <cmath>

#include "core/Geometry.h"
#include "play/FragmentTerrain.h"

struct GAME_CFG;

// Hero state flags; several may be set at once.
enum : int {
    ROLE_GROUNDED = 1,  // stands on a block or a rush plank
    ROLE_AIRBORNE = 2,  // in the air
    ROLE_BLOCKED = 4,   // a block's side stops the forward motion
    ROLE_DEAD = 8,      // the hero step does nothing
};

// The phase of the hero's jump; the numbers are those the game has always used.
enum JUMP_PHASE : int {
    JUMP_NONE = 0,       // standing or running
    JUMP_RISING = 1,     // first jump accelerating upward
    JUMP_COASTING = 2,   // first jump coasting upward
    JUMP_FALLING = 3,    // after the first jump, or a jump command while falling without one
    JUMP2_RISING = 4,    // second jump accelerating upward
    JUMP2_COASTING = 5,  // second jump coasting upward
    JUMP2_FALLING = 6,   // after the second jump
};

// The fragment the hero collides with: its shapes, where it starts in the world and its right
// edge (its x plus its width less one pixel).
struct TERRAIN_VIEW {
    const FragmentTerrain* terrain = nullptr;
    float x = 0.f;
    float rightEdge = 0.f;
};

// Everything the hero's motion reads and writes from one frame to the next, as plain data:
// the play field copies it in and out around each step, and a look-ahead steps a copy.
// Position: the top centre of the body, y up; speeds in points per frame; times in seconds.
struct HERO_MOTION {
    float x = 0.f, y = 0.f;
    eng::Vec2 nextPosition;  // tentative position of this frame
    float speed = 0.f;       // base run speed
    float xSpeed = 0.f, ySpeed = 0.f;
    int roleState = ROLE_GROUNDED;
    JUMP_PHASE jumpPhase = JUMP_NONE;
    bool jumpPressed = false, doubleJumpPressed = false;
    float rushTimer = 0.f, rushDuration = 0.f;
    float scale = 1.f;                // height factor (golden)
    float width = 0.f, height = 0.f;  // body size for the terrain
    float floorFillLimit = 0.f;       // "floor" shapes are solid up to this x

    float left() const { return x - 0.5f * width; }
    float right() const { return x + 0.5f * width; }
    float top() const { return y; }
    float bottom() const { return y - scale * height; }
};

// What happened in a step, for the play field's pictures and sounds.
enum HERO_EVENT : unsigned {
    HERO_APEX = 1,           // a rising jump turned to falling
    HERO_JUMPED = 2,         // a first jump started
    HERO_DOUBLE_JUMPED = 4,  // a second jump started
    HERO_LANDED = 8,         // touched ground after being in the air
    HERO_ADVANCED = 16,      // moved forward
};

// The hero's motion rules: one implementation for the play field, the stage validator and the
// autoplay pilot's look-ahead.
namespace HeroStep {

// The jump command; ignored during a rush.
void keyUP(HERO_MOTION& m);
// The jump command of the lessons: no rush check, the second jump only once it is taught.
void keyUP_Tutorial(HERO_MOTION& m, bool secondJumpTaught);

enum RushTick : int { RUSH_OFF = 0, RUSH_ON = 1, RUSH_OVER = 2 };
// The rush's share of the timer pass: RUSH_OVER on the frame it runs out.
RushTick tickRush(HERO_MOTION& m, float dt, const GAME_CFG& cfg);

// The motion of one frame after the timer pass, with `xSpeed` already set to the run speed:
// the rush float or gravity and jumps with the terrain test, then the forward move.
// Returns HERO_EVENT bits.
unsigned step(HERO_MOTION& m, const TERRAIN_VIEW& terrain, const GAME_CFG& cfg);

// One whole frame of motion as the play field runs it, without the effects of other parts
// (golden scale, fruits, enemies): the run speed, the rush timer, then step. Inline: the
// pilot's searches run it for every frame they try.
inline unsigned frame(HERO_MOTION& m, const TERRAIN_VIEW& terrain, const GAME_CFG& cfg, float dt) {
    m.xSpeed = m.speed;
    if (m.rushTimer != 0.f) tickRush(m, dt, cfg);  // which does nothing without a rush
    return step(m, terrain, cfg);
}

// The terrain test: landing, head bump and side stop against `terrain`; rewrites roleState.
// Returns 2 landed, 1 head bump, 0 neither.
int checkCollision(HERO_MOTION& m, const TERRAIN_VIEW& terrain);

// Highest block top under the hero's feet within [left, right] shrunk by `inset` at both
// ends; -10000 when none.
float getBlockTop(const HERO_MOTION& m, const TERRAIN_VIEW& terrain, float left, float right,
                  float inset);

// The rush planks laid when a rush starts at heroX on `from`, reaching into `after` (the
// fragment to its right, or null) when the zone goes past `from`'s end: `limit` starts as the
// distance the rush covers plus a screen and is raised to the end of a floor that straddles
// it. Calls lay(x, end, top) for each floor stretch to cover, from x up to `end`, whose top is
// at `top`; returns the limit up to which "floor" shapes are solid.
template <class Lay>
float fillFloor(float heroX, float limit, const TERRAIN_VIEW& from, const TERRAIN_VIEW* after,
                Lay&& lay);

// Where a run drops the hero in: its top centre above the start by the height of its figure.
inline eng::Vec2 startPosition(float figureHeight) {
    return {60.f, figureHeight + 300.f};
}

// The hero's motion as a run starts, its figure `figureHeight` high.
HERO_MOTION startMotion(const GAME_CFG& cfg, float figureHeight);

// A fruit is taken when the hero's picture, less its front 50, meets the fruit's picture,
// the hero within 100 of the fruit's point along x (fruitNear: a fruit further off is not
// taken whatever its picture).
inline bool fruitNear(float heroX, float fruitX) {
    return std::abs(heroX - fruitX) <= 100.f;
}
inline bool fruitInReach(float heroX, eng::Rect heroBox, float fruitX, const eng::Rect& fruitBox) {
    heroBox.size.width -= 50.f;
    return fruitNear(heroX, fruitX) && fruitBox.intersectsRect(heroBox);
}

// The hero's body as enemies and shots meet it, from its position (fixed numbers).
inline eng::Rect bodyRect(float x, float y) {
    return {x - 40.f, y - 100.f, 80.f, 100.f};
}

// Whether the hero has run past the end of its fragment onto the next.
inline bool leavesFragment(float heroX, const TERRAIN_VIEW& terrain) {
    return heroX > terrain.rightEdge;
}

}  // namespace HeroStep

template <class Lay>
float HeroStep::fillFloor(float heroX, float limit, const TERRAIN_VIEW& from,
                          const TERRAIN_VIEW* after, Lay&& lay) {
    const TERRAIN_VIEW* m = &from;
    while (m && m->terrain && m->terrain->hasFloorGroup()) {
        for (const TERRAIN_RECT& r : m->terrain->rects(FragmentTerrain::FLOORS)) {
            const float X = m->x + r.x, E = X + r.width - 10.f;
            if (E < heroX || X >= limit) continue;
            if (E > limit) limit = E;
            lay(X, E, r.y + r.height);
        }
        if (limit <= m->rightEdge || m != &from || !after || after->x <= m->x) break;
        limit = std::min(limit, after->rightEdge);
        m = after;
    }
    return limit;
}
