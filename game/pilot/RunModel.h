#pragma once

#include <cstdint>
#include <vector>

#include "core/Geometry.h"
#include "fight/RunRules.h"
#include "play/HeroStep.h"

struct GAME_CFG;

// A run reduced to what decides whether the hero gets over the terrain: the fragments laid
// end to end, the rush fruits, the hero's motion and the camera, stepped with the game's own
// hero step and the fight controller's camera, end and fall rules. Enemies, bosses and the
// other fruits are left out. Used to look ahead by the stage validator and the autoplay pilot.
// Something that hurts on contact: where it is when the look-ahead starts and how far it
// moves each frame.
struct RUN_HAZARD {
    eng::Rect rect;
    eng::Vec2 velocity;
};

// A rush fruit: its point and its picture as the fight shows it, which the hero's picture
// must meet (HeroStep::fruitInReach).
struct RUN_FRUIT {
    eng::Vec2 at;
    eng::Rect picture;
    // A fruit at `at` seen only as a point: the bobbing fruit's picture about it.
    static RUN_FRUIT around(eng::Vec2 at) { return {at, {at.x - 43.f, at.y - 40.f, 86.f, 80.f}}; }
};

struct RUN_TRACK {
    std::vector<TERRAIN_VIEW> fragments;  // in the order the hero meets them
    std::vector<RUN_FRUIT> rushFruits;
    float stageLength = 0.f;
    bool bossStage = false;  // the end rules of a stage without a boss do not apply
    float goal = 1e30f;      // reaching this x counts as getting through
    // Standing on the ground from this x on counts as getting through too. A track that sets
    // it before the goal is one seen only up to the goal: reaching the goal in the air, over
    // water whose far side is unseen, then counts as lost.
    float landFrom = 1e30f;
    std::vector<RUN_HAZARD> hazards;  // touching one counts as lost
};

struct RUN_STATE {
    HERO_MOTION hero;
    // The hero's picture from its position (the top centre), as it was when the look-ahead
    // began: the pose it shows then is kept.
    eng::Rect heroPicture;
    uint32_t fragment = 0;  // index in RUN_TRACK::fragments
    RunRules::CameraState cameraState = RunRules::CAMERA_WAITING;
    float cameraX = 0.f;
    uint8_t endApproachStarted = 0;
    uint64_t fruitsTaken = 0;  // bit per rush fruit
    long frame = 0;            // frames stepped since the look-ahead began
};

enum RunOutcome : int { RUN_GOES_ON = 0, RUN_LOST = 1, RUN_THROUGH = 2 };

// One frame, with the jump command given before it when `jump` is set.
RunOutcome stepRun(RUN_STATE& s, const RUN_TRACK& track, const GAME_CFG& cfg, bool jump);

// The hero touches one of the track's hazards where it stands (a rushing hero touches none).
bool touchesHazard(const RUN_STATE& s, const RUN_TRACK& track);

// The hero dropped in at the start of a run as the run places it, its figure's picture
// `figure` about its top centre (GameLayer::heroFigure).
RUN_STATE runStart(const GAME_CFG& cfg, const eng::Rect& figure);
