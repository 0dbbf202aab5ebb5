/*
 * Turns a transition number into a scene that plays that transition. Unusable input is filtered
 * out first; then a single switch chooses the class and its Style and passes on the duration and
 * the next scene unchanged. The numbers only loosely follow the classes: 7 and 16 are both fades,
 * and the zoom at 32 sits between two slides. No state is kept here between calls.
 */
#include "transitions/Transitions.h"

namespace eng {

// The result is handed back as a plain Scene, so a caller can show it the same way whether it got
// a transition or `next` itself. `next` is copied into the chosen transition, which then shares
// ownership of the scene.
std::shared_ptr<Scene> createTransition(int kind, float duration, std::shared_ptr<Scene> next) {
    // The range test has to come before the cast below, so that the switch sees only numbers that
    // have an enumerator. Kind 0 or 34 therefore means no transition and is not an error.
    if (!next || kind < kFirstTransitionKind || kind > kLastTransitionKind) return next;
    using K = TransitionKind;
    // There is no default case, which lets compilers that check enum switches warn when a new kind
    // has no case. A new kind at the end also needs kLastTransitionKind raised, or the range test
    // rejects it.
    switch (K(kind)) {
        // Kinds 1 and 2 share one sweep that starts at twelve o'clock and differ only in its
        // direction.
        case K::RadialWipeCounterClockwise:
            return WipeTransition::create(WipeTransition::Style::RadialCounterClockwise, duration,
                                          next);
        case K::RadialWipeClockwise:
            return WipeTransition::create(WipeTransition::Style::RadialClockwise, duration, next);
        case K::HorizontalWipe:
            return WipeTransition::create(WipeTransition::Style::Horizontal, duration, next);
        case K::VerticalWipe:
            return WipeTransition::create(WipeTransition::Style::Vertical, duration, next);
        // Kinds 5 and 6 differ in which scene lies on top: a growing rectangle of the new one, or
        // a shrinking rectangle of the old one.
        case K::WipeFromCentre:
            return WipeTransition::create(WipeTransition::Style::FromCentre, duration, next);
        case K::WipeFromEdges:
            return WipeTransition::create(WipeTransition::Style::FromEdges, duration, next);
        case K::CrossFade:
            return FadeTransition::create(FadeTransition::Style::Cross, duration, next);
        case K::PageTurnBackward:
            return PageTurnTransition::create(PageTurnTransition::Style::Backward, duration, next);
        // For the tile and strip fades, the direction in the name is where the effect ends: the
        // pieces on that side go last.
        case K::FadeTilesTowardTopRight:
            return TileTransition::create(TileTransition::Style::FadeTowardTopRight, duration,
                                          next);
        case K::FadeTilesTowardBottomLeft:
            return TileTransition::create(TileTransition::Style::FadeTowardBottomLeft, duration,
                                          next);
        case K::FadeStripsUp:
            return TileTransition::create(TileTransition::Style::StripsUp, duration, next);
        case K::FadeStripsDown:
            return TileTransition::create(TileTransition::Style::StripsDown, duration, next);
        case K::TurnOffTiles:
            return TileTransition::create(TileTransition::Style::TurnOff, duration, next);
        case K::SplitRows:
            return TileTransition::create(TileTransition::Style::SplitRows, duration, next);
        case K::SplitColumns:
            return TileTransition::create(TileTransition::Style::SplitColumns, duration, next);
        case K::FadeThroughColour:
            return FadeTransition::create(FadeTransition::Style::ThroughColour, duration, next);
        // Kinds 17 to 19 turn at full size. Kinds 20 to 22 make the same turns but draw back to
        // half size at the midpoint.
        case K::FlipHorizontalAxis:
            return FlipTransition::create(FlipTransition::Style::HorizontalAxis, duration, next);
        case K::FlipVerticalAxis:
            return FlipTransition::create(FlipTransition::Style::VerticalAxis, duration, next);
        case K::FlipAngular:
            return FlipTransition::create(FlipTransition::Style::Angular, duration, next);
        case K::ZoomFlipHorizontalAxis:
            return FlipTransition::create(FlipTransition::Style::ZoomHorizontalAxis, duration,
                                          next);
        case K::ZoomFlipVerticalAxis:
            return FlipTransition::create(FlipTransition::Style::ZoomVerticalAxis, duration, next);
        case K::ZoomFlipAngular:
            return FlipTransition::create(FlipTransition::Style::ZoomAngular, duration, next);
        case K::ShrinkGrow:
            return ZoomTransition::create(ZoomTransition::Style::ShrinkGrow, duration, next);
        case K::RotateZoom:
            return ZoomTransition::create(ZoomTransition::Style::RotateZoom, duration, next);
        // The move-in kinds leave the old scene in place and slow down toward the end, while the
        // slide-in kinds push it out at constant speed.
        case K::MoveInFromLeft:
            return SlideTransition::create(SlideTransition::Style::MoveInFromLeft, duration, next);
        case K::MoveInFromRight:
            return SlideTransition::create(SlideTransition::Style::MoveInFromRight, duration, next);
        case K::MoveInFromBottom:
            return SlideTransition::create(SlideTransition::Style::MoveInFromBottom, duration,
                                           next);
        case K::MoveInFromTop:
            return SlideTransition::create(SlideTransition::Style::MoveInFromTop, duration, next);
        case K::SlideInFromLeft:
            return SlideTransition::create(SlideTransition::Style::SlideInFromLeft, duration, next);
        case K::SlideInFromRight:
            return SlideTransition::create(SlideTransition::Style::SlideInFromRight, duration,
                                           next);
        case K::SlideInFromTop:
            return SlideTransition::create(SlideTransition::Style::SlideInFromTop, duration, next);
        // The remaining zoom style keeps its number 32 here, ahead of the last slide; the cases
        // follow the numbers, not the classes.
        case K::JumpZoom:
            return ZoomTransition::create(ZoomTransition::Style::JumpZoom, duration, next);
        case K::SlideInFromBottom:
            return SlideTransition::create(SlideTransition::Style::SlideInFromBottom, duration,
                                           next);
    }
    // Reached only if a kind within the range has no case above; the new scene is then shown
    // without a transition.
    return next;
}

}  // namespace eng
