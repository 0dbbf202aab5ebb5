#include "pilot/JumpSearch.h"

#include <algorithm>
#include <cmath>
#include <functional>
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

// Looks for a shape whose top is level with the hero's feet, one set after the other, and takes
// the lowest index, so the answer does not depend on the order in which forEachNear visits.
// Subtracting v.x turns world x into the fragment's own x.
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

// The right end of the shape the hero stands on (where a gap begins), or its x.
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
                               // Blocks that begin at or behind the hero's left side are passed
                               // over. For a hero from 100 to 140 and blocks starting at 0 and
                               // 135, the wall is at 135.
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

// What tells arrivals apart: the ground they are on, the rush fruits taken, whether the hero
// rushes and how far the end approach has gone.
struct Key {
    Support ground;
    uint64_t fruitsTaken = 0;
    bool rushing = false;
    uint8_t endApproach = 0;
    bool operator==(const Key&) const = default;
};

// The best arrivals of a search on each ground, (x, camera lag) pairs by key. The table is
// kept from one search to the next: a new search only moves to a new generation of slots.
class Arrivals {
  public:
    struct Arrival {
        float x, lag;
        int32_t next;  // the key's arrival before this one, or -1
    };

    void clear() {
        arrivals_.clear();
        used_ = 0;
        if (++generation_ == 0) {  // wrapped: no slot may look current
            for (Slot& s : slots_) s.generation = 0;
            generation_ = 1;
        }
    }

    // Calls f(arrival) for each arrival under `k` until f returns true; whether one did.
    template <class F>
    bool any(const Key& k, F&& f) const {
        if (slots_.empty()) return false;
        const Slot& s = slots_[find(k)];
        for (int32_t a = s.generation == generation_ ? s.head : -1; a >= 0; a = arrivals_[a].next)
            if (f(arrivals_[a])) return true;
        return false;
    }

    void reserve(size_t arrivals) {
        arrivals_.reserve(arrivals);
        while (2 * arrivals > slots_.size()) grow();
    }

    void add(const Key& k, float x, float lag) {
        if (2 * (used_ + 1) > slots_.size()) grow();
        Slot& s = slots_[find(k)];
        if (s.generation != generation_) {
            s = {k, generation_, -1};
            ++used_;
        }
        arrivals_.push_back({x, lag, s.head});
        s.head = static_cast<int32_t>(arrivals_.size() - 1);
    }

  private:
    struct Slot {
        Key key;
        uint32_t generation = 0;
        int32_t head = -1;
    };

    static size_t hash(const Key& k) {
        const auto [fragment, set, index] = k.ground;
        uint64_t h = static_cast<uint64_t>(fragment) * 0x9E3779B97F4A7C15ull;
        h ^= (static_cast<uint64_t>(index) << 2 | static_cast<uint64_t>(set)) +
             0xBF58476D1CE4E5B9ull + (h << 6) + (h >> 2);
        h ^= k.fruitsTaken * 0x94D049BB133111EBull + (h << 6) + (h >> 2);
        h ^= (static_cast<uint64_t>(k.endApproach) << 1 | k.rushing) + (h << 6) + (h >> 2);
        return static_cast<size_t>(h ^ (h >> 31));
    }

    // The slot holding `k`, or the empty one where it would go.
    size_t find(const Key& k) const {
        const size_t mask = slots_.size() - 1;
        size_t i = hash(k) & mask;
        while (slots_[i].generation == generation_ && !(slots_[i].key == k)) i = (i + 1) & mask;
        return i;
    }

    void grow() {
        std::vector<Slot> old(std::max<size_t>(256, 2 * slots_.size()));
        old.swap(slots_);
        for (const Slot& s : old)
            if (s.generation == generation_) slots_[find(s.key)] = s;
    }

    std::vector<Slot> slots_;  // a power of two of them, at most half in use
    std::vector<Arrival> arrivals_;
    size_t used_ = 0;
    uint32_t generation_ = 1;
};

// (x, order) of a node to expand and whether it is a landing.
using Entry = std::tuple<float, long, long, bool>;

}  // namespace

struct JumpSearch::Space {
    std::vector<Node> nodes;  // the states reached so far, as a tree
    std::vector<Entry> open;  // a heap of the nodes still to expand, the furthest behind first
    Arrivals best;
    std::vector<Frame> grounded, airTries;  // of the last run without pressing
    std::vector<const Frame*> tries;
    bool metHazard = false;
    bool ranOut = false;
    long stepped = 0;
};

namespace {

// One search over the buffers of a JumpSearch.
class Search {
  public:
    Search(const RUN_TRACK& track, const RUN_STATE& start, const GAME_CFG& cfg,
           const JUMP_SEARCH& how, JumpSearch::Space& space, JUMP_PLAN& plan)
        : track_(track),
          cfg_(cfg),
          groundStride_(static_cast<size_t>(std::max(1, how.groundStride))),
          airStride_(std::max(1, how.airStride)),
          maxFrames_(how.maxFrames),
          budget_(how.budget),
          space_(space),
          plan_(plan) {
        plan_.through = false;
        plan_.pressFrames.clear();
        plan_.obstacle = "gap";
        plan_.obstacleX = start.hero.x;
        space_.nodes.clear();
        space_.open.clear();
        space_.best.clear();
        space_.metHazard = false;
        space_.ranOut = false;
        space_.stepped = 0;
        space_.nodes.push_back({start, 0, -1, -1});
        push({start.hero.x, 0, 0, false});
    }

    void run() {
        if (track_.fragments.empty()) return;
        std::vector<Entry>& open = space_.open;
        while (!open.empty()) {
            std::pop_heap(open.begin(), open.end(), std::greater<>());
            const auto [x, order, id, landing] = open.back();
            open.pop_back();
            (void)x;
            (void)order;
            if (landing && covered(space_.nodes[id].state)) continue;
            if (runOn(id)) return;
            noteObstacle();
            if (tryPresses(id)) return;
        }
    }

  private:
    Key key(const RUN_STATE& s) const {
        return Key{support(track_, s), s.fruitsTaken, s.hero.rushTimer != 0.f,
                   s.endApproachStarted};
    }

    void push(const Entry& e) {
        space_.open.push_back(e);
        std::push_heap(space_.open.begin(), space_.open.end(), std::greater<>());
    }

    // One frame of the run model, noting whether the hero met a hazard.
    RunOutcome step(RUN_STATE& s, bool jump) {
        const RunOutcome out = stepRun(s, track_, cfg_, jump);
        if (out == RUN_LOST && !space_.metHazard) space_.metHazard = touchesHazard(s, track_);
        return out;
    }

    // An earlier arrival on the same ground, no further behind the camera, covers this one.
    bool covered(const RUN_STATE& s) const {
        const float x = s.hero.x, lag = cameraLag(s, cfg_);
        return space_.best.any(key(s), [&](const Arrivals::Arrival& b) {
            return (b.x < x && b.lag <= lag) || (b.x <= x && b.lag < lag);
        });
    }

    // The plan through, ending with the press at `pressFrame` (-1 for none) after `node`.
    void finish(long node, long pressFrame) {
        plan_.through = true;
        if (pressFrame >= 0) plan_.pressFrames.push_back(pressFrame);
        for (long n = node; n >= 0; n = space_.nodes[n].parent)
            if (space_.nodes[n].pressFrame >= 0)
                plan_.pressFrames.push_back(space_.nodes[n].pressFrame);
        std::reverse(plan_.pressFrames.begin(), plan_.pressFrames.end());
    }

    // Where a press could go in this frame of the run without pressing: each grounded frame,
    // the first frame of a rise (the second jump fires at the apex), every airStride-th frame
    // of a fall.
    void notePressPlace(const RUN_STATE& s, long frame, bool& riseTried, int& fallFrames) {
        const HERO_MOTION& h = s.hero;
        if (h.rushTimer != 0.f) return;
        if (h.roleState & ROLE_GROUNDED) {
            space_.grounded.push_back({s, frame});
            riseTried = false;
            fallFrames = 0;
        } else if (!h.doubleJumpPressed &&
                   (h.jumpPhase == JUMP_RISING || h.jumpPhase == JUMP_COASTING)) {
            if (!riseTried) space_.airTries.push_back({s, frame});
            riseTried = true;
        } else if (!h.doubleJumpPressed &&
                   (h.jumpPhase == JUMP_NONE || h.jumpPhase == JUMP_FALLING)) {
            if (fallFrames++ % airStride_ == 0) space_.airTries.push_back({s, frame});
        }
    }

    // Runs on from node `id` without pressing until the next landing, which becomes a node
    // unless a better arrival on its ground is known. True when the search is over: the run
    // got through or the budget is spent.
    bool runOn(long id) {
        space_.grounded.clear();
        space_.airTries.clear();
        bool riseTried = false;
        int fallFrames = 0;
        RUN_STATE s = space_.nodes[id].state;
        const long from = space_.nodes[id].frame;
        long frame = from;
        for (;;) {
            ++space_.stepped;
            if (--budget_ <= 0) {  // no way within the budget: the furthest stop
                space_.ranOut = true;
                return true;
            }
            notePressPlace(s, frame, riseTried, fallFrames);
            const bool wasGrounded = s.hero.roleState & ROLE_GROUNDED;
            const RunOutcome out = step(s, false);
            ++frame;
            if (out == RUN_THROUGH) {
                finish(id, -1);
                return true;
            }
            if (out == RUN_LOST || frame - from > maxFrames_) return false;
            if (!wasGrounded && (s.hero.roleState & ROLE_GROUNDED)) {
                addLanding(s, frame, id);
                return false;
            }
        }
    }

    void addLanding(const RUN_STATE& s, long frame, long parent) {
        const Key k = key(s);
        const float x = s.hero.x, lag = cameraLag(s, cfg_);
        if (space_.best.any(k,
                            [&](const Arrivals::Arrival& b) { return b.x <= x && b.lag <= lag; }))
            return;
        space_.best.add(k, x, lag);
        space_.nodes.push_back({s, frame, parent, -1});
        push({x, order_++, long(space_.nodes.size() - 1), true});
    }

    // The furthest ground the hero has stood on so far, and what ends it.
    void noteObstacle() {
        const std::vector<Frame>& grounded = space_.grounded;
        if (grounded.empty() || grounded.back().state.hero.x <= stuckX_) return;
        const RUN_STATE& last = grounded.back().state;
        stuckX_ = last.hero.x;
        const bool wall = last.hero.roleState & ROLE_BLOCKED;
        plan_.obstacle = wall ? "step" : "gap";
        plan_.obstacleX = wall ? wallX(track_, last) : ledgeX(track_, last);
    }

    // Presses in the last frames before each ledge, the first frames at each wall, then those
    // in the air.
    const std::vector<const Frame*>& pressTries() {
        const std::vector<Frame>& grounded = space_.grounded;
        std::vector<const Frame*>& tries = space_.tries;
        tries.clear();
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
            for (size_t i = to; i > from; i -= std::min(groundStride_, i - from))
                tries.push_back(&grounded[i - 1]);
            a = b;
        }
        for (const Frame& f : space_.airTries) tries.push_back(&f);
        return tries;
    }

    // Each press becomes a node to expand. True when one gets through.
    bool tryPresses(long id) {
        for (const Frame* t : pressTries()) {
            if (t->state.hero.rushTimer != 0.f) continue;
            RUN_STATE next = t->state;
            const RunOutcome out = step(next, true);
            if (out == RUN_THROUGH) {
                finish(id, t->frame);
                return true;
            }
            if (out == RUN_LOST) continue;
            space_.nodes.push_back({next, t->frame + 1, id, t->frame});
            push({next.hero.x, order_++, long(space_.nodes.size() - 1), false});
        }
        return false;
    }

    const RUN_TRACK& track_;
    const GAME_CFG& cfg_;
    const size_t groundStride_;
    const int airStride_;
    const long maxFrames_;
    long budget_;
    JumpSearch::Space& space_;
    JUMP_PLAN& plan_;
    long order_ = 1;
    float stuckX_ = -1.f;
};

}  // namespace

JumpSearch::JumpSearch() : space_(std::make_unique<Space>()) {
    // Room for the pilot's searches (a few thousand nodes, runs of at most 1500 frames), made
    // once: the memory is only touched as far as a search goes.
    space_->nodes.reserve(8192);
    space_->open.reserve(8192);
    space_->best.reserve(8192);
    space_->grounded.reserve(2048);
    space_->airTries.reserve(2048);
    space_->tries.reserve(4096);
}
JumpSearch::~JumpSearch() = default;
JumpSearch::JumpSearch(const JumpSearch&) : JumpSearch() {}
JumpSearch& JumpSearch::operator=(const JumpSearch&) {
    return *this;
}

void JumpSearch::run(const RUN_TRACK& track, const RUN_STATE& start, const GAME_CFG& cfg,
                     const JUMP_SEARCH& how, JUMP_PLAN& plan) {
    Search(track, start, cfg, how, *space_, plan).run();
}

bool JumpSearch::metHazard() const {
    return space_->metHazard;
}

bool JumpSearch::ranOutOfBudget() const {
    return space_->ranOut;
}

long JumpSearch::framesStepped() const {
    return space_->stepped;
}

JUMP_PLAN searchJumps(const RUN_TRACK& track, const RUN_STATE& start, const GAME_CFG& cfg,
                      const JUMP_SEARCH& how) {
    JUMP_PLAN plan;
    JumpSearch().run(track, start, cfg, how, plan);
    return plan;
}
