#pragma once

#include <memory>

#include "transitions/FadeTransition.h"
#include "transitions/FlipTransition.h"
#include "transitions/PageTurnTransition.h"
#include "transitions/SlideTransition.h"
#include "transitions/TileTransition.h"
#include "transitions/WipeTransition.h"
#include "transitions/ZoomTransition.h"

// The 33 scene transitions by number, as the game's configuration names them.
namespace eng {

class Scene;

enum class TransitionKind : int {
    RadialWipeCounterClockwise = 1,
    RadialWipeClockwise = 2,
    HorizontalWipe = 3,
    VerticalWipe = 4,
    WipeFromCentre = 5,
    WipeFromEdges = 6,
    CrossFade = 7,
    PageTurnBackward = 8,
    FadeTilesTowardTopRight = 9,
    FadeTilesTowardBottomLeft = 10,
    FadeStripsUp = 11,
    FadeStripsDown = 12,
    TurnOffTiles = 13,
    SplitRows = 14,
    SplitColumns = 15,
    FadeThroughColour = 16,
    FlipHorizontalAxis = 17,
    FlipVerticalAxis = 18,
    FlipAngular = 19,
    ZoomFlipHorizontalAxis = 20,
    ZoomFlipVerticalAxis = 21,
    ZoomFlipAngular = 22,
    ShrinkGrow = 23,
    RotateZoom = 24,
    MoveInFromLeft = 25,
    MoveInFromRight = 26,
    MoveInFromBottom = 27,
    MoveInFromTop = 28,
    SlideInFromLeft = 29,
    SlideInFromRight = 30,
    SlideInFromTop = 31,
    JumpZoom = 32,
    SlideInFromBottom = 33,
};

constexpr int kFirstTransitionKind = 1;
constexpr int kLastTransitionKind = 33;

// The transition of that kind leading to `next` over `duration` seconds; for a kind outside
// 1..33 (or a null scene) `next` itself, which then replaces the old scene at once.
std::shared_ptr<Scene> createTransition(int kind, float duration, std::shared_ptr<Scene> next);

}  // namespace eng
