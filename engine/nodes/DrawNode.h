#pragma once

#include <memory>
#include <vector>

#include "core/Node.h"
#include "core/Renderer.h"

// Filled shapes in node space: polygons (simple, convex or not), rectangles, dots and segments.
// Shapes are triangulated when added, so drawing only transforms vertices. Clipping nodes use
// the filled polygons as their stencil shape.
namespace eng {

class DrawNode : public Node {
  public:
    static std::shared_ptr<DrawNode> create();

    // A simple polygon (either winding) with an optional border of `border` points centred on
    // its edges. Fewer than three points draw nothing.
    void drawPolygon(const Vec2* pts, int n, Color4F fill, float border, Color4F borderColor);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, Color4F color);
    void drawDot(const Vec2& pos, float radius, Color4F color);
    // A thick line with round ends; `radius` is half its thickness.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, Color4F color);
    void clear();

    // Outlines of the filled shapes, node space, counter-clockwise.
    const std::vector<std::vector<Vec2>>& getPolygons() const { return polygons_; }
    // Triangles (three vertices each) in node space.
    const std::vector<Vertex>& getTriangles() const { return triangles_; }
    void setBlendMode(BlendMode mode) { blend_ = mode; }

    void draw(Renderer& renderer, const DrawState& state) override;

  private:
    void addFilled(std::vector<Vec2> ccwOutline, Color4B color);

    std::vector<std::vector<Vec2>> polygons_;
    std::vector<Vertex> triangles_;
    std::vector<Vertex> scratch_;  // transformed copy, reused every frame
    BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace eng
