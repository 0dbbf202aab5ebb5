/*
 * Recognises six-vertex quads that SDL can draw as a plain copy of a texture rectangle. Both tests
 * refuse a quad at the first mismatch, such as mixed colours, a vertex off the rectangle's corners
 * or texture edges off whole texels. findTurnedQuad reduces the vertices to corner numbers and
 * tries turns and flips until one reproduces the quad, while findUprightQuad relies on a fixed
 * vertex order and needs only direct comparisons. The output is to be read only after a true
 * result.
 */
#include "render/TurnedQuad.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

bool sameColor(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Where a corner of the source (x right, y down, each 0 or 1) lands in the destination after
// SDL's flip and then its clockwise turn.
void place(int sx, int sy, bool flipH, bool flipV, bool clockwise, int& dx, int& dy) {
    if (flipH) sx = 1 - sx;
    if (flipV) sy = 1 - sy;
    dx = clockwise ? 1 - sy : sy;
    dy = clockwise ? sx : 1 - sx;
}

// Rounds a texture coordinate to the nearest texel edge and accepts it within a thousandth of a
// texel: 0.25 of 64 texels gives 16 and passes, 0.26 gives 16.64 and is refused.
bool wholeTexel(float coordinate, int size, int& out) {
    const float texel = coordinate * float(size);
    out = int(std::lround(texel));
    return std::fabs(texel - float(out)) < 1e-3f;
}

}  // namespace

bool findTurnedQuad(const SDL_Vertex* v, int texW, int texH, TurnedQuad& out) {
    for (int i = 1; i < 6; ++i)
        if (!sameColor(v[i].color, v[0].color)) return false;
    // The rectangle comes from the first triangle alone; the second one has to land on the same
    // corners below.
    const float x0 = std::min({v[0].position.x, v[1].position.x, v[2].position.x}),
                x1 = std::max({v[0].position.x, v[1].position.x, v[2].position.x}),
                y0 = std::min({v[0].position.y, v[1].position.y, v[2].position.y}),
                y1 = std::max({v[0].position.y, v[1].position.y, v[2].position.y});
    // Written as a negation so that a NaN edge is refused along with an empty rectangle.
    if (!(x1 > x0 && y1 > y0)) return false;
    // The start values lie outside 0..1, so coordinates in that range replace them.
    float u0 = 2.f, u1 = -1.f, t0 = 2.f, t1 = -1.f;
    for (int i = 0; i < 6; ++i) {
        u0 = std::min(u0, v[i].tex_coord.x);
        u1 = std::max(u1, v[i].tex_coord.x);
        t0 = std::min(t0, v[i].tex_coord.y);
        t1 = std::max(t1, v[i].tex_coord.y);
    }
    // Each vertex must sit on a corner, both on screen and in the texture, and the two
    // triangles must cover the rectangle (they share its diagonal).
    int sx[6], sy[6], dx[6], dy[6];
    for (int i = 0; i < 6; ++i) {
        const SDL_Vertex& p = v[i];
        // The comparison is exact: a vertex that misses an edge by a rounding error makes the
        // whole quad fail.
        auto corner = [](float value, float lo, float hi, int& at) {
            if (value == lo)
                at = 0;
            else if (value == hi)
                at = 1;
            else
                return false;
            return true;
        };
        if (!corner(p.position.x, x0, x1, dx[i]) || !corner(p.position.y, y0, y1, dy[i]) ||
            !corner(p.tex_coord.x, u0, u1, sx[i]) || !corner(p.tex_coord.y, t0, t1, sy[i]))
            return false;
    }
    auto differ = [&](int a, int b) { return dx[a] != dx[b] || dy[a] != dy[b]; };
    // Each triangle needs three different corners; with a repeated one it would have no area.
    if (!differ(0, 1) || !differ(1, 2) || !differ(0, 2) || !differ(3, 4) || !differ(4, 5) ||
        !differ(3, 5))
        return false;
    int coveredCorners = 0;
    // The bits of c name a screen corner, c & 1 for right and c >> 1 for bottom, so c = 2 is the
    // bottom-left.
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i < 6; ++i)
            if (dx[i] == (c & 1) && dy[i] == (c >> 1)) {
                ++coveredCorners;
                break;
            }
    if (coveredCorners != 4) return false;
    // A quarter turn runs the screen's rows along the texture's columns.
    for (int clockwise = 0; clockwise < 2; ++clockwise) {
        // Bit 0 of flips mirrors horizontally, bit 1 vertically. A transposed tile (dx = sy, dy =
        // sx) matches the 270 degree turn with flips = 1, since place then gives dy = 1 - (1 - sx)
        // = sx.
        for (int flips = 0; flips < 4; ++flips) {
            bool matches = true;
            for (int i = 0; i < 6 && matches; ++i) {
                int px = 0, py = 0;
                place(sx[i], sy[i], flips & 1, flips & 2, clockwise, px, py);
                matches = px == dx[i] && py == dy[i];
            }
            if (!matches) continue;
            int tx0 = 0, tx1 = 0, ty0 = 0, ty1 = 0;
            if (!wholeTexel(u0, texW, tx0) || !wholeTexel(u1, texW, tx1) ||
                !wholeTexel(t0, texH, ty0) || !wholeTexel(t1, texH, ty1))
                return false;
            const float w = x1 - x0, h = y1 - y0, cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
            out.source = {tx0, ty0, tx1 - tx0, ty1 - ty0};
            // SDL turns the copy about its centre, so width and height are swapped here. A quad 32
            // wide and 16 high at (100, 50) has its centre at (116, 58) and gives {108, 42, 16,
            // 32}.
            out.destination = {cx - h * 0.5f, cy - w * 0.5f, h, w};
            out.angle = clockwise ? 90.0 : 270.0;
            out.flip = SDL_RendererFlip((flips & 1 ? SDL_FLIP_HORIZONTAL : 0) |
                                        (flips & 2 ? SDL_FLIP_VERTICAL : 0));
            out.color = v[0].color;
            return out.source.w > 0 && out.source.h > 0;
        }
    }
    return false;
}

}  // namespace eng

namespace eng {

bool findUprightQuad(const SDL_Vertex* v, int texW, int texH, UprightQuad& out) {
    const SDL_Vertex &bl = v[0], &br = v[1], &tl = v[2], &tr = v[4];
    auto same = [](const SDL_Vertex& a, const SDL_Vertex& b) {
        return a.position.x == b.position.x && a.position.y == b.position.y &&
               a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y &&
               sameColor(a.color, b.color);
    };
    // Vertices 3 and 5 must repeat 1 and 2 exactly; after that the four named corners describe the
    // whole quad.
    if (!same(v[3], br) || !same(v[5], tl) || !sameColor(br.color, bl.color) ||
        !sameColor(tl.color, bl.color) || !sameColor(tr.color, bl.color))
        return false;
    if (bl.position.y != br.position.y || tl.position.y != tr.position.y ||
        bl.position.x != tl.position.x || br.position.x != tr.position.x ||
        !(br.position.x > bl.position.x) || !(bl.position.y > tl.position.y))
        return false;
    // Texture coordinates must grow in the same directions as the screen's, which keeps mirrored
    // quads out.
    if (bl.tex_coord.x != tl.tex_coord.x || br.tex_coord.x != tr.tex_coord.x ||
        bl.tex_coord.y != br.tex_coord.y || tl.tex_coord.y != tr.tex_coord.y ||
        !(br.tex_coord.x > bl.tex_coord.x) || !(bl.tex_coord.y > tl.tex_coord.y))
        return false;
    int tx0 = 0, tx1 = 0, ty0 = 0, ty1 = 0;
    if (!wholeTexel(bl.tex_coord.x, texW, tx0) || !wholeTexel(br.tex_coord.x, texW, tx1) ||
        !wholeTexel(tl.tex_coord.y, texH, ty0) || !wholeTexel(bl.tex_coord.y, texH, ty1))
        return false;
    out.source = {tx0, ty0, tx1 - tx0, ty1 - ty0};
    // Corners placed in floats give sizes like 63.99997, which SDL cuts to 63 pixels and
    // so stretches the picture (blurred) by one pixel; a size a hair off whole is whole.
    auto whole = [](float size) {
        const float r = std::round(size);
        return std::fabs(size - r) < 1e-3f ? r : size;
    };
    // Only the size is rounded, the position keeps its fraction; a size such as 63.5 is also left
    // as it is.
    out.destination = {bl.position.x, tl.position.y, whole(br.position.x - bl.position.x),
                       whole(bl.position.y - tl.position.y)};
    out.color = bl.color;
    return true;
}

}  // namespace eng
