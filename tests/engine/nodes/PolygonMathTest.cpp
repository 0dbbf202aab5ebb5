/*
 * Checks the polygon helpers by comparing areas, so the tests do not depend on which triangles or
 * pieces the code happens to pick. Outlines are first normalized to counter-clockwise order, which
 * makes signed areas positive, and then triangulated. For clipping and subtraction, the part
 * inside a shape and the pieces outside it must add up to the original triangle.
 */
#include "nodes/PolygonMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace eng;

// The helper returns twice the area, positive for counter-clockwise points, so it is halved here.
float area(const std::vector<Vec2>& p) {
    return poly::signedArea2(p.data(), int(p.size())) * 0.5f;
}

// Adds up the signed areas of the index triples. Since no triangle may be negative, a total equal
// to the outline's area leaves no room for a flipped triangle hiding an overlap. The small
// negative limit lets flat triangles through despite rounding.
float trianglesArea(const std::vector<Vec2>& pts, const std::vector<int>& idx) {
    float sum = 0.f;
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        std::vector<Vec2> t = {pts[size_t(idx[i])], pts[size_t(idx[i + 1])],
                               pts[size_t(idx[i + 2])]};
        float a = area(t);
        EXPECT_GE(a, -1e-4f) << "triangle " << i / 3 << " is turned over";
        sum += a;
    }
    return sum;
}

TEST(PolygonMath, TriangulatesConvexAndConcaveOutlines) {
    struct Case {
        const char* name;
        std::vector<Vec2> pts;
    };
    const Case cases[] = {
        {"square", {{0, 0}, {4, 0}, {4, 4}, {0, 4}}},
        {"arrow", {{0, 0}, {4, 2}, {0, 4}, {1, 2}}},
        {"L", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}},
        {"comb",
         {{0, 0},
          {5, 0},
          {5, 3},
          {4, 3},
          {4, 1},
          {3, 1},
          {3, 3},
          {2, 3},
          {2, 1},
          {1, 1},
          {1, 3},
          {0, 3}}},
    };
    for (const Case& c : cases) {
        std::vector<Vec2> ccw = poly::normalized(c.pts.data(), int(c.pts.size()));
        std::vector<int> idx;
        poly::triangulate(ccw, idx);
        // An outline of n points needs n - 2 triangles: the comb's 12 points give 10 triangles and
        // 30 indices.
        EXPECT_EQ(idx.size(), (ccw.size() - 2) * 3) << c.name;
        EXPECT_NEAR(trianglesArea(ccw, idx), area(ccw), 1e-3f) << c.name;
    }
}

TEST(PolygonMath, NormalizedIsCounterClockwiseWithoutRepeats) {
    // A clockwise square with one corner doubled and the first point repeated at the end: six
    // points must come down to four.
    const Vec2 cw[] = {{0, 0}, {0, 2}, {0, 2}, {2, 2}, {2, 0}, {0, 0}};
    auto out = poly::normalized(cw, 6);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_GT(area(out), 0.f);
    EXPECT_TRUE(poly::isConvex(out.data(), 4));
    // The point (1, 2) dents the arrow inwards, so it is not convex.
    const Vec2 arrow[] = {{0, 0}, {4, 2}, {0, 4}, {1, 2}};
    EXPECT_FALSE(poly::isConvex(arrow, 4));
}

TEST(PolygonMath, ClipAndSubtractSplitATriangleExactly) {
    const std::vector<Vec2> tri = {{0, 0}, {10, 0}, {0, 10}};             // area 50
    const std::vector<Vec2> hole = {{1, 1}, {3, 1}, {3, 3}, {1, 3}};      // area 4, inside
    const std::vector<Vec2> edge = {{-5, -5}, {5, -5}, {5, 5}, {-5, 5}};  // covers part

    // The hole leaves 4 inside and 46 outside. The edge shape covers the square from (0, 0) to (5,
    // 5), whose far corner touches the slanted side, so it splits the area into 25 and 25.
    for (const auto& shape : {hole, edge}) {
        std::vector<Vec2> inside, tmp;
        poly::clipConvex(tri, shape, inside, tmp);
        std::vector<Vec2> pieces, a, b;
        std::vector<int> starts;
        poly::subtractConvex(tri, shape, pieces, starts, a, b);
        float outside = 0.f;
        for (size_t k = 0; k < starts.size(); ++k) {
            // Pieces lie end to end in one array; each runs to the next start, and the last one to
            // the end of the array.
            size_t end = k + 1 < starts.size() ? size_t(starts[k + 1]) : pieces.size();
            std::vector<Vec2> piece(pieces.begin() + starts[k], pieces.begin() + long(end));
            EXPECT_TRUE(poly::isConvex(piece.data(), int(piece.size())));
            // Corners 0 and 2 can serve as minimum and maximum only because both shapes are
            // upright squares listed from the lower left.
            for (const Vec2& p : piece) {
                // No piece reaches into the shape's interior.
                bool strictlyInside = p.x > shape[0].x + 1e-3f && p.x < shape[2].x - 1e-3f &&
                                      p.y > shape[0].y + 1e-3f && p.y < shape[2].y - 1e-3f;
                EXPECT_FALSE(strictlyInside) << p.x << "," << p.y;
            }
            outside += area(piece);
        }
        EXPECT_NEAR(area(inside) + outside, 50.f, 1e-3f);
    }
    std::vector<Vec2> none, tmp;
    poly::clipConvex(tri, {{20, 20}, {30, 20}, {30, 30}}, none, tmp);
    EXPECT_TRUE(none.empty());
}

}  // namespace
