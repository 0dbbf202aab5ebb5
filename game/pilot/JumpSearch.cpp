#include "pilot/JumpSearch.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <queue>
#include <tuple>

#include "config/GameCfg.h"
#include "play/FragmentTerrain.h"

namespace {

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

namespace {

// One search: the states reached so far as a tree of nodes, the ones still to expand (the
// furthest behind first), and the best arrivals on each ground.
class Search {
  public:
    Search(const RUN_TRACK& track, const RUN_STATE& start, const GAME_CFG& cfg,
           const JUMP_SEARCH& how)
        : track_(track),
          cfg_(cfg),
          groundStride_(static_cast<size_t>(std::max(1, how.groundStride))),
          airStride_(std::max(1, how.airStride)),
          maxFrames_(how.maxFrames),
          budget_(how.budget) {
        plan_.obstacle = "gap";
        plan_.obstacleX = start.hero.x;
        nodes_.push_back({start, 0, -1, -1});
        open_.push({start.hero.x, 0, 0, false});
    }

    JUMP_PLAN run() {
        if (track_.fragments.empty()) return plan_;
        while (!open_.empty()) {
            const auto [x, order, id, landing] = open_.top();
            open_.pop();
            (void)x;
            (void)order;
            if (landing && covered(nodes_[id].state)) continue;
            if (const auto end = runOn(id)) return *end;
            noteObstacle();
            if (const auto end = tryPresses(id)) return *end;
        }
        return plan_;
    }

  private:
    using Key = std::tuple<Support, uint64_t, bool, uint8_t>;
    // (x, order) of a node to expand and whether it is a landing.
    using Entry = std::tuple<float, long, long, bool>;

    Key key(const RUN_STATE& s) const {
        return Key{support(track_, s), s.fruitsTaken, s.hero.rushTimer != 0.f,
                   s.endApproachStarted};
    }

    // An earlier arrival on the same ground, no further behind the camera, covers this one.
    bool covered(const RUN_STATE& s) {
        const float x = s.hero.x, lag = cameraLag(s, cfg_);
        bool covered = false;
        for (auto [bx, blag] : best_[key(s)])
            covered |= (bx < x && blag <= lag) || (bx <= x && blag < lag);
        return covered;
    }

    // The plan through, ending with the press at `pressFrame` (-1 for none) after `node`.
    JUMP_PLAN finish(long node, long pressFrame) {
        plan_.through = true;
        if (pressFrame >= 0) plan_.pressFrames.push_back(pressFrame);
        for (long n = node; n >= 0; n = nodes_[n].parent)
            if (nodes_[n].pressFrame >= 0) plan_.pressFrames.push_back(nodes_[n].pressFrame);
        std::reverse(plan_.pressFrames.begin(), plan_.pressFrames.end());
        return plan_;
    }

    // Where a press could go in this frame of the run without pressing: each grounded frame,
    // the first frame of a rise (the second jump fires at the apex), every airStride-th frame
    // of a fall.
    void notePressPlace(const RUN_STATE& s, long frame, bool& riseTried, int& fallFrames) {
        const HERO_MOTION& h = s.hero;
        if (h.rushTimer != 0.f) return;
        if (h.roleState & ROLE_GROUNDED) {
            grounded_.push_back({s, frame});
            riseTried = false;
            fallFrames = 0;
        } else if (!h.doubleJumpPressed &&
                   (h.jumpPhase == JUMP_RISING || h.jumpPhase == JUMP_COASTING)) {
            if (!riseTried) airTries_.push_back({s, frame});
            riseTried = true;
        } else if (!h.doubleJumpPressed &&
                   (h.jumpPhase == JUMP_NONE || h.jumpPhase == JUMP_FALLING)) {
            if (fallFrames++ % airStride_ == 0) airTries_.push_back({s, frame});
        }
    }

    // Runs on from node `id` without pressing until the next landing, which becomes a node
    // unless a better arrival on its ground is known. The plan when the run gets through or
    // the budget is spent.
    std::optional<JUMP_PLAN> runOn(long id) {
        grounded_.clear();
        airTries_.clear();
        bool riseTried = false;
        int fallFrames = 0;
        RUN_STATE s = nodes_[id].state;
        long frame = nodes_[id].frame;
        for (;;) {
            if (--budget_ <= 0) return plan_;  // no way within the budget: the furthest stop
            notePressPlace(s, frame, riseTried, fallFrames);
            RUN_STATE next = s;
            const RunOutcome out = stepRun(next, track_, cfg_, false);
            ++frame;
            if (out == RUN_THROUGH) return finish(id, -1);
            if (out == RUN_LOST || frame - nodes_[id].frame > maxFrames_) return std::nullopt;
            if (!(s.hero.roleState & ROLE_GROUNDED) && (next.hero.roleState & ROLE_GROUNDED)) {
                addLanding(next, frame, id);
                return std::nullopt;
            }
            s = next;
        }
    }

    void addLanding(const RUN_STATE& s, long frame, long parent) {
        const Key k = key(s);
        const float x = s.hero.x, lag = cameraLag(s, cfg_);
        for (auto [bx, blag] : best_[k])
            if (bx <= x && blag <= lag) return;
        best_[k].push_back({x, lag});
        nodes_.push_back({s, frame, parent, -1});
        open_.push({x, order_++, long(nodes_.size() - 1), true});
    }

    // The furthest ground the hero has stood on so far, and what ends it.
    void noteObstacle() {
        if (grounded_.empty() || grounded_.back().state.hero.x <= stuckX_) return;
        const RUN_STATE& last = grounded_.back().state;
        stuckX_ = last.hero.x;
        const bool wall = last.hero.roleState & ROLE_BLOCKED;
        plan_.obstacle = wall ? "step" : "gap";
        plan_.obstacleX = wall ? wallX(track_, last) : ledgeX(track_, last);
    }

    // Presses in the last frames before each ledge, the first frames at each wall, then those
    // in the air.
    std::vector<const Frame*> pressTries() const {
        std::vector<const Frame*> tries;
        for (size_t a = 0; a < grounded_.size();) {
            size_t b = a + 1;
            const int blocked = grounded_[a].state.hero.roleState & ROLE_BLOCKED;
            while (b < grounded_.size() &&
                   grounded_[b].state.hero.x - grounded_[b - 1].state.hero.x <= 20.f &&
                   (grounded_[b].state.hero.roleState & ROLE_BLOCKED) == blocked)
                ++b;
            const bool atWall = grounded_[b - 1].state.hero.roleState & ROLE_BLOCKED;
            const size_t from = atWall ? a : (b - a > kWindow ? b - kWindow : a);
            const size_t to = atWall ? std::min(b, a + kWindow) : b;
            for (size_t i = to; i > from; i -= std::min(groundStride_, i - from))
                tries.push_back(&grounded_[i - 1]);
            a = b;
        }
        for (const Frame& f : airTries_) tries.push_back(&f);
        return tries;
    }

    // Each press becomes a node to expand; the plan when one gets through.
    std::optional<JUMP_PLAN> tryPresses(long id) {
        for (const Frame* t : pressTries()) {
            if (t->state.hero.rushTimer != 0.f) continue;
            RUN_STATE next = t->state;
            const RunOutcome out = stepRun(next, track_, cfg_, true);
            if (out == RUN_THROUGH) return finish(id, t->frame);
            if (out == RUN_LOST) continue;
            nodes_.push_back({next, t->frame + 1, id, t->frame});
            open_.push({next.hero.x, order_++, long(nodes_.size() - 1), false});
        }
        return std::nullopt;
    }

    const RUN_TRACK& track_;
    const GAME_CFG& cfg_;
    const size_t groundStride_;
    const int airStride_;
    const long maxFrames_;
    long budget_;
    JUMP_PLAN plan_;
    std::vector<Node> nodes_;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open_;
    long order_ = 1;
    std::map<Key, std::vector<std::pair<float, float>>> best_;  // arrivals: (x, camera lag)
    float stuckX_ = -1.f;
    std::vector<Frame> grounded_, airTries_;  // of the last run without pressing
};

}  // namespace

JUMP_PLAN searchJumps(const RUN_TRACK& track, const RUN_STATE& start, const GAME_CFG& cfg,
                      const JUMP_SEARCH& how) {
    return Search(track, start, cfg, how).run();
}
