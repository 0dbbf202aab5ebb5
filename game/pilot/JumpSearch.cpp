#include "pilot/JumpSearch.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <queue>
#include <tuple>

#include "config/GameCfg.h"
#include "play/FragmentTerrain.h"

namespace {

constexpr int kStride = 3;      // frames between tried presses on the ground
constexpr size_t kWindow = 66;  // grounded frames before a ledge or wall where presses go
constexpr float kSlack = 8.f;   // a landing frame has already moved the hero on a little

struct Node {
    RUN_STATE state;
    long frame = 0;
    long parent = -1;      // node this one was reached from
    long pressFrame = -1;  // the press that made it, or -1 for a landing
};

struct Frame {
    RUN_STATE state;
    long frame;
};

// The shape the hero stands on, as (fragment, set, index); (-1, 0, 0) in the air.
using Support = std::tuple<long, int, long>;

Support support(const RUN_TRACK& track, const RUN_STATE& s) {
    const TERRAIN_VIEW& v = track.fragments[s.fragment];
    const HERO_MOTION& h = s.hero;
    for (int set = 0; set < 2; ++set) {
        const auto kind = static_cast<FragmentTerrain::Set>(set);
        const auto& rects = v.terrain->rects(kind);
        long found = -1;
        v.terrain->forEachNear(
            kind, h.left() - kSlack - v.x, h.right() + kSlack - v.x, [&](uint32_t i) {
                const TERRAIN_RECT& r = rects[i];
                const float X = v.x + r.x;
                if (h.right() + kSlack >= X && h.left() - kSlack <= X + r.width &&
                    std::abs(h.bottom() - (r.y + r.height)) < 1e-3f &&
                    (found < 0 || long(i) < found))
                    found = i;
            });
        if (found >= 0) return {long(s.fragment), set, found};
    }
    return {-1, 0, 0};
}

}  // namespace

float ledgeX(const RUN_TRACK& track, const RUN_STATE& s) {
    const auto [fragment, set, index] = support(track, s);
    if (fragment < 0) return s.hero.x;
    const TERRAIN_VIEW& v = track.fragments[fragment];
    const TERRAIN_RECT& r = v.terrain->rects(static_cast<FragmentTerrain::Set>(set))[index];
    return v.x + r.x + r.width;
}

namespace {

// The left side of the block that stops a blocked hero.
float wallX(const RUN_TRACK& track, const RUN_STATE& s) {
    const TERRAIN_VIEW& v = track.fragments[s.fragment];
    const HERO_MOTION& h = s.hero;
    const auto& rects = v.terrain->rects(FragmentTerrain::BLOCKS);
    float best = h.right();
    bool found = false;
    v.terrain->forEachNear(FragmentTerrain::BLOCKS, h.left() - v.x, h.right() - v.x,
                           [&](uint32_t i) {
                               const float X = v.x + rects[i].x;
                               if (h.left() < X && X <= h.right() && (!found || X < best)) {
                                   best = X;
                                   found = true;
                               }
                           });
    return best;
}

float cameraLag(const RUN_STATE& s, const GAME_CFG& cfg) {
    return s.cameraState == RunRules::CAMERA_FOLLOWING
               ? std::max(0.f, s.cameraX + cfg.role_offset_x - s.hero.x)
               : 0.f;
}

}  // namespace

JUMP_PLAN searchJumps(const RUN_TRACK& track, const RUN_STATE& start, const GAME_CFG& cfg,
                      const JUMP_SEARCH& how) {
    const long maxFrames = how.maxFrames;
    const size_t groundStride = static_cast<size_t>(std::max(1, how.groundStride));
    const int airStride = std::max(1, how.airStride);
    JUMP_PLAN plan;
    plan.obstacle = "gap";
    plan.obstacleX = start.hero.x;
    if (track.fragments.empty()) return plan;
    std::vector<Node> nodes{{start, 0, -1, -1}};
    // (x, order) of nodes to expand, the furthest behind first; landing flag alongside.
    using Entry = std::tuple<float, long, long, bool>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    open.push({start.hero.x, 0, 0, false});
    long order = 1;
    using Key = std::tuple<Support, uint64_t, bool, uint8_t>;
    std::map<Key, std::vector<std::pair<float, float>>> best;  // arrivals: (x, camera lag)
    float stuckX = -1.f;
    long budget = how.budget;

    auto key = [&](const RUN_STATE& s) {
        return Key{support(track, s), s.fruitsTaken, s.hero.rushTimer != 0.f, s.endApproachStarted};
    };
    auto finish = [&](long node, long pressFrame) {
        plan.through = true;
        if (pressFrame >= 0) plan.pressFrames.push_back(pressFrame);
        for (long n = node; n >= 0; n = nodes[n].parent)
            if (nodes[n].pressFrame >= 0) plan.pressFrames.push_back(nodes[n].pressFrame);
        std::reverse(plan.pressFrames.begin(), plan.pressFrames.end());
        return plan;
    };

    std::vector<Frame> grounded, airTries;
    while (!open.empty()) {
        const auto [x0, ord, id, landing] = open.top();
        open.pop();
        (void)x0;
        (void)ord;
        const RUN_STATE origin = nodes[id].state;
        if (landing) {
            const float x = origin.hero.x, lag = cameraLag(origin, cfg);
            bool covered = false;
            for (auto [bx, blag] : best[key(origin)])
                covered |= (bx < x && blag <= lag) || (bx <= x && blag < lag);
            if (covered) continue;  // an earlier arrival on the same ground covers this one
        }
        // Run on without pressing until the next landing, noting where a press could go.
        grounded.clear();
        airTries.clear();
        bool riseTried = false;
        int fallFrames = 0;
        RUN_STATE s = origin;
        long frame = nodes[id].frame;
        for (;;) {
            if (--budget <= 0) return plan;  // no way found within the budget: the furthest stop
            const HERO_MOTION& h = s.hero;
            if (h.rushTimer == 0.f) {
                if (h.roleState & ROLE_GROUNDED) {
                    grounded.push_back({s, frame});
                    riseTried = false;
                    fallFrames = 0;
                } else if (!h.doubleJumpPressed &&
                           (h.jumpPhase == JUMP_RISING || h.jumpPhase == JUMP_COASTING)) {
                    if (!riseTried) airTries.push_back({s, frame});
                    riseTried = true;
                } else if (!h.doubleJumpPressed &&
                           (h.jumpPhase == JUMP_NONE || h.jumpPhase == JUMP_FALLING)) {
                    if (fallFrames++ % airStride == 0) airTries.push_back({s, frame});
                }
            }
            RUN_STATE next = s;
            const RunOutcome out = stepRun(next, track, cfg, false);
            ++frame;
            if (out == RUN_THROUGH) return finish(id, -1);
            if (out == RUN_LOST || frame - nodes[id].frame > maxFrames) break;
            if (!(s.hero.roleState & ROLE_GROUNDED) && (next.hero.roleState & ROLE_GROUNDED)) {
                const Key k = key(next);
                const float x = next.hero.x, lag = cameraLag(next, cfg);
                bool dominated = false;
                for (auto [bx, blag] : best[k]) dominated |= bx <= x && blag <= lag;
                if (!dominated) {
                    best[k].push_back({x, lag});
                    nodes.push_back({next, frame, id, -1});
                    open.push({x, order++, long(nodes.size() - 1), true});
                }
                break;
            }
            s = next;
        }
        if (!grounded.empty() && grounded.back().state.hero.x > stuckX) {
            const RUN_STATE& last = grounded.back().state;
            stuckX = last.hero.x;
            const bool wall = last.hero.roleState & ROLE_BLOCKED;
            plan.obstacle = wall ? "step" : "gap";
            plan.obstacleX = wall ? wallX(track, last) : ledgeX(track, last);
        }
        // Presses in the last frames before each ledge, the first frames at each wall.
        std::vector<const Frame*> tries;
        for (size_t a = 0; a < grounded.size();) {
            size_t b = a + 1;
            const int blocked = grounded[a].state.hero.roleState & ROLE_BLOCKED;
            while (b < grounded.size() &&
                   grounded[b].state.hero.x - grounded[b - 1].state.hero.x <= 20.f &&
                   (grounded[b].state.hero.roleState & ROLE_BLOCKED) == blocked)
                ++b;
            const bool atWall = grounded[b - 1].state.hero.roleState & ROLE_BLOCKED;
            const size_t from = atWall ? a : (b - a > kWindow ? b - kWindow : a);
            const size_t to = atWall ? std::min(b, a + kWindow) : b;
            for (size_t i = to; i > from; i -= std::min(groundStride, i - from))
                tries.push_back(&grounded[i - 1]);
            a = b;
        }
        for (const Frame& f : airTries) tries.push_back(&f);
        for (const Frame* t : tries) {
            if (t->state.hero.rushTimer != 0.f) continue;
            RUN_STATE next = t->state;
            const RunOutcome out = stepRun(next, track, cfg, true);
            if (out == RUN_THROUGH) return finish(id, t->frame);
            if (out == RUN_LOST) continue;
            nodes.push_back({next, t->frame + 1, id, t->frame});
            open.push({next.hero.x, order++, long(nodes.size() - 1), false});
        }
    }
    return plan;
}
