#include "transitions/ZoomTransition.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/TransitionCanvas.h"

namespace eng {

namespace {

using Picture = TransitionCanvas::Picture;
constexpr float kPi = std::numbers::pi_v<float>;

// Scale `k` and rotate `degrees` (clockwise) about `c`, then move by `offset`.
AffineTransform placed(Vec2 c, float k, float degrees, Vec2 offset = {}) {
    float r = -degrees * kPi / 180.f;
    float cs = std::cos(r) * k, sn = std::sin(r) * k;
    AffineTransform m{cs, sn, -sn, cs, 0.f, 0.f};
    m.tx = c.x + offset.x - (m.a * c.x + m.c * c.y);
    m.ty = c.y + offset.y - (m.b * c.x + m.d * c.y);
    return m;
}

}  // namespace

std::shared_ptr<ZoomTransition> ZoomTransition::create(Style style, float duration,
                                                       std::shared_ptr<Scene> in) {
    return std::make_shared<ZoomTransition>(style, duration, std::move(in));
}

ZoomTransition::ZoomTransition(Style style, float duration, std::shared_ptr<Scene> in)
    : TransitionScene(duration, std::move(in)), style_(style) {}

void ZoomTransition::compose(TransitionCanvas& canvas, float t) {
    Size s = canvas.size();
    Vec2 c{s.width * 0.5f, s.height * 0.5f};
    switch (style_) {
        case Style::ShrinkGrow:
            // The old scene shrinks toward the right third while the new grows from the left.
            canvas.whole(Picture::Out, placed({s.width * 0.75f, c.y}, 1.f - t, 0.f));
            canvas.whole(Picture::In, placed({s.width * 0.25f, c.y}, t, 0.f),
                         uint8_t(std::lround(255.f * std::min(1.f, t * 1.5f))));
            return;
        case Style::RotateZoom:
            // Two turns: the old scene spins away to nothing, the new one spins in.
            if (t < 0.5f) {
                canvas.whole(Picture::Out, placed(c, 1.f - t * 2.f, 720.f * t));
            } else {
                canvas.whole(Picture::In, placed(c, t * 2.f - 1.f, -720.f * (1.f - t)));
            }
            return;
        case Style::JumpZoom: {
            // Shrink to half, hop out left while the new scene hops in from the right, grow.
            const float half = 0.5f;
            if (t < 0.25f) {
                canvas.whole(Picture::Out, placed(c, 1.f - half * (t / 0.25f), 0.f));
            } else if (t < 0.75f) {
                float u = (t - 0.25f) / 0.5f;
                float hop = std::sin(kPi * u) * s.height * 0.25f;
                canvas.whole(Picture::Out, placed(c, half, 0.f, {-s.width * u, hop}));
                canvas.whole(Picture::In, placed(c, half, 0.f, {s.width * (1.f - u), hop}));
            } else {
                canvas.whole(Picture::In, placed(c, half + half * ((t - 0.75f) / 0.25f), 0.f));
            }
            return;
        }
    }
}

}  // namespace eng
