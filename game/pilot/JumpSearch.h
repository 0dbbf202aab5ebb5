#pragma once

#include <memory>
#include <string>
#include <vector>

#include "pilot/RunModel.h"

// A search over when to press jump that gets the hero from a state to the track's goal (or
// the end of the stage), by the game's own rules (RunModel). From each landing it runs on
// without pressing until the next landing, and tries presses in the last grounded second
// before each ledge or wall, one press while rising (the second jump fires at the apex) and
// presses throughout each fall; it explores the furthest-behind state first and
// drops arrivals on the same ground that are no earlier and no nearer the camera.
struct JUMP_PLAN {
    bool through = false;
    std::vector<long> pressFrames;  // frames after the start at which to press jump
    // When not through: what stops the hero ("gap" or "step") and the x where it begins.
    std::string obstacle;
    float obstacleX = 0.f;
};

// How finely presses are tried: every `groundStride`-th grounded frame before a ledge or
// wall, every `airStride`-th frame of a fall. The validator's coarse defaults ask each jump of
// a stage to have a window of a few frames; the pilot tries every frame.
struct JUMP_SEARCH {
    int groundStride = 3;
    int airStride = 4;
    long maxFrames = 20000;  // of one run without pressing
    long budget = 800000;    // frames stepped in all before the search gives up
};

// The right end of the shape the hero stands on (where a gap begins), or its x in the air.
float ledgeX(const RUN_TRACK& track, const RUN_STATE& s);

JUMP_PLAN searchJumps(const RUN_TRACK& track, const RUN_STATE& start, const GAME_CFG& cfg,
                      const JUMP_SEARCH& how = {});

// The same search with its working memory kept from one search to the next, so that a pilot
// planning again and again allocates nothing once the buffers have grown.
class JumpSearch {
  public:
    JumpSearch();
    ~JumpSearch();
    // A copy starts with buffers of its own.
    JumpSearch(const JumpSearch&);
    JumpSearch& operator=(const JumpSearch&);

    // Writes the search's plan into `plan`, reusing its buffers.
    void run(const RUN_TRACK& track, const RUN_STATE& start, const GAME_CFG& cfg,
             const JUMP_SEARCH& how, JUMP_PLAN& plan);
    // Whether the hero of the last search ever met one of the track's hazards. When it did
    // not, the same search over the track without them goes exactly the same way.
    bool metHazard() const;
    // Whether the last search stopped because it had stepped its budget of frames.
    bool ranOutOfBudget() const;
    // The frames the last search stepped of its budget.
    long framesStepped() const;

    struct Space;  // the buffers, known only to the search

  private:
    std::unique_ptr<Space> space_;
};
