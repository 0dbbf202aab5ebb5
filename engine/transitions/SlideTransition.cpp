/*
 * Draws a transition in which the new scene travels in from one side, either over a resting old
 * scene or pushing it out. The style is turned into a start offset and a push flag, and the shared
 * code at the end of compose derives both scene positions from those two values, so a further
 * style needs only its own case. Offsets are in screen sizes with y growing upward, which is why
 * the bottom styles start at a negative height.
 */
#include "transitions/SlideTransition.h"

#include "core/TransitionCanvas.h"

namespace eng {

namespace {
using Picture = TransitionCanvas::Picture;
}

std::shared_ptr<SlideTransition> SlideTransition::create(Style style, float duration,
                                                         std::shared_ptr<Scene> in) {
    return std::make_shared<SlideTransition>(style, duration, std::move(in));
}

SlideTransition::SlideTransition(Style style, float duration, std::shared_ptr<Scene> in)
    : TransitionScene(duration, std::move(in)), style_(style) {}

void SlideTransition::compose(TransitionCanvas& canvas, float t) {
    Size s = canvas.size();
    // Where the new scene starts, one screen away on its side.
    Vec2 from;
    bool push = false;
    switch (style_) {
        case Style::MoveInFromLeft:
            from = {-s.width, 0.f};
            break;
        case Style::MoveInFromRight:
            from = {s.width, 0.f};
            break;
        case Style::MoveInFromBottom:
            from = {0.f, -s.height};
            break;
        case Style::MoveInFromTop:
            from = {0.f, s.height};
            break;
        case Style::SlideInFromLeft:
            from = {-s.width, 0.f}, push = true;
            break;
        case Style::SlideInFromRight:
            from = {s.width, 0.f}, push = true;
            break;
        case Style::SlideInFromTop:
            from = {0.f, s.height}, push = true;
            break;
        case Style::SlideInFromBottom:
            from = {0.f, -s.height}, push = true;
            break;
    }
    // Moving in eases out and covers the old scene, which stays put; sliding pushes the old
    // scene out at the same speed.
    float k = push ? t : 1.f - (1.f - t) * (1.f - t);
    // On an 800 wide screen with `from` at -800 and t = 0.25, a push has k = 0.25 and puts the new
    // scene at -600. A move in has k = 1 - 0.75 * 0.75 = 0.4375 and is already at -450. Both reach
    // 0 at t = 1.
    Vec2 in = from * (1.f - k);
    // Subtracting `from` keeps the old scene exactly one screen ahead of the new one, so a push
    // shows neither gap nor overlap: with the new scene at -600 the old one is at 200.
    Vec2 out = push ? in - from : Vec2();
    // The old scene has to be drawn first, because a move in relies on the new one covering it.
    canvas.whole(Picture::Out, AffineTransform::translation(out.x, out.y));
    canvas.whole(Picture::In, AffineTransform::translation(in.x, in.y));
}

}  // namespace eng
