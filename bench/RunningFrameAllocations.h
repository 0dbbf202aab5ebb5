#pragma once

// Heap allocations per frame of the run itself: a frame counts when the hero runs with no
// screen up both before and after it. Includes HeapCounter.h, so a benchmark executable
// includes this in one source only.
#include "HeapCounter.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "fight/GameCtrl.h"

// The hero runs and no screen (pause, gift, revival, result) is up.
inline bool isRunningFrame() {
    const GameCtrl* ctrl = GameCtrl::getInstance();
    const eng::Scene* scene = eng::Director::getInstance().getRunningScene();
    return ctrl->running && !ctrl->frozen && scene && !scene->getChildByTag(GameCtrl::TAG_PAUSE_UI);
}

struct RunningFrameAllocations {
    // Runs one frame of the director (drawn or not) and counts what it allocated.
    void step(bool draw) {
        const bool running = isRunningFrame();
        const long before = heapAllocations();
        eng::Director::getInstance().mainLoop(draw);
        if (running && isRunningFrame()) {
            ++frames;
            allocations += heapAllocations() - before;
        }
    }
    double perFrame() const { return frames ? static_cast<double>(allocations) / frames : 0.0; }

    long frames = 0, allocations = 0;
};
