/*
 * Draws pictures, triangles and flat fills on the CPU into a 32-bit ARGB surface, following SDL's
 * rounding and clipping. Batched triangles are joined into upright rectangles where they match and
 * go on as copies, mirrored copies or fills; the rest are filled one by one. Picture copies are
 * stretched or turned in scratch surfaces when their size or direction differs, then meet in one
 * blit that clips them and picks the pixel loop. A frame's clear can be held back, so the drawing
 * paths announce what they will overwrite before they touch the target. Scratch contents last only
 * until the same slot is used again.
 */
#include "render/SoftwareCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "render/AlphaBlit.h"
#include "render/TriangleFiller.h"

namespace eng {

namespace {

// Scratch slots: a stretched or cropped picture, and its turned copy or a blended fill.
constexpr int kStaged = 0;
constexpr int kTurned = 1;
// Largest scratch side: a picture stretched beyond it is stretched in its visible part only.
constexpr int kMaxScratchSide = 4096;

// Packs a colour as one ARGB8888 pixel: red 255, green 128, blue 0, alpha 255 gives 0xffff8000.
uint32_t argb(SDL_Color c) {
    return (uint32_t(c.a) << 24) | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
}

bool sameColor(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Compares exactly, with no tolerance: corners count as shared only when the caller repeats the
// same floats. Texture coordinates are left out for a plain fill, where they change nothing.
bool sameVertex(const SDL_Vertex& a, const SDL_Vertex& b, bool textured) {
    return a.position.x == b.position.x && a.position.y == b.position.y &&
           (!textured || (a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y)) &&
           sameColor(a.color, b.color);
}

// Tests for a positive overlap with a target of w x h whose corner is at 0, 0; a rectangle that
// only touches an edge, or has no width, does not count.
bool intersects(const SDL_FRect& a, float w, float h) {
    const float x0 = std::max(a.x, 0.f), x1 = std::min(a.x + a.w, w);
    const float y0 = std::max(a.y, 0.f), y1 = std::min(a.y + a.h, h);
    return x1 > x0 && y1 > y0;
}

// Conversion to int cuts towards zero, so 10.9 becomes 10 and -0.5 becomes 0, not -1. Position and
// size are cut separately.
SDL_Rect truncated(const SDL_FRect& r) {
    return {int(r.x), int(r.y), int(r.w), int(r.h)};
}

// Any mode other than blend and add is treated as a plain replacement.
FillBlend fillBlend(SDL_BlendMode mode) {
    if (mode == SDL_BLENDMODE_BLEND) return FillBlend::Blend;
    if (mode == SDL_BLENDMODE_ADD) return FillBlend::Add;
    return FillBlend::None;
}

uint32_t* pixelsOf(SDL_Surface* s) {
    return static_cast<uint32_t*>(s->pixels);
}

// SDL counts a row in bytes; the pixel loops here step through uint32_t, so the row length is
// turned into pixels.
int pitchOf(const SDL_Surface* s) {
    return s->pitch / 4;
}

// SDL's clipping of a whole-sized copy to the texture and the clip rectangle; false when
// nothing is left.
bool clipCopy(const SDL_Surface* texture, const SDL_Rect& clip, SDL_Rect& src, SDL_Rect& dst) {
    int sx = src.x, sy = src.y, w = src.w, h = src.h;
    // What is cut off at the left or top of the source also moves the destination, so the
    // remaining texels land where they would have been. With src.x = -2, width 10 and dst.x = 5, 8
    // pixels are left, going from source column 0 to target column 7.
    if (sx < 0) {
        w += sx;
        dst.x -= sx;
        sx = 0;
    }
    w = std::min(w, texture->w - sx);
    if (sy < 0) {
        h += sy;
        dst.y -= sy;
        sy = 0;
    }
    h = std::min(h, texture->h - sy);
    if (const int dx = clip.x - dst.x; dx > 0) {
        w -= dx;
        dst.x += dx;
        sx += dx;
    }
    // An overhang on the right only shortens the row: at dst.x = 90 with 20 pixels and a clip
    // ending at 100, 10 are left. It is measured after the left cut, which has already changed
    // dst.x and w.
    if (const int dx = dst.x + w - clip.x - clip.w; dx > 0) w -= dx;
    if (const int dy = clip.y - dst.y; dy > 0) {
        h -= dy;
        dst.y += dy;
        sy += dy;
    }
    if (const int dy = dst.y + h - clip.y - clip.h; dy > 0) h -= dy;
    src = {sx, sy, w, h};
    dst.w = w;
    dst.h = h;
    return w > 0 && h > 0;
}

// SDL's clipping of a stretched copy to the target's clip rectangle: both rectangles shrink
// in proportion and are rounded to whole pixels; false when nothing is left.
bool clipStretch(const SDL_Surface* texture, const SDL_Rect& clip, SDL_Rect& src, SDL_Rect& dst) {
    // Divides by the source size, so the source must not be empty. Example: 10 texels stretched to
    // 40 pixels at x = -8 with a clip starting at 0 have scale 4; the 8 hidden pixels take 2
    // texels, leaving texels 2 to 10 on pixels 0 to 32.
    const double scaleW = double(dst.w) / src.w, scaleH = double(dst.h) / src.h;
    double sx0 = src.x, sy0 = src.y, sx1 = src.x + src.w, sy1 = src.y + src.h;
    double dx0 = dst.x - clip.x, dy0 = dst.y - clip.y;
    double dx1 = dx0 + dst.w, dy1 = dy0 + dst.h;
    if (dx0 < 0) {
        sx0 -= dx0 / scaleW;
        dx0 = 0;
    }
    if (dx1 > clip.w) {
        sx1 -= (dx1 - clip.w) / scaleW;
        dx1 = clip.w;
    }
    if (dy0 < 0) {
        sy0 -= dy0 / scaleH;
        dy0 = 0;
    }
    if (dy1 > clip.h) {
        sy1 -= (dy1 - clip.h) / scaleH;
        dy1 = clip.h;
    }
    dx0 += clip.x;
    dx1 += clip.x;
    dy0 += clip.y;
    dy1 += clip.y;
    SDL_Rect s{int(std::round(sx0)), int(std::round(sy0)), int(std::round(sx1 - sx0)),
               int(std::round(sy1 - sy0))};
    SDL_Rect d{int(std::round(dx0)), int(std::round(dy0)), int(std::round(dx1 - dx0)),
               int(std::round(dy1 - dy0))};
    const SDL_Rect whole{0, 0, texture->w, texture->h};
    // Start and size are rounded separately, so a rectangle can pass the edge by a pixel: 1.5 to
    // 4.0 becomes start 2, width 3, ending at 5. Cutting against the texture and the clip keeps
    // the stretch inside both.
    SDL_IntersectRect(&whole, &s, &src);
    SDL_IntersectRect(&clip, &d, &dst);
    return dst.w > 0 && dst.h > 0 && src.w > 0 && src.h > 0;
}

// Where a picture of w x h pixels turned by a multiple of 90 degrees about `center` lands,
// relative to its unturned corner, as SDL's rotation places it; `quarter` is the number of
// quarter turns.
SDL_Rect turnedBox(int w, int h, double angle, SDL_FPoint center, int& quarter) {
    const double rad = angle * (M_PI / 180.0), s = std::sin(rad), c = std::cos(rad);
    double xs[4], ys[4];
    // The centres of the four corner pixels are turned, and the smallest results give the box's
    // corner. A 4 x 2 picture turned by 90 degrees about (2, 1) has its smallest centre at (1.5,
    // -0.5), so the box is {1, -1, 2, 4}, still centred on (2, 1).
    const double px[4] = {0.5, w - 0.5, 0.5, w - 0.5}, py[4] = {0.5, 0.5, h - 0.5, h - 0.5};
    for (int i = 0; i < 4; ++i) {
        const double x = px[i] - center.x, y = py[i] - center.y;
        xs[i] = c * x - s * y + center.x;
        ys[i] = s * x + c * y + center.y;
    }
    const int minX = int(std::floor(std::min({xs[0], xs[1], xs[2], xs[3]})));
    const int minY = int(std::floor(std::min({ys[0], ys[1], ys[2], ys[3]})));
    quarter = int(angle / 90) % 4;
    // The remainder keeps the sign of the angle: -90 gives -1, which becomes 3 quarter turns,
    // while 450 gives 1.
    if (quarter < 0) quarter += 4;
    const bool across = quarter & 1;
    return {minX, minY, across ? h : w, across ? w : h};
}

// SDL's quarter-turn copy: steps through the source as its rotation does (mirrors included).
void turnQuarter(const uint32_t* src, int srcPitch, int w, int h, int quarter, bool flipX,
                 bool flipY, uint32_t* dst, int dstPitch, int dstW, int dstH) {
    // The source is walked by an offset: incX moves on one destination pixel, incY goes from the
    // end of one destination row to the start of the next. A 3 x 2 picture with pitch 3 and one
    // quarter turn has incX = -3, incY = 7 and starts at 3, reading 3, 0, then 4, 1, then 5, 2.
    // Mirrors only reverse the sign of a step.
    const long pitch = flipY ? -srcPitch : srcPitch;
    const long unit = flipX ? -1 : 1;
    long incX = 0, incY = 0;
    int signX = 1, signY = 1;
    switch (quarter) {
        case 0:
            incX = unit;
            incY = pitch - w * incX;
            break;
        case 1:
            incX = -pitch;
            incY = unit - incX * h;
            signY = -1;
            break;
        case 2:
            incX = -unit;
            incY = -w * incX - pitch;
            signX = signY = -1;
            break;
        default:
            incX = pitch;
            incY = -incX * h - unit;
            signX = -1;
            break;
    }
    if (flipX) signX = -signX;
    if (flipY) signY = -signY;
    long at = 0;
    // The signs choose the source corner that becomes the first destination pixel. Between rows
    // the offset may lie outside the picture (-3 in the example above), which is harmless because
    // it is stepped by incY before the next read.
    if (signX < 0) at += w - 1;
    if (signY < 0) at += long(h - 1) * srcPitch;
    for (int y = 0; y < dstH; ++y, at += incY) {
        uint32_t* row = dst + long(y) * dstPitch;
        for (int x = 0; x < dstW; ++x, at += incX) row[x] = src[at];
    }
}

}  // namespace

SoftwareCanvas::~SoftwareCanvas() {
    for (SDL_Surface* s : scratch_) SDL_FreeSurface(s);
}

void SoftwareCanvas::setTarget(SDL_Surface* target) {
    // A held clear belongs to the old target, so it has to be painted before target_ changes.
    settle();
    target_ = target;
    // A null target is allowed: drawing calls then return without doing anything.
    if (!target_) return;
    kept_.forget(target_);  // what is drawn into it from now on changes its pixels
    SDL_SetClipRect(target_, nullptr);
    // Room for a picture the size of the target from the start, so frames do not grow them.
    for (int slot : {kStaged, kTurned}) scratch(slot, target_->w, target_->h);
}

void SoftwareCanvas::setClip(const SDL_Rect* clip) {
    // The clip is kept in the target surface itself, where the drawing code reads it back as
    // clip_rect; null means the whole surface. Since setTarget resets it, a clip has to be set
    // after the target.
    if (target_) SDL_SetClipRect(target_, clip);
}

void SoftwareCanvas::clear(SDL_Color color, const SDL_Rect* area) {
    if (!target_) return;
    SDL_Rect clip;
    SDL_GetClipRect(target_, &clip);
    // SDL_FillRect obeys the surface's clip, but a clear must also reach what lies outside it, so
    // the clip is lifted and put back. A null area clears the whole target.
    SDL_SetClipRect(target_, nullptr);
    SDL_FillRect(target_, area, argb(color));
    SDL_SetClipRect(target_, &clip);
}

void SoftwareCanvas::clearLater(SDL_Color color) {
    // Only notes the clear. If the pictures drawn next replace every pixel, it is never painted;
    // otherwise settle paints what they left.
    clearHeld_ = true;
    clearColor_ = color;
    replaced_ = {};
}

void SoftwareCanvas::settle() {
    if (!clearHeld_) return;
    clearHeld_ = false;
    if (!target_) return;
    const SDL_Rect& r = replaced_;
    if (r.w <= 0 || r.h <= 0) return clear(clearColor_);
    // The bands above, below, left and right of what was replaced.
    const int w = target_->w, h = target_->h;
    // The top and bottom bands take the full width and the side bands only the rows between, so no
    // pixel is cleared twice. For a 100 x 80 target with {10, 0, 80, 80} replaced, the first two
    // are empty and the sides are {0, 0, 10, 80} and {90, 0, 10, 80}.
    const SDL_Rect bands[4] = {{0, 0, w, r.y},
                               {0, r.y + r.h, w, h - r.y - r.h},
                               {0, r.y, r.x, r.h},
                               {r.x + r.w, r.y, w - r.x - r.w, r.h}};
    for (const SDL_Rect& band : bands)
        if (band.w > 0 && band.h > 0) clear(clearColor_, &band);
}

// Must run before pixels are written. A rectangle passed here is a promise that the caller will
// overwrite all of it; null means the draw blends or leaves gaps, so the cleared colour has to be
// there first.
void SoftwareCanvas::prepare(const SDL_Rect* replaced) {
    if (!clearHeld_) return;
    SDL_Rect clip, part;
    SDL_GetClipRect(target_, &clip);
    const SDL_Rect whole{0, 0, target_->w, target_->h};
    if (!replaced || !SDL_RectEquals(&clip, &whole) || !SDL_IntersectRect(replaced, &whole, &part))
        return settle();
    SDL_Rect& r = replaced_;
    const bool first = r.w <= 0 || r.h <= 0;
    // Two rectangles may be merged only when their union holds no uncovered pixel: same rows with
    // touching or overlapping columns, or the reverse. {0, 0, 50, 80} and {50, 0, 50, 80} join to
    // 100 columns; a second one starting at 60 would leave columns 50 to 59 without their clear.
    const bool besideX =
        part.y == r.y && part.h == r.h && part.x <= r.x + r.w && r.x <= part.x + part.w;
    const bool besideY =
        part.x == r.x && part.w == r.w && part.y <= r.y + r.h && r.y <= part.y + part.h;
    SDL_Rect joined;
    SDL_UnionRect(&r, &part, &joined);
    if (first) {
        r = part;
    } else if (besideX || besideY || SDL_RectEquals(&joined, &part)) {
        r = joined;
    } else if (!SDL_RectEquals(&joined, &r)) {
        // The new rectangle neither extends the old one cleanly nor lies within it, so the bands
        // around the old one are cleared now; the caller then draws over them.
        return settle();
    }
    // Everything has been replaced, so the clear is dropped unpainted.
    if (SDL_RectEquals(&r, &whole)) clearHeld_ = false;
}

void SoftwareCanvas::geometry(SDL_Surface* texture, const SDL_Vertex* v, int count,
                              SDL_BlendMode blend) {
    if (!target_ || count < 3) return;
    if (texture) {
        for (int i = 0; i < count; ++i) {
            const SDL_FPoint uv = v[i].tex_coord;
            if (uv.x < 0.f || uv.y < 0.f || uv.x > 1.f || uv.y > 1.f) return;  // as SDL refuses
        }
    }
    // Like SDL, take triangles in pairs and draw a pair that makes an upright rectangle of one
    // colour as a copy or a fill; shared corners are found by value.
    int prev[3] = {-1, -1, -1};
    // prev holds a triangle waiting for a partner, with -1 in its first entry when none waits.
    // Vertices left over after the last full three are ignored.
    for (int i = 0; i + 3 <= count; i += 3) {
        int k[3];
        for (int j = 0; j < 3; ++j) {
            k[j] = i + j;
            if (prev[0] == -1) continue;
            for (int p : prev)
                if (sameVertex(v[p], v[i + j], texture != nullptr)) {
                    // Takes the waiting triangle's index for an equal vertex, so that shared
                    // corners can afterwards be counted by comparing indices.
                    k[j] = p;
                    break;
                }
        }
        if (prev[0] == -1) {
            std::copy(k, k + 3, prev);
            continue;
        }
        int shared = 0;
        for (int p : prev) shared += (p == k[0] || p == k[1] || p == k[2]);
        bool isQuad = shared == 2;
        int a = -1, b = -1;
        if (isQuad) {
            const SDL_FPoint p0 = v[k[0]].position, p1 = v[k[1]].position, p2 = v[k[2]].position;
            // Looks in the newer triangle for the corner that is least in both x and y (a) and the
            // one that is greatest in both (b). Both must be in this triangle, so a quad is
            // recognised only when it is split from top left to bottom right; split along the
            // other diagonal it fails the test below and is drawn as two triangles.
            if (p0.x <= p1.x && p0.y <= p1.y)
                a = (p0.x <= p2.x && p0.y <= p2.y) ? k[0] : k[2];
            else
                a = (p1.x <= p2.x && p1.y <= p2.y) ? k[1] : k[2];
            if (p0.x >= p1.x && p0.y >= p1.y)
                b = (p0.x >= p2.x && p0.y >= p2.y) ? k[0] : k[2];
            else
                b = (p1.x >= p2.x && p1.y >= p2.y) ? k[1] : k[2];
            const int c = (k[0] != a && k[0] != b) ? k[0] : (k[1] != a && k[1] != b) ? k[1] : k[2];
            const int c2 = (prev[0] != a && prev[0] != b)   ? prev[0]
                           : (prev[1] != a && prev[1] != b) ? prev[1]
                                                            : prev[2];
            const SDL_FPoint pa = v[a].position, pb = v[b].position;
            auto rectangle = [&](int third) {
                const SDL_FPoint pc = v[third].position;
                return (pa.x == pc.x && pb.y == pc.y) || (pa.y == pc.y && pb.x == pc.x);
            };
            // The third corner of each triangle must complete the rectangle, and all four colours
            // must agree, because a copy or fill takes a single colour.
            isQuad = rectangle(c) && rectangle(c2) && sameColor(v[a].color, v[b].color) &&
                     sameColor(v[a].color, v[c].color) && sameColor(v[a].color, v[c2].color);
        }
        if (isQuad) {
            rectQuad(texture, v[a], v[b], v[k[0]].color, blend);
            prev[0] = -1;
        } else {
            // No match: the waiting triangle is drawn now and the newer one waits in its place, as
            // it may still pair with the next. This keeps the drawing order.
            triangle(texture, v, prev, blend);
            std::copy(k, k + 3, prev);
        }
    }
    if (prev[0] != -1) triangle(texture, v, prev, blend);
}

void SoftwareCanvas::triangle(SDL_Surface* texture, const SDL_Vertex* v, const int* k,
                              SDL_BlendMode blend) {
    FillCorner c[3];
    for (int i = 0; i < 3; ++i) {
        const SDL_Vertex& p = v[k[i]];
        // Corners are cut to whole pixels and texture coordinates to whole texels: 0.5 on a
        // texture 64 wide gives 32, and 1.0 gives 64, one past the last texel.
        c[i].x = int(p.position.x);
        c[i].y = int(p.position.y);
        if (texture) {
            c[i].u = int(p.tex_coord.x * float(texture->w));
            c[i].v = int(p.tex_coord.y * float(texture->h));
        }
        c[i].color = p.color;
    }
    PixelArea area{pixelsOf(target_), pitchOf(target_), 0, 0, target_->clip_rect};
    if (texture) {
        // A triangle does not cover a whole rectangle, so it can never stand in for a held clear.
        prepare(nullptr);
        const TexelArea texels{pixelsOf(texture), pitchOf(texture), texture->w, texture->h};
        fillTriangle(area, &texels, c, fillBlend(blend));
        return;
    }
    if (blend == SDL_BLENDMODE_NONE) {
        prepare(nullptr);
        fillTriangle(area, nullptr, c, FillBlend::None);
        return;
    }
    // SDL fills a blended triangle into a transparent surface of its box and blends that.
    SDL_Rect box;
    if (!triangleBounds(c, target_->clip_rect, box)) return;
    SDL_Surface* s = scratch(kTurned, box.w, box.h);
    if (!s) return;
    prepare(nullptr);
    // The scratch surface may be larger than the box and still hold an earlier picture, so the
    // box's part of each row is made transparent before the fill.
    for (int y = 0; y < box.h; ++y) std::memset(pixelsOf(s) + long(y) * pitchOf(s), 0, box.w * 4u);
    fillTriangle({pixelsOf(s), pitchOf(s), box.x, box.y, box}, nullptr, c, FillBlend::None);
    // The vertex colours are already in the filled pixels, so the blit gets white and does not
    // tint them again.
    blit(s, {0, 0, box.w, box.h}, box, {255, 255, 255, 255}, blend);
}

void SoftwareCanvas::rectQuad(SDL_Surface* texture, const SDL_Vertex& topLeft,
                              const SDL_Vertex& bottomRight, SDL_Color color, SDL_BlendMode blend) {
    const SDL_FRect d{topLeft.position.x, topLeft.position.y,
                      bottomRight.position.x - topLeft.position.x,
                      bottomRight.position.y - topLeft.position.y};
    SDL_Rect s{};
    if (texture) {
        const float tw = float(texture->w), th = float(texture->h);
        s.x = int(topLeft.tex_coord.x * tw);
        s.y = int(topLeft.tex_coord.y * th);
        // The size is taken from the already truncated start: on a texture 64 wide, 0.1 to 0.5
        // starts at texel 6 and is 32 - 6 = 26 wide. A negative size means the picture is
        // mirrored. A size of zero either way sends the quad to the plain fill below.
        s.w = int(bottomRight.tex_coord.x * tw - float(s.x));
        s.h = int(bottomRight.tex_coord.y * th - float(s.y));
    }
    if (texture && s.w != 0 && s.h != 0) {
        if (s.w > 0 && s.h > 0) return copy(texture, s, d, color, blend);
        int flip = SDL_FLIP_NONE;
        // Turns a mirrored span into a positive one plus a flip: from 1 to 0 on 64 texels gives x
        // = 64, w = -64, which becomes x = 0, w = 64.
        if (s.w < 0) {
            flip |= SDL_FLIP_HORIZONTAL;
            s.w = -s.w;
            s.x -= s.w;
        }
        if (s.h < 0) {
            flip |= SDL_FLIP_VERTICAL;
            s.h = -s.h;
            s.y -= s.h;
        }
        return copyEx(texture, s, d, 0.0, SDL_RendererFlip(flip), color, blend);
    }
    // SDL blends every such fill; an opaque colour, or a fill meant to replace what is below,
    // is written as it is.
    if (d.w != 0.f && d.h != 0.f)
        fillRect(d, color, color.a == 255 || (!texture && blend == SDL_BLENDMODE_NONE));
}

void SoftwareCanvas::fillRect(const SDL_FRect& f, SDL_Color color, bool opaque) {
    const SDL_Rect r{int(f.x), int(f.y), std::max(int(f.w), 1), std::max(int(f.h), 1)};
    SDL_Rect clipped;
    if (!SDL_IntersectRect(&r, &target_->clip_rect, &clipped)) return;
    if (opaque) {
        // Every pixel of the clipped rectangle is written, so it can count towards replacing a
        // held clear; the blended fill further down reads what is below and cannot.
        prepare(&clipped);
        SDL_FillRect(target_, &clipped, argb(color));
        return;
    }
    prepare(nullptr);
    blendFill(pixelsOf(target_) + long(clipped.y) * pitchOf(target_) + clipped.x, pitchOf(target_),
              clipped.w, clipped.h, color);
}

void SoftwareCanvas::copy(SDL_Surface* texture, const SDL_Rect& source,
                          const SDL_FRect& destination, SDL_Color mod, SDL_BlendMode blend) {
    if (!target_) return;
    const SDL_Rect whole{0, 0, texture->w, texture->h};
    SDL_Rect src;
    // Only the source is cut to the texture here. The destination keeps its size, so the remaining
    // texels are stretched over all of it.
    if (!SDL_IntersectRect(&source, &whole, &src)) return;
    if (!intersects(destination, float(target_->w), float(target_->h))) return;
    SDL_Rect dst = truncated(destination);
    // Equal sizes need no scratch surface.
    if (src.w == dst.w && src.h == dst.h) return blit(texture, src, dst, mod, blend);
    const bool outside =
        dst.x < 0 || dst.y < 0 || dst.x + dst.w > target_->w || dst.y + dst.h > target_->h;
    // Partly outside, it is stretched whole, then cut by the blit, as SDL does it; otherwise
    // (or too large to stretch whole) cut to the clip first.
    if (!outside || dst.w > kMaxScratchSide || dst.h > kMaxScratchSide) {
        SDL_Rect clip;
        SDL_GetClipRect(target_, &clip);
        if (!clipStretch(texture, clip, src, dst)) return;
    }
    SDL_Surface* s = stretched(texture, src, dst.w, dst.h);
    if (!s) return;
    blit(s, {0, 0, dst.w, dst.h}, dst, mod, blend);
}

void SoftwareCanvas::blit(SDL_Surface* from, SDL_Rect source, SDL_Rect destination, SDL_Color mod,
                          SDL_BlendMode blend) {
    // The loops below work on bare pixel pointers and check no bounds, so nothing may be read or
    // written before this cut.
    if (!clipCopy(from, target_->clip_rect, source, destination)) return;
    const bool modulated = mod.r != 255 || mod.g != 255 || mod.b != 255 || mod.a != 255;
    // Only a copy without blending overwrites every pixel of its destination.
    prepare(blend == SDL_BLENDMODE_NONE ? &destination : nullptr);
    const uint32_t* src = pixelsOf(from) + long(source.y) * pitchOf(from) + source.x;
    uint32_t* dst = pixelsOf(target_) + long(destination.y) * pitchOf(target_) + destination.x;
    if (blend == SDL_BLENDMODE_BLEND && !modulated) {
        blendCopy(src, pitchOf(from), dst, pitchOf(target_), destination.w, destination.h);
    } else if (blend == SDL_BLENDMODE_BLEND || blend == SDL_BLENDMODE_ADD) {
        tintedCopy(src, pitchOf(from), dst, pitchOf(target_), destination.w, destination.h, mod,
                   fillBlend(blend));
    } else if (modulated) {
        tintedCopy(src, pitchOf(from), dst, pitchOf(target_), destination.w, destination.h, mod,
                   FillBlend::None);
    } else {
        for (int y = 0; y < destination.h; ++y)
            std::memcpy(dst + long(y) * pitchOf(target_), src + long(y) * pitchOf(from),
                        size_t(destination.w) * 4);
    }
}

void SoftwareCanvas::copyEx(SDL_Surface* texture, const SDL_Rect& source,
                            const SDL_FRect& destination, double angle, SDL_RendererFlip flip,
                            SDL_Color mod, SDL_BlendMode blend) {
    // Whole turns such as 0, 360 or -720 without a mirror are plain copies. Other angles must be
    // multiples of 90, because only the number of quarter turns is used below.
    if (flip == SDL_FLIP_NONE && int(angle / 360) == angle / 360)
        return copy(texture, source, destination, mod, blend);
    if (!target_) return;
    const SDL_Rect whole{0, 0, texture->w, texture->h};
    SDL_Rect src;
    if (!SDL_IntersectRect(&source, &whole, &src)) return;
    const SDL_Rect dst = truncated(destination);
    if (dst.w <= 0 || dst.h <= 0 || dst.w > kMaxScratchSide || dst.h > kMaxScratchSide) return;
    const SDL_FPoint center{destination.w / 2.f, destination.h / 2.f};
    // Modulation goes before the turn when nothing blends it in afterwards.
    const bool modulated = mod.r != 255 || mod.g != 255 || mod.b != 255 || mod.a != 255;
    const bool modulateFirst = blend == SDL_BLENDMODE_NONE && modulated;
    const uint32_t* from = pixelsOf(texture) + long(src.y) * pitchOf(texture) + src.x;
    int fromPitch = pitchOf(texture);
    if (src.w != dst.w || src.h != dst.h || modulateFirst) {
        SDL_Surface* s =
            src.w == dst.w && src.h == dst.h ? texture : stretched(texture, src, dst.w, dst.h);
        if (!s) return;
        if (s != texture) {
            // A stretched picture starts at the corner of its surface, so the offset to the source
            // rectangle no longer applies.
            from = pixelsOf(s);
            fromPitch = pitchOf(s);
        }
        if (modulateFirst) {
            // This may be the very surface the stretch was written to. It is already large enough,
            // so scratch returns it without making a new one, `from` stays valid and the tint is
            // done in place. A kept stretch is copied out instead and stays untinted.
            SDL_Surface* tinted = scratch(kStaged, dst.w, dst.h);
            if (!tinted) return;
            tintedCopy(from, fromPitch, pixelsOf(tinted), pitchOf(tinted), dst.w, dst.h, mod,
                       FillBlend::None);
            from = pixelsOf(tinted);
            fromPitch = pitchOf(tinted);
        }
    }
    int quarter = 0;
    const SDL_Rect box = turnedBox(dst.w, dst.h, angle, center, quarter);
    // Needs a slot of its own, since the turn reads the staged picture while it writes here.
    SDL_Surface* turned = scratch(kTurned, box.w, box.h);
    if (!turned) return;
    turnQuarter(from, fromPitch, dst.w, dst.h, quarter, flip & SDL_FLIP_HORIZONTAL,
                flip & SDL_FLIP_VERTICAL, pixelsOf(turned), pitchOf(turned), box.w, box.h);
    // The box is relative to the unturned corner, hence the sum. White is passed when the tint has
    // already been applied, so it does not count twice.
    blit(turned, {0, 0, box.w, box.h}, {dst.x + box.x, dst.y + box.y, box.w, box.h},
         modulateFirst ? SDL_Color{255, 255, 255, 255} : mod, blend);
}

SDL_Surface* SoftwareCanvas::stretched(SDL_Surface* texture, const SDL_Rect& source, int w, int h) {
    // A picture stretched onto itself changes under its copy: that one is not kept.
    if (texture != target_)
        if (SDL_Surface* kept = kept_.stretch(texture, source, w, h, stretcher_)) return kept;
    // The result fills the top left w x h of a surface that may be larger, so callers must pass
    // that size along. It belongs to the canvas and must not be freed by them.
    SDL_Surface* s = scratch(kStaged, w, h);
    if (!s) return nullptr;
    stretcher_.stretch(texture, source, s, {0, 0, w, h});
    return s;
}

SDL_Surface* SoftwareCanvas::scratch(int slot, int w, int h) {
    SDL_Surface*& s = scratch_[size_t(slot)];
    if (s && s->w >= w && s->h >= h) return s;
    // Each side only grows: an 800 x 480 slot asked for 100 x 600 becomes 800 x 600, so
    // alternating shapes do not remake it each time. The old size is read before the surface is
    // freed.
    const int nw = std::max(w, s ? s->w : 0), nh = std::max(h, s ? s->h : 0);
    SDL_FreeSurface(s);
    // Growing loses the old pixels and leaves earlier pointers to the slot dangling. On failure
    // the slot is null, which callers check, and the next request tries again.
    s = SDL_CreateRGBSurfaceWithFormat(0, nw, nh, 32, SDL_PIXELFORMAT_ARGB8888);
    return s;
}

}  // namespace eng
