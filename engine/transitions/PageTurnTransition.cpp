#include "transitions/PageTurnTransition.h"

#include <algorithm>

#include "core/TransitionCanvas.h"

namespace eng {

namespace {
using Picture = TransitionCanvas::Picture;
}

std::shared_ptr<PageTurnTransition> PageTurnTransition::create(Style style, float duration,
                                                               std::shared_ptr<Scene> in) {
    return std::make_shared<PageTurnTransition>(style, duration, std::move(in));
}

PageTurnTransition::PageTurnTransition(Style style, float duration, std::shared_ptr<Scene> in)
    : TransitionScene(duration, std::move(in)), style_(style) {}

void PageTurnTransition::compose(TransitionCanvas& canvas, float t) {
    Size s = canvas.size();
    // The new page is laid down from the left; the fold moves right. Right of the fold the
    // page still curls over: its back (a mirrored, shaded strip) covers the old scene.
    float fold = s.width * t;
    float curl = std::min(fold, s.width - fold) * 0.35f;
    canvas.rect(Picture::Out, canvas.bounds());
    canvas.rect(Picture::In, {0.f, 0.f, fold, s.height});
    if (curl <= 0.f) return;
    Vec2 dst[4] = {{fold, 0.f}, {fold + curl, 0.f}, {fold + curl, s.height}, {fold, s.height}};
    Vec2 src[4] = {{fold, 0.f}, {fold - curl, 0.f}, {fold - curl, s.height}, {fold, s.height}};
    canvas.quad(Picture::In, dst, src, 255, {150, 150, 160});
    canvas.fill({fold + curl, 0.f, std::min(12.f, s.width - fold - curl), s.height}, {0, 0, 0, 90});
}

}  // namespace eng
