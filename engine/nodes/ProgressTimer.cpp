/*
 * Cuts a sprite's quad down to the part a percentage leaves visible and draws it as a triangle
 * list. draw takes tint, texture and blend mode from the sprite, lets buildBar or buildRadial fill
 * vertices_ in node space, then transforms the vertices in place and submits them. Both builders
 * work in normalised coordinates of the sprite, which vertexAt turns into positions and texture
 * coordinates; it needs a non-null sprite_, which draw checks first.
 */
#include "nodes/ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "nodes/QuadTriangles.h"
#include "nodes/Sprite.h"

namespace eng {

namespace {
constexpr float kTwoPi = 6.28318530717959f;
}

std::shared_ptr<ProgressTimer> ProgressTimer::create(std::shared_ptr<Sprite> sprite) {
    auto t = std::make_shared<ProgressTimer>();
    t->anchor_ = Vec2(0.5f, 0.5f);
    // Room for the largest output, the four rectangles of a reversed bar at six vertices each.
    t->vertices_.reserve(8 * 3);
    t->setSprite(std::move(sprite));
    return t;
}

void ProgressTimer::setSprite(std::shared_ptr<Sprite> sprite) {
    sprite_ = std::move(sprite);
    // The size is taken once here, so if the sprite's own size changes later, it must be set again
    // for this node to follow.
    setContentSize(sprite_ ? sprite_->getContentSize() : Size());
}

void ProgressTimer::setMidpoint(const Vec2& m) {
    midpoint_ = {std::clamp(m.x, 0.f, 1.f), std::clamp(m.y, 0.f, 1.f)};
}

void ProgressTimer::setBarChangeRate(const Vec2& r) {
    barChangeRate_ = {std::clamp(r.x, 0.f, 1.f), std::clamp(r.y, 0.f, 1.f)};
}

void ProgressTimer::setPercentage(float percent) {
    // std::clamp would let NaN through. Infinity also ends at 0, not at 100.
    percentage_ = std::isfinite(percent) ? std::clamp(percent, 0.f, 100.f) : 0.f;
}

Vertex ProgressTimer::vertexAt(Vec2 st, Color4B color) const {
    return {sprite_->quadPosition(st.x, st.y), color, sprite_->quadTexCoord(st.x, st.y)};
}

void ProgressTimer::emitPolygon(const Vec2* st, int n, Color4B color) {
    // A fan from the first point; every caller passes a polygon star-shaped around it.
    for (int i = 1; i + 1 < n; ++i) {
        vertices_.push_back(vertexAt(st[0], color));
        vertices_.push_back(vertexAt(st[i], color));
        vertices_.push_back(vertexAt(st[i + 1], color));
    }
}

void ProgressTimer::emitRect(float s0, float t0, float s1, float t1, Color4B color) {
    // A strip of no width or height adds nothing, so a bar that spans an axis fully leaves no
    // slivers beside it.
    if (s1 - s0 <= 0.f || t1 - t0 <= 0.f) return;
    vertices_.resize(vertices_.size() + 6);
    quadTriangles(vertexAt({s0, t0}, color), vertexAt({s1, t0}, color), vertexAt({s1, t1}, color),
                  vertexAt({s0, t1}, color), &vertices_[vertices_.size() - 6]);
}

void ProgressTimer::buildBar(Color4B color) {
    // With midpoint (0.5, 0.5), change rate (1, 0) and 25 percent, fx is 0.25 and fy is 1, so the
    // bar covers x from 0.375 to 0.625 over the full height.
    const float alpha = percentage_ / 100.f;
    // The shown fraction along each axis, placed about the midpoint.
    const float fx = 1.f - barChangeRate_.x * (1.f - alpha);
    const float fy = 1.f - barChangeRate_.y * (1.f - alpha);
    const float x0 = midpoint_.x * (1.f - fx), x1 = x0 + fx;
    const float y0 = midpoint_.y * (1.f - fy), y1 = y0 + fy;
    if (!reverse_) {
        emitRect(x0, y0, x1, y1, color);
        return;
    }
    // Reversed: everything but the bar.
    emitRect(0.f, 0.f, x0, 1.f, color);
    emitRect(x1, 0.f, 1.f, 1.f, color);
    // These two strips stay between x0 and x1 because the side columns already take the full
    // height; an overlap would blend twice when translucent.
    emitRect(x0, 0.f, x1, y0, color);
    emitRect(x0, y1, x1, 1.f, color);
}

void ProgressTimer::buildRadial(Color4B color) {
    const float alpha = percentage_ / 100.f;
    if (alpha <= 0.f) return;
    const Vec2 m = midpoint_;
    // A full turn goes out as one rectangle, which quadTriangles can split in the way that the
    // software renderer blits.
    if (alpha >= 1.f) {
        emitRect(0.f, 0.f, 1.f, 1.f, color);
        return;
    }
    // Angles from twelve o'clock in the direction of the sweep (clockwise unless reversed), in
    // the sprite's normalised space.
    const float dir = reverse_ ? -1.f : 1.f;
    // The x difference goes first into atan2, so zero points up and angles grow to the right, or
    // to the left when dir is -1. Negative results move up by a full turn: from the centre, the
    // top-left corner is at 315 degrees clockwise, not -45.
    auto angleOf = [&](Vec2 p) {
        float a = std::atan2(dir * (p.x - m.x), p.y - m.y);
        return a < 0.f ? a + kTwoPi : a;
    };
    // Follows d from the midpoint to the nearest side of the unit square. Components near zero are
    // skipped, as that side is never reached and the division would blow up.
    auto hitEdge = [&](Vec2 d) {
        float t = 1e9f;
        if (d.x > 1e-7f) t = std::min(t, (1.f - m.x) / d.x);
        if (d.x < -1e-7f) t = std::min(t, -m.x / d.x);
        if (d.y > 1e-7f) t = std::min(t, (1.f - m.y) / d.y);
        if (d.y < -1e-7f) t = std::min(t, -m.y / d.y);
        return m + d * t;
    };
    const float sweep = alpha * kTwoPi;
    Vec2 pts[8];
    int n = 0;
    pts[n++] = m;
    pts[n++] = {m.x, 1.f};
    // Corners in sweep order.
    const Vec2 cw[4] = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};
    const Vec2 ccw[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    const Vec2* corners = reverse_ ? ccw : cw;
    // At 40 percent from the centre the sweep is 144 degrees: the corners at 45 and 135 degrees
    // join, and the last point lands on the bottom edge near x = 0.86. At most seven points are
    // used.
    for (int i = 0; i < 4; ++i) {
        float a = angleOf(corners[i]);
        // A corner at angle zero is left out, as it coincides with the starting point or with the
        // midpoint itself.
        if (a > 0.f && a < sweep) pts[n++] = corners[i];
    }
    pts[n++] = hitEdge({dir * std::sin(sweep), std::cos(sweep)});
    emitPolygon(pts, n, color);
}

void ProgressTimer::draw(Renderer& renderer, const DrawState& state) {
    if (!sprite_) return;
    const Color3B sc = sprite_->getColor();
    Color3B tint{uint8_t(state.color.r * sc.r / 255), uint8_t(state.color.g * sc.g / 255),
                 uint8_t(state.color.b * sc.b / 255)};
    // Grey when either the timer or its sprite is.
    const bool lendGrey = isGrey() && !sprite_->isGrey();
    // The sprite is made grey just for this call, so that it picks its grey texture, and is
    // restored before any return.
    if (lendGrey) sprite_->setGrey(true);
    const Texture* texture = sprite_->textureForDrawing(tint);
    if (lendGrey) sprite_->setGrey(false);
    if (!texture) return;
    const Color4B color{tint.r, tint.g, tint.b,
                        uint8_t(state.opacity * sprite_->getOpacity() / 255)};
    vertices_.clear();
    if (type_ == Type::Bar) {
        buildBar(color);
    } else {
        buildRadial(color);
    }
    if (vertices_.empty()) return;
    for (Vertex& v : vertices_) v.pos = state.transform.apply(v.pos);
    renderer.drawTriangles(texture, vertices_.data(), int(vertices_.size()),
                           sprite_->getBlendMode());
}

}  // namespace eng
