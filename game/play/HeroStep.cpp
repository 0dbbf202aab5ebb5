#include "play/HeroStep.h"

#include <cmath>

#include "config/GameCfg.h"
#include "play/FragmentTerrain.h"

namespace {

constexpr float kNoBlock = -10000.f;

// The shapes of a set near the hero this frame, gathered once for the frame's tests, which
// visit them in no particular order; past kMax of them the tests ask the terrain again.
class NearShapes {
  public:
    NearShapes(const TERRAIN_VIEW& view, FragmentTerrain::Set set, float left, float right)
        : view_(view), set_(set), left_(left), right_(right) {
        view.terrain->forEachNear(set, left, right, [this](uint32_t i) {
            if (count_ < kMax) index_[count_] = i;
            ++count_;
        });
    }

    template <class F>
    void forEach(F&& f) const {
        if (count_ > kMax) return view_.terrain->forEachNear(set_, left_, right_, f);
        for (uint32_t k = 0; k < count_; ++k) f(index_[k]);
    }

  private:
    static constexpr uint32_t kMax = 16;
    const TERRAIN_VIEW& view_;
    const FragmentTerrain::Set set_;
    const float left_, right_;
    uint32_t count_ = 0;
    uint32_t index_[kMax];
};

// The shape of `set` the hero's feet cross or its head reaches this frame: the first one of
// the file that matches decides. Returns 2 landed, 1 head bump, 0 none.
int btCollison(HERO_MOTION& m, const TERRAIN_VIEW& view, FragmentTerrain::Set set,
               const NearShapes& near) {
    const auto& rects = view.terrain->rects(set);
    const float B = m.bottom(), T = m.top(), N = m.nextPosition.y;
    const float NB = N - m.scale * m.height, mx = view.x;
    const float L = m.left(), R = m.right();
    uint32_t found = UINT32_MAX;
    int kind = 0;
    near.forEach([&](uint32_t i) {
        if (i >= found) return;
        const TERRAIN_RECT& r = rects[i];
        const float X = mx + r.x, Y = r.y, Y2 = r.y + r.height;
        if (R < X || L > X + r.width) return;
        if (B >= Y2 && NB <= Y2 && T > Y2) {  // the feet cross the top within this frame
            found = i;
            kind = 2;
        } else if (T <= Y && N >= Y && B < Y) {  // the head reaches the bottom from below
            found = i;
            kind = 1;
        }
    });
    if (kind == 2) m.nextPosition.y = rects[found].y + rects[found].height + m.scale * m.height;
    if (kind == 1) m.nextPosition.y = rects[found].y;
    if (kind != 0) m.ySpeed = 0.f;
    return kind;
}

// Whether a block's left side stops the hero now or after this frame's vertical move.
bool sideCollison(HERO_MOTION& m, const TERRAIN_VIEW& view, const NearShapes& blocks) {
    const auto& rects = view.terrain->rects(FragmentTerrain::BLOCKS);
    const float B = m.bottom(), T = m.top(), N = m.nextPosition.y;
    const float NB = N - m.scale * m.height, mx = view.x;
    const float L = m.left(), R = m.right();
    bool blocked = false;
    blocks.forEach([&](uint32_t i) {
        const TERRAIN_RECT& r = rects[i];
        const float X = mx + r.x, Y = r.y, Y2 = r.y + r.height;
        const bool overlaps = (B < Y2 && T > Y) || (NB < Y2 && N > Y);
        if (overlaps && R >= X && L < X) blocked = true;
    });
    if (blocked) m.nextPosition.x = m.x + m.xSpeed;
    return blocked;
}

}  // namespace

namespace HeroStep {

void keyUP(HERO_MOTION& m) {
    if (m.rushTimer != 0.f) return;
    keyUP_Tutorial(m, true);
}

void keyUP_Tutorial(HERO_MOTION& m, bool secondJumpTaught) {
    m.jumpPressed = true;
    if ((m.roleState & ROLE_AIRBORNE) && secondJumpTaught) {
        m.doubleJumpPressed = true;
        if (m.jumpPhase == JUMP_NONE) m.jumpPhase = JUMP_FALLING;
    }
}

HERO_MOTION startMotion(const GAME_CFG& cfg, float figureHeight) {
    HERO_MOTION m;
    const eng::Vec2 at = startPosition(figureHeight);
    m.x = at.x;
    m.y = at.y;
    m.nextPosition = {0.f, 0.6f * cfg.win_size.height};
    m.speed = cfg.speed;
    m.rushDuration = cfg.rush_time;
    m.width = cfg.role_width;
    m.height = cfg.role_height;
    return m;
}

RushTick tickRush(HERO_MOTION& m, float dt, const GAME_CFG& cfg) {
    if (m.rushTimer == 0.f) return RUSH_OFF;
    RushTick tick = RUSH_ON;
    m.rushTimer += dt;
    if (m.rushTimer >= m.rushDuration) {
        m.rushTimer = 0.f;
        m.rushDuration = cfg.rush_time;
        tick = RUSH_OVER;
    }
    // step makes no side test during a rush, so a block flag left from before would hold the hero
    // still.
    m.roleState &= ~ROLE_BLOCKED;
    return tick;
}

}  // namespace HeroStep

namespace {

// Above every shape of the fragment, before and after this frame's move, the hero meets none
// (a NaN anywhere fails the test and takes the full one): most frames of a jump.
bool aboveEveryShape(const HERO_MOTION& m, const TERRAIN_VIEW& terrain) {
    return !terrain.terrain ||
           (m.bottom() >= terrain.terrain->highestY() &&
            m.nextPosition.y - m.scale * m.height > terrain.terrain->highestY());
}

// The terrain test of a hero that may meet a shape.
int collide(HERO_MOTION& m, const TERRAIN_VIEW& terrain) {
    // The frame's tests all look at the shapes under the hero's width, which they leave.
    const float left = m.left() - terrain.x, right = m.right() - terrain.x;
    const NearShapes blocks(terrain, FragmentTerrain::BLOCKS, left, right);
    int r = btCollison(m, terrain, FragmentTerrain::BLOCKS, blocks);
    if (r == 1) {
        if (m.jumpPhase == JUMP_RISING) m.jumpPhase = JUMP_FALLING;
        if (m.jumpPhase == JUMP2_RISING) m.jumpPhase = JUMP2_FALLING;
    } else if (r == 0 && m.x <= m.floorFillLimit) {
        const NearShapes floors(terrain, FragmentTerrain::FLOORS, left, right);
        r = btCollison(m, terrain, FragmentTerrain::FLOORS, floors);
    }
    const bool grounded = r == 2;
    const bool blocked = sideCollison(m, terrain, blocks);
    m.roleState = (grounded ? ROLE_GROUNDED : ROLE_AIRBORNE) | (blocked ? ROLE_BLOCKED : 0);
    return r;
}

}  // namespace

namespace HeroStep {

int checkCollision(HERO_MOTION& m, const TERRAIN_VIEW& terrain) {
    if (!aboveEveryShape(m, terrain)) return collide(m, terrain);
    m.roleState = ROLE_AIRBORNE;
    return 0;
}

unsigned step(HERO_MOTION& m, const TERRAIN_VIEW& terrain, const GAME_CFG& cfg) {
    unsigned events = 0;
    if (m.rushTimer != 0.f) {
        // The float path: a gentle wave around rush_y, terrain ignored.
        const double y = std::sin(m.x * 3.14 / 180.0) * cfg.rush_y_coff + cfg.rush_y;
        m.nextPosition = {m.x, static_cast<float>(y)};
        m.y = m.nextPosition.y;
        m.xSpeed *= cfg.rush_speed_coff;
    } else {
        if (m.roleState & ROLE_GROUNDED) {
            m.ySpeed -= cfg.gravity;
            m.jumpPhase = JUMP_NONE;
            m.doubleJumpPressed = false;
        } else if (m.roleState & ROLE_AIRBORNE) {
            if (m.ySpeed >= 0.f && m.ySpeed <= cfg.gravity) {  // the apex
                const JUMP_PHASE before = m.jumpPhase;
                if (m.jumpPhase == JUMP_COASTING) m.jumpPhase = JUMP_FALLING;
                if (m.jumpPhase == JUMP2_COASTING) m.jumpPhase = JUMP2_FALLING;
                if (m.jumpPhase != before) events |= HERO_APEX;
            }
            if (m.jumpPhase == JUMP_FALLING || m.jumpPhase == JUMP2_FALLING) {
                m.ySpeed -= cfg.float_gravity;
                m.xSpeed *= cfg.air_friction;
            } else {
                m.ySpeed -= cfg.gravity;
            }
        }
        if (m.jumpPressed && m.jumpPhase == JUMP_NONE) {
            m.jumpPhase = JUMP_RISING;
            m.roleState |= ROLE_AIRBORNE;
            events |= HERO_JUMPED;
        }
        if (m.jumpPhase == JUMP_RISING) {
            m.ySpeed += cfg.jump_to_max * cfg.jump_add_per;
            if (m.ySpeed >= cfg.jump_to_max) m.jumpPhase = JUMP_COASTING;
        }
        // A second-jump request made while rising waits here until the apex starts the fall.
        if (m.doubleJumpPressed && m.jumpPhase == JUMP_FALLING) {
            m.jumpPhase = JUMP2_RISING;
            m.ySpeed = 0.f;
            events |= HERO_DOUBLE_JUMPED;
        }
        if (m.jumpPhase == JUMP2_RISING) {
            m.ySpeed += cfg.jump2_to_max * cfg.jump_add_per;
            if (m.ySpeed >= cfg.jump2_to_max) m.jumpPhase = JUMP2_COASTING;
        }
        if (m.ySpeed < -cfg.fall_speed_limit) m.ySpeed = -cfg.fall_speed_limit;

        m.nextPosition = {m.x, m.y + m.ySpeed};
        if (!(m.roleState & ROLE_DEAD)) {
            const bool wasAirborne = m.roleState & ROLE_AIRBORNE;
            // checkCollision, its quick test here in the step.
            if (aboveEveryShape(m, terrain))
                m.roleState = ROLE_AIRBORNE;
            else if (collide(m, terrain) == 2 && wasAirborne)
                events |= HERO_LANDED;
        }
        m.y = m.nextPosition.y;
    }
    if (m.xSpeed > 0.f && !(m.roleState & ROLE_BLOCKED)) {
        m.x += m.xSpeed;
        events |= HERO_ADVANCED;
    }
    m.jumpPressed = false;
    return events;
}

float getBlockTop(const HERO_MOTION& m, const TERRAIN_VIEW& view, float left, float right,
                  float inset) {
    float best = kNoBlock;
    if (!view.terrain) return best;
    const auto& rects = view.terrain->rects(FragmentTerrain::BLOCKS);
    const float mx = view.x, feet = m.bottom();
    // The search is widened by the size of the inset so that a negative one, which enlarges the
    // span, still finds its blocks.
    view.terrain->forEachNear(
        FragmentTerrain::BLOCKS, left - mx - std::abs(inset), right - mx + std::abs(inset),
        [&](uint32_t i) {
            const TERRAIN_RECT& r = rects[i];
            const float X = mx + r.x, Y2 = r.y + r.height;
            if (right >= X + inset && left + inset <= X + r.width && Y2 > best && Y2 <= feet)
                best = Y2;
        });
    return best;
}

}  // namespace HeroStep
