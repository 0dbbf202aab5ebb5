/*
 * Collects filled shapes as triangles in node space and draws them in one call. Each draw method
 * builds an outline and hands it to addFilled(), which stores the triangles in triangles_ and the
 * outline in polygons_. Shapes add up until clear(), and later ones are drawn over earlier ones.
 * draw() writes transformed and tinted copies to scratch_, so the stored triangles stay as they
 * were added.
 */
#include "nodes/DrawNode.h"

#include <cmath>

#include "nodes/PolygonMath.h"

namespace eng {

namespace {

constexpr float kPi = 3.14159265358979f;

// A round outline of `segments` points (counter-clockwise).
std::vector<Vec2> circle(Vec2 c, float r, int segments) {
    std::vector<Vec2> pts;
    pts.reserve(size_t(segments));
    for (int i = 0; i < segments; ++i) {
        float a = 2.f * kPi * float(i) / float(segments);
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return pts;
}

}  // namespace

std::shared_ptr<DrawNode> DrawNode::create() {
    return std::make_shared<DrawNode>();
}

void DrawNode::addFilled(std::vector<Vec2> ccw, Color4B color) {
    if (ccw.size() < 3) return;
    std::vector<int> idx;
    // The triangles copy their corners out of the outline, so this has to happen before the
    // outline is moved into polygons_.
    poly::triangulate(ccw, idx);
    for (int i : idx) triangles_.push_back({ccw[size_t(i)], color, {}});
    polygons_.push_back(std::move(ccw));
}

void DrawNode::drawPolygon(const Vec2* pts, int n, Color4F fill, float border,
                           Color4F borderColor) {
    if (!pts || n < 3) return;
    std::vector<Vec2> ccw = poly::normalized(pts, n);
    if (ccw.size() < 3) return;
    // One quad per edge, centred on it, drawn over the fill.
    std::vector<Vertex> edges;
    if (border > 0.f) {
        const Color4B bc = borderColor.toColor4B();
        const float half = border * 0.5f;
        for (size_t i = 0; i < ccw.size(); ++i) {
            Vec2 a = ccw[i], b = ccw[(i + 1) % ccw.size()];
            Vec2 d = b - a;
            float len = d.length();
            if (len <= 0.f) continue;
            // The edge direction turned left and scaled to half the border. An edge from (0, 0) to
            // (10, 0) with border 4 gives (0, 2), so its quad spans y from -2 to 2.
            Vec2 nrm{-d.y / len * half, d.x / len * half};
            Vec2 q[4] = {a - nrm, b - nrm, b + nrm, a + nrm};
            for (int k : {0, 1, 2, 0, 2, 3}) edges.push_back({q[k], bc, {}});
        }
    }
    // This takes ccw away, so the border quads had to be built before it. They go into triangles_
    // only, which leaves polygons_ with the outline without its border.
    addFilled(std::move(ccw), fill.toColor4B());
    triangles_.insert(triangles_.end(), edges.begin(), edges.end());
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, Color4F color) {
    const Vec2 pts[4] = {origin, {destination.x, origin.y}, destination, {origin.x, destination.y}};
    // Corners given in swapped order come out clockwise and are reversed here. A rectangle without
    // width or height loses its repeated points, falls below three and adds nothing.
    addFilled(poly::normalized(pts, 4), color.toColor4B());
}

void DrawNode::drawDot(const Vec2& pos, float radius, Color4F color) {
    if (radius <= 0.f) return;
    addFilled(circle(pos, radius, 32), color.toColor4B());
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, Color4F color) {
    if (radius <= 0.f) return;
    Vec2 d = to - from;
    float len = d.length();
    if (len <= 0.f) {
        drawDot(from, radius, color);
        return;
    }
    // A capsule: half circles around both ends, joined by the straight sides.
    const float base = std::atan2(d.y, d.x);
    constexpr int kCap = 12;
    std::vector<Vec2> pts;
    // Each cap has 13 points, 15 degrees apart. From (0, 0) to (10, 0) with radius 2, this one
    // runs from (10, -2) round to (10, 2), and the next from (0, 2) round to (0, -2).
    for (int i = 0; i <= kCap; ++i) {
        float a = base - kPi * 0.5f + kPi * float(i) / kCap;
        pts.push_back({to.x + radius * std::cos(a), to.y + radius * std::sin(a)});
    }
    for (int i = 0; i <= kCap; ++i) {
        float a = base + kPi * 0.5f + kPi * float(i) / kCap;
        pts.push_back({from.x + radius * std::cos(a), from.y + radius * std::sin(a)});
    }
    addFilled(poly::normalized(pts.data(), int(pts.size())), color.toColor4B());
}

void DrawNode::clear() {
    polygons_.clear();
    triangles_.clear();
}

void DrawNode::draw(Renderer& renderer, const DrawState& state) {
    if (triangles_.empty() || state.opacity == 0) return;
    scratch_.resize(triangles_.size());
    const AffineTransform& m = state.transform;
    for (size_t i = 0; i < triangles_.size(); ++i) {
        const Vertex& v = triangles_[i];
        Vertex& out = scratch_[i];
        out.pos = m.apply(v.pos);
        // Integer products divided by 255, rounded down: 200 tinted by 128 gives 100, while 255
        // leaves a channel unchanged.
        out.color = {
            uint8_t(v.color.r * state.color.r / 255), uint8_t(v.color.g * state.color.g / 255),
            uint8_t(v.color.b * state.color.b / 255), uint8_t(v.color.a * state.opacity / 255)};
        out.uv = {};
    }
    renderer.drawTriangles(nullptr, scratch_.data(), int(scratch_.size()), blend_);
}

}  // namespace eng
