/*
 * Supplies the value arithmetic for placing and colouring things on a 2D plane. Points and sizes
 * combine into rectangles, and a transform maps a point directly or a rectangle through its four
 * corners, giving back an upright rectangle. Transforms chain by multiplication and can be undone
 * with an inverse. Apart from the compound assignments on points, the operations return new values
 * and leave their operands unchanged.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

// Plain value types of the engine: points, sizes, rectangles, 2D affine transforms and colours.
// Design space is 854 x 480 points with y pointing up and the origin at the lower-left corner.
namespace eng {

struct Vec2 {
    float x = 0.f;
    float y = 0.f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Compares floats exactly, so two points reached by different arithmetic may differ by a
    // rounding error and count as unequal.
    constexpr bool operator==(const Vec2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
};

struct Size {
    float width = 0.f;
    float height = 0.f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size&) const = default;
};

// Sizes are stored unchecked. With a negative width the maximum x lies below the minimum, so no
// point is inside: origin 5 and width -2 would need x >= 5 and x <= 3.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    constexpr bool operator==(const Rect&) const = default;

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMidY() const { return origin.y + size.height * 0.5f; }
    constexpr float getMaxY() const { return origin.y + size.height; }

    // Edges count as inside, so touching rectangles intersect.
    constexpr bool containsPoint(Vec2 p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Rejects only when a gap separates the two on some axis: x ranges 0..2 and 2..4 intersect
    // because 2 < 2 is false.
    constexpr bool intersectsRect(const Rect& r) const {
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    // Smallest rectangle holding both.
    Rect unionWithRect(const Rect& r) const {
        // An empty rectangle still counts through its origin, so starting from a default Rect
        // pulls (0, 0) into the result.
        float x0 = std::min(getMinX(), r.getMinX()), y0 = std::min(getMinY(), r.getMinY());
        float x1 = std::max(getMaxX(), r.getMaxX()), y1 = std::max(getMaxY(), r.getMaxY());
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

// Column-vector affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct AffineTransform {
    // The defaults form the identity. Brace initialisers fill these fields by position, so
    // changing their order would alter every matrix built that way.
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;

    static constexpr AffineTransform identity() { return {}; }
    static constexpr AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // (*this) * o: applies o first, then this.
    constexpr AffineTransform operator*(const AffineTransform& o) const {
        // Order matters: translation by (10, 0) times a scale of 2 sends (3, 0) to (16, 0), while
        // the swapped product sends it to (26, 0).
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    AffineTransform inverse() const {
        float det = a * d - b * c;
        // A transform that flattens the plane, such as a zero scale, cannot be undone; the
        // identity is returned, which callers cannot tell from a real result.
        if (det == 0.f) return {};
        float id = 1.f / det;
        // For scale 2 with tx 10, det is 4, giving scale 0.5 and tx -20 * 0.25 = -5, so 16 maps
        // back to 3.
        return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
    }
    // Axis-aligned bounds of a rectangle after this transform.
    Rect applyRect(const Rect& r) const {
        // Rotation or mirroring can make any corner the extreme one, so all four are mapped. A
        // quarter turn (a 0, b 1, c -1, d 0) takes a 2 x 1 rectangle at the origin to x -1..0, y
        // 0..2.
        Vec2 p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                     apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
        float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (auto& q : p) {
            x0 = std::min(x0, q.x);
            x1 = std::max(x1, q.x);
            y0 = std::min(y0, q.y);
            y1 = std::max(y1, q.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
    constexpr bool operator==(const AffineTransform&) const = default;
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

struct Color4F {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
    constexpr bool operator==(const Color4F&) const = default;
    constexpr Color4B toColor4B() const {
        auto c = [](float v) {
            // Clamping comes first because converting an out-of-range float to uint8_t is
            // undefined. Adding 0.5 rounds to nearest: 0.5 gives 128, and 1 gives 255.5, cut to
            // 255.
            return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
        };
        return {c(r), c(g), c(b), c(a)};
    }
};

}  // namespace eng
