#pragma once

#include <vector>

#include "core/Geometry.h"

// Plane geometry shared by the drawing nodes: polygon orientation and convexity, triangulation
// of simple polygons, and cutting convex polygons by half-planes. Polygons are point lists
// without the closing repeat.
namespace eng::poly {

// Twice the signed area: positive for counter-clockwise (y up).
float signedArea2(const Vec2* pts, int n);
bool isConvex(const Vec2* pts, int n);
// Counter-clockwise copy without repeated consecutive points or non-finite ones.
std::vector<Vec2> normalized(const Vec2* pts, int n);
// The same, in place (keeps the vector's storage).
void normalize(std::vector<Vec2>& pts);
// Ear-clipping triangulation of a simple counter-clockwise polygon: appends index triples.
// Falls back to a fan when the polygon is not simple.
void triangulate(const std::vector<Vec2>& ccw, std::vector<int>& indices);
// Keeps the part of convex `in` on the left of the directed line a -> b (inclusive).
void clipLeft(const std::vector<Vec2>& in, Vec2 a, Vec2 b, std::vector<Vec2>& out);
// Keeps the part of convex `in` inside the convex counter-clockwise polygon `clip`.
// `tmp` is scratch space.
void clipConvex(const std::vector<Vec2>& in, const std::vector<Vec2>& clip, std::vector<Vec2>& out,
                std::vector<Vec2>& tmp);
// Appends to `pieces` (flattened, with `starts` holding each piece's first index) the disjoint
// convex pieces of convex `in` lying outside the convex counter-clockwise polygon `hole`.
void subtractConvex(const std::vector<Vec2>& in, const std::vector<Vec2>& hole,
                    std::vector<Vec2>& pieces, std::vector<int>& starts,
                    std::vector<Vec2>& scratchA, std::vector<Vec2>& scratchB);
// True when p lies inside (or on) the convex counter-clockwise polygon.
bool containsConvex(const std::vector<Vec2>& ccw, Vec2 p);

}  // namespace eng::poly
