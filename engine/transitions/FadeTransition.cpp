/*
 * Draws one frame of a fade from the progress `t`, using only the style and no state kept between
 * frames. One style blends the new scene over the old; the other shows a single scene at a time
 * under a black cover whose opacity peaks at the midpoint.
 */
#include "transitions/FadeTransition.h"

#include <algorithm>
#include <cmath>

#include "core/TransitionCanvas.h"

namespace eng {

namespace {
using Picture = TransitionCanvas::Picture;
uint8_t alphaOf(float f) {
    return uint8_t(std::lround(std::clamp(f, 0.f, 1.f) * 255.f));
}
}  // namespace

std::shared_ptr<FadeTransition> FadeTransition::create(Style style, float duration,
                                                       std::shared_ptr<Scene> in) {
    return std::make_shared<FadeTransition>(style, duration, std::move(in));
}

FadeTransition::FadeTransition(Style style, float duration, std::shared_ptr<Scene> in)
    : TransitionScene(duration, std::move(in)), style_(style) {}

void FadeTransition::compose(TransitionCanvas& canvas, float t) {
    if (style_ == Style::Cross) {
        canvas.rect(Picture::Out, canvas.bounds());
        // Drawn second so that it covers the opaque old scene as its alpha rises from 0 to 255.
        canvas.rect(Picture::In, canvas.bounds(), alphaOf(t));
        return;
    }
    // Out to black in the first half, in from black in the second.
    bool first = t < 0.5f;
    // The scenes swap at t = 0.5, where the cover is fully opaque and hides the cut. At t = 0.25
    // and at t = 0.75 the cover's alpha is 128, over the old and the new scene respectively.
    canvas.rect(first ? Picture::Out : Picture::In, canvas.bounds());
    canvas.fill(canvas.bounds(), {0, 0, 0, alphaOf(first ? t * 2.f : (1.f - t) * 2.f)});
}

}  // namespace eng
