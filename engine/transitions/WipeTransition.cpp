/*
 * Uncovers the new scene through a region that grows with t, while both pictures stay still. The
 * straight wipes need just two rectangles, the second drawn over the first. The radial ones build
 * a fan of triangles around the screen centre, with edgePoint() supplying the outer vertices and
 * radial() adding the screen corners that the sweep passes.
 */
#include "transitions/WipeTransition.h"

#include <cmath>
#include <numbers>

#include "core/TransitionCanvas.h"

namespace eng {

namespace {

using Picture = TransitionCanvas::Picture;
constexpr float kPi = std::numbers::pi_v<float>;

// Where a ray from the centre at `angle` (radians, 0 = right, counter-clockwise) leaves the
// screen.
Vec2 edgePoint(Vec2 c, float angle) {
    float dx = std::cos(angle), dy = std::sin(angle);
    // c serves as half the screen size too, so sx and sy are the distances along the ray to the
    // side and to the top or bottom edge; the nearer one is hit first. On an 800 by 600 screen at
    // 45 degrees sx is about 566 and sy about 424, giving the point (700, 600). A ray parallel to
    // an edge gets a huge distance instead of a division by almost zero.
    float sx = std::abs(dx) > 1e-6f ? c.x / std::abs(dx) : 1e9f;
    float sy = std::abs(dy) > 1e-6f ? c.y / std::abs(dy) : 1e9f;
    float s = std::min(sx, sy);
    return {c.x + dx * s, c.y + dy * s};
}

// The incoming scene inside the sector swept from twelve o'clock; `dir` +1 counter-clockwise.
void radial(TransitionCanvas& canvas, float t, float dir) {
    canvas.rect(Picture::Out, canvas.bounds());
    if (t <= 0.f) return;
    Size s = canvas.size();
    Vec2 c{s.width * 0.5f, s.height * 0.5f};
    float corner = std::atan2(c.y, c.x);
    const float corners[4] = {corner, kPi - corner, kPi + corner, 2.f * kPi - corner};
    constexpr int kSegments = 48;
    // The sweep is always cut into 48 slices, so they widen as t grows: at t = 0.25 it covers 90
    // degrees in steps of 1.875, and at t = 1 the steps are 7.5 degrees.
    float start = kPi * 0.5f, sweep = t * 2.f * kPi, step = sweep / kSegments;
    Vec2 prev = edgePoint(c, start);
    for (int k = 1; k <= kSegments; ++k) {
        float a0 = start + dir * step * float(k - 1);
        Vec2 next = edgePoint(c, start + dir * step * float(k));
        // A screen corner inside this slice must be a vertex, or the slice cuts it off.
        for (float cornerAngle : corners) {
            // This is how far the corner lies past the slice's start, measured in the direction of
            // the sweep. Adding two full turns keeps the value positive, since fmod would
            // otherwise return a negative remainder and the corner would be missed.
            float rel = std::fmod((cornerAngle - a0) * dir + 4.f * kPi, 2.f * kPi);
            // Both comparisons are strict because a corner exactly on a slice boundary is already
            // a vertex, as `prev` or `next`.
            if (rel > 0.f && rel < step) {
                Vec2 p = edgePoint(c, cornerAngle);
                canvas.triangle(Picture::In, c, prev, p);
                // The rest of the slice continues from the corner, so the two triangles meet there
                // without overlapping.
                prev = p;
            }
        }
        canvas.triangle(Picture::In, c, prev, next);
        prev = next;
    }
}

}  // namespace

std::shared_ptr<WipeTransition> WipeTransition::create(Style style, float duration,
                                                       std::shared_ptr<Scene> in) {
    return std::make_shared<WipeTransition>(style, duration, std::move(in));
}

WipeTransition::WipeTransition(Style style, float duration, std::shared_ptr<Scene> in)
    : TransitionScene(duration, std::move(in)), style_(style) {}

void WipeTransition::compose(TransitionCanvas& canvas, float t) {
    Size s = canvas.size();
    switch (style_) {
        case Style::RadialCounterClockwise:
            return radial(canvas, t, 1.f);
        case Style::RadialClockwise:
            return radial(canvas, t, -1.f);
        case Style::Horizontal:
            canvas.rect(Picture::Out, canvas.bounds());
            canvas.rect(Picture::In, {0.f, 0.f, s.width * t, s.height});
            return;
        case Style::Vertical:
            canvas.rect(Picture::Out, canvas.bounds());
            canvas.rect(Picture::In, {0.f, 0.f, s.width, s.height * t});
            return;
        case Style::FromCentre: {
            canvas.rect(Picture::Out, canvas.bounds());
            float w = s.width * t, h = s.height * t;
            // At t = 0.25 on an 800 by 600 screen this is a 200 by 150 rectangle at (300, 225).
            canvas.rect(Picture::In, {(s.width - w) * 0.5f, (s.height - h) * 0.5f, w, h});
            return;
        }
        case Style::FromEdges: {
            // The layers are swapped compared with the other wipes: the new scene lies below and
            // the old one shrinks on top of it, so the uncovered area is a frame closing in from
            // the edges.
            canvas.rect(Picture::In, canvas.bounds());
            float w = s.width * (1.f - t), h = s.height * (1.f - t);
            canvas.rect(Picture::Out, {(s.width - w) * 0.5f, (s.height - h) * 0.5f, w, h});
            return;
        }
    }
}

}  // namespace eng
