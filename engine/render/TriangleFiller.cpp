#include "render/TriangleFiller.h"

#include <algorithm>

#include "render/PixelLanes.h"
#include "render/PixelMath.h"

namespace eng {

namespace {

using pixel::argb;
using pixel::blendTexel;

// Corners in SDL's half-pixel units: a pixel centre lies at an odd coordinate.
struct Point {
    int64_t x, y;
};

int64_t cross(Point a, Point b, int64_t cx, int64_t cy) {
    return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

// Pixels whose centre lies on a top or left edge belong to the triangle; on others, not.
bool isTopLeft(Point a, Point b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// a / b rounded down, b > 0, with `inverse` 1 / b; through a double, which is faster than an
// integer division and off by at most one for the sizes met here, then corrected.
int64_t floorDiv(int64_t a, int64_t b, double inverse, int64_t& rest) {
    int64_t q = int64_t(double(a) * inverse);
    rest = a - q * b;
    while (rest < 0) {
        --q;
        rest += b;
    }
    while (rest >= b) {
        ++q;
        rest -= b;
    }
    return q;
}

// One edge function: inside where value + bias >= 0; it grows by stepX a pixel to the right
// and by stepY a row down.
struct Edge {
    int64_t row, stepX, stepY, bias;
};

// A quotient value / divisor stepped exactly: q + r / divisor with 0 <= r < divisor.
struct Stepper {
    int64_t q = 0, r = 0, dq = 0, dr = 0, divisor = 1;
    double inverse = 1.0;  // a multiply is quicker than a division, row after row
    void setStep(int64_t step, int64_t d) {
        divisor = d;
        inverse = 1.0 / double(d);
        dq = floorDiv(step, d, inverse, dr);
    }
    void reset(int64_t value) { q = floorDiv(value, divisor, inverse, r); }
    void advance() { q += dq + carries(); }
    // Steps the remainder only: 1 when the quotient gains one more than dq, else 0. Without a
    // branch, as the carries come irregularly.
    int64_t carries() {
        r += dr;
        const int64_t carry = r >= divisor;
        r -= divisor & -carry;
        return carry;
    }
};

using TexelFunction = void (*)(uint32_t, unsigned, unsigned, unsigned, unsigned, uint32_t&);

template <FillBlend B>
TexelFunction texelFunction(bool modColor, bool modAlpha) {
    if (modColor) return modAlpha ? blendTexel<B, true, true> : blendTexel<B, true, false>;
    return modAlpha ? blendTexel<B, false, true> : blendTexel<B, false, false>;
}

TexelFunction texelFunction(FillBlend blend, bool modColor, bool modAlpha) {
    switch (blend) {
        case FillBlend::None:
            return texelFunction<FillBlend::None>(modColor, modAlpha);
        case FillBlend::Add:
            return texelFunction<FillBlend::Add>(modColor, modAlpha);
        case FillBlend::Blend:
            break;
    }
    return texelFunction<FillBlend::Blend>(modColor, modAlpha);
}

struct Setup {
    Edge e[3];
    int64_t area = 0;
    SDL_Rect box{};
};

// Edge functions of the triangle at the centre of the box's first pixel, as SDL sets them up.
bool setUp(const FillCorner* c, const SDL_Rect& clip, Setup& s) {
    const Point d[3] = {{int64_t(c[0].x) * 2, int64_t(c[0].y) * 2},
                        {int64_t(c[1].x) * 2, int64_t(c[1].y) * 2},
                        {int64_t(c[2].x) * 2, int64_t(c[2].y) * 2}};
    int64_t area = cross(d[0], d[1], d[2].x, d[2].y);
    if (area == 0 || !triangleBounds(c, clip, s.box)) return false;
    const bool clockwise = area > 0;
    const int64_t sign = clockwise ? 1 : -1;
    s.area = area * sign;
    const int64_t px = int64_t(s.box.x) * 2 + 1, py = int64_t(s.box.y) * 2 + 1;
    const int pairs[3][2] = {{1, 2}, {2, 0}, {0, 1}};
    for (int i = 0; i < 3; ++i) {
        const Point a = d[pairs[i][0]], b = d[pairs[i][1]];
        s.e[i] = {cross(a, b, px, py) * sign, (a.y - b.y) * 2 * sign, (b.x - a.x) * 2 * sign,
                  isTopLeft(a, b, clockwise) ? 0 : -1};
    }
    return true;
}

// The pixels of each row (box-relative) inside all three edges, row after row: pixel x is
// inside an edge where t + x * stepX >= 0, t = row + bias + y * stepY, so each edge bounds the
// row by t / |stepX|, which steps from row to row without a division.
class Spans {
  public:
    explicit Spans(const Setup& s) : w_(s.box.w) {
        for (int i = 0; i < 3; ++i) {
            const Edge& e = s.e[i];
            edge_[i] = e.stepX;
            flat_[i] = e.row + e.bias;
            flatStep_[i] = e.stepY;
            if (e.stepX != 0) {
                bound_[i].setStep(e.stepY, e.stepX > 0 ? e.stepX : -e.stepX);
                bound_[i].reset(e.row + e.bias);
            }
        }
    }
    // The current row's span [lo, hi], empty when lo > hi; then moves to the next row.
    void next(int64_t& lo, int64_t& hi) {
        lo = 0;
        hi = w_ - 1;
        for (int i = 0; i < 3; ++i) {
            if (edge_[i] > 0) {
                lo = std::max(lo, -bound_[i].q);
            } else if (edge_[i] < 0) {
                hi = std::min(hi, bound_[i].q);
            } else if (flat_[i] < 0) {
                hi = -1;
            }
            if (edge_[i] != 0) bound_[i].advance();
            flat_[i] += flatStep_[i];
        }
    }

  private:
    int64_t w_;
    int64_t edge_[3], flat_[3], flatStep_[3];
    Stepper bound_[3];
};

#if defined(__SSE2__)
// Four neighbouring pixels' texel indices at once, each lane moved four pixels a step: the
// remainders of both Steppers and the index, as that many single steps would leave them.
class FourSteps {
  public:
    // For steppers set to their steps, `stepAt` the index's whole step; false when the sums
    // could leave 32 bits.
    bool setUp(const Stepper& u, const Stepper& v, int64_t pitch, int64_t stepAt, int64_t texels) {
        const int64_t divisor = u.divisor;
        constexpr int64_t kLimit = int64_t(1) << 30;
        if (divisor >= kLimit || v.divisor != divisor || texels >= kLimit) return false;
        // k single steps: the remainders gain k * dr modulo the divisor, the index k whole
        // steps and the carries of k * dr; k = 4 is the step from one group to the next.
        alignas(16) int32_t restU[5], restV[5], index[5];
        for (int k = 0; k <= 4; ++k) {
            const int64_t ku = k * u.dr, kv = k * v.dr;
            const int64_t at = k * stepAt + ku / divisor + pitch * (kv / divisor);
            if (at >= kLimit || at <= -kLimit) return false;
            restU[k] = int32_t(ku % divisor);
            restV[k] = int32_t(kv % divisor);
            index[k] = int32_t(at);
        }
        laneU_ = _mm_load_si128(reinterpret_cast<const __m128i*>(restU));
        laneV_ = _mm_load_si128(reinterpret_cast<const __m128i*>(restV));
        laneAt_ = _mm_load_si128(reinterpret_cast<const __m128i*>(index));
        stepU_ = _mm_set1_epi32(restU[4]);
        stepV_ = _mm_set1_epi32(restV[4]);
        step_ = _mm_set1_epi32(index[4]);
        pitch_ = _mm_set1_epi32(int(pitch));
        divisor_ = _mm_set1_epi32(int(divisor));
        last_ = _mm_set1_epi32(int(divisor - 1));
        return true;
    }
    // Lanes for the pixel the steppers and `at` stand at and the three after it.
    void start(const Stepper& u, const Stepper& v, int64_t at) {
        ru_ = _mm_add_epi32(_mm_set1_epi32(int(u.r)), laneU_);
        rv_ = _mm_add_epi32(_mm_set1_epi32(int(v.r)), laneV_);
        at_ = _mm_add_epi32(_mm_set1_epi32(int(at)), laneAt_);
        carry();
    }
    // The four texels, then on four pixels.
    __m128i next(const uint32_t* pixels) {
        alignas(16) int32_t index[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(index), at_);
        ru_ = _mm_add_epi32(ru_, stepU_);
        rv_ = _mm_add_epi32(rv_, stepV_);
        at_ = _mm_add_epi32(at_, step_);
        carry();
        return _mm_setr_epi32(int(pixels[index[0]]), int(pixels[index[1]]), int(pixels[index[2]]),
                              int(pixels[index[3]]));
    }
    // The texel indices of the four lanes.
    void indices(int32_t (&index)[4]) const {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(index), at_);
    }

  private:
    // A remainder that reached the divisor carries into its texel column or row.
    void carry() {
        const __m128i carryU = _mm_cmpgt_epi32(ru_, last_), carryV = _mm_cmpgt_epi32(rv_, last_);
        ru_ = _mm_sub_epi32(ru_, _mm_and_si128(carryU, divisor_));
        rv_ = _mm_sub_epi32(rv_, _mm_and_si128(carryV, divisor_));
        at_ = _mm_add_epi32(_mm_sub_epi32(at_, carryU), _mm_and_si128(carryV, pitch_));
    }

    // Zeroed so that GCC's -O3 sees them set on the path where setUp refuses early.
    __m128i ru_{}, rv_{}, at_{}, laneU_{}, laneV_{}, laneAt_{}, stepU_{}, stepV_{}, step_{},
        pitch_{}, divisor_{}, last_{};
};
#endif

template <FillBlend B, bool ModColor, bool ModAlpha>
void fillTextured(const PixelArea& target, const TexelArea& tex, const Setup& s,
                  const int64_t (&su)[3], const int64_t (&sv)[3], SDL_Color m) {
    // Texel = (w0 * s0 + w1 * s1 + w2 * s2) / area, written as SDL writes it.
    const int64_t au = su[0] - su[2], bu = su[1] - su[2], cu = su[2] * s.area;
    const int64_t av = sv[0] - sv[2], bv = sv[1] - sv[2], cv = sv[2] * s.area;
    const int64_t stepU = s.e[0].stepX * au + s.e[1].stepX * bu;
    const int64_t stepV = s.e[0].stepX * av + s.e[1].stepX * bv;
    Stepper u, v;
    u.setStep(stepU, s.area);
    v.setStep(stepV, s.area);
    // The texel's index steps as its column and row do.
    const int64_t pitch = tex.pitch;
    const int64_t stepAt = v.dq * pitch + u.dq;
#if defined(__SSE2__)
    constexpr bool kModulated = ModColor || ModAlpha;
    const __m128i mod = pixel::modLanes(m);
    FourSteps four;
    const bool fourAtOnce = four.setUp(u, v, pitch, stepAt, pitch * tex.h);
#endif
    Spans spans(s);
    for (int64_t y = 0; y < s.box.h; ++y) {
        int64_t lo, hi;
        spans.next(lo, hi);
        if (lo > hi) continue;
        const int64_t w0 = s.e[0].row + y * s.e[0].stepY + lo * s.e[0].stepX;
        const int64_t w1 = s.e[1].row + y * s.e[1].stepY + lo * s.e[1].stepX;
        u.reset(w0 * au + w1 * bu + cu);
        v.reset(w0 * av + w1 * bv + cv);
        int64_t at = v.q * pitch + u.q;
        uint32_t* d = target.pixels + (s.box.y + y - target.originY) * target.pitch +
                      (s.box.x + lo - target.originX);
#if defined(__SSE2__)
        if (fourAtOnce) {
            four.start(u, v, at);
            int64_t x = lo;
            for (; x + 3 <= hi; x += 4, d += 4) {
                const __m128i texels = four.next(tex.pixels);
                // Transparent texels blended or added leave the target as it is; opaque ones
                // unmodulated and blended replace it.
                if (B != FillBlend::None && pixel::allClear(texels)) continue;
                __m128i* out = reinterpret_cast<__m128i*>(d);
                if (B == FillBlend::Blend && !kModulated && pixel::allSolid(texels)) {
                    _mm_storeu_si128(out, texels);
                    continue;
                }
                _mm_storeu_si128(out,
                                 pixel::tintFour<B, kModulated>(texels, _mm_loadu_si128(out), mod));
            }
            // The last few pixels from the lanes that stand at them.
            int32_t index[4];
            four.indices(index);
            for (int k = 0; x <= hi; ++x, ++k, ++d)
                blendTexel<B, ModColor, ModAlpha>(tex.pixels[index[k]], m.r, m.g, m.b, m.a, *d);
            continue;
        }
#endif
        for (int64_t x = lo; x <= hi; ++x, ++d) {
            blendTexel<B, ModColor, ModAlpha>(tex.pixels[at], m.r, m.g, m.b, m.a, *d);
            at += stepAt + u.carries() + (pitch & -v.carries());
        }
    }
}

template <FillBlend B>
void fillTexturedUniform(const PixelArea& target, const TexelArea& tex, const Setup& s,
                         const int64_t (&su)[3], const int64_t (&sv)[3], SDL_Color m) {
    const bool modColor = m.r != 255 || m.g != 255 || m.b != 255, modAlpha = m.a != 255;
    if (modColor && modAlpha) return fillTextured<B, true, true>(target, tex, s, su, sv, m);
    if (modColor) return fillTextured<B, true, false>(target, tex, s, su, sv, m);
    if (modAlpha) return fillTextured<B, false, true>(target, tex, s, su, sv, m);
    fillTextured<B, false, false>(target, tex, s, su, sv, m);
}

// Corners of different colours: each pixel's colour is interpolated as SDL does it, with a
// division per channel. Rare in practice (flat-coloured pictures are the rule).
void fillShaded(const PixelArea& target, const TexelArea* tex, const Setup& s,
                const int64_t (&su)[3], const int64_t (&sv)[3], const FillCorner* c,
                FillBlend blend) {
    bool modColor = false, modAlpha = false;
    for (int i = 0; i < 3; ++i) {
        modColor |= c[i].color.r != 255 || c[i].color.g != 255 || c[i].color.b != 255;
        modAlpha |= c[i].color.a != 255;
    }
    Spans spans(s);
    for (int64_t y = 0; y < s.box.h; ++y) {
        int64_t lo, hi;
        spans.next(lo, hi);
        uint32_t* d = target.pixels + (s.box.y + y - target.originY) * target.pitch +
                      (s.box.x + lo - target.originX);
        for (int64_t x = lo; x <= hi; ++x, ++d) {
            const int64_t w0 = s.e[0].row + y * s.e[0].stepY + x * s.e[0].stepX;
            const int64_t w1 = s.e[1].row + y * s.e[1].stepY + x * s.e[1].stepX;
            const int64_t w2 = s.area - w0 - w1;
            auto mix = [&](Uint8 SDL_Color::*ch) {
                return unsigned(
                    (w0 * (c[0].color.*ch) + w1 * (c[1].color.*ch) + w2 * (c[2].color.*ch)) /
                    s.area);
            };
            const unsigned r = mix(&SDL_Color::r), g = mix(&SDL_Color::g), b = mix(&SDL_Color::b),
                           a = mix(&SDL_Color::a);
            if (!tex) {
                *d = argb(r, g, b, a);
                continue;
            }
            const int64_t u =
                (w0 * (su[0] - su[2]) + w1 * (su[1] - su[2]) + su[2] * s.area) / s.area;
            const int64_t v =
                (w0 * (sv[0] - sv[2]) + w1 * (sv[1] - sv[2]) + sv[2] * s.area) / s.area;
            const uint32_t texel = tex->pixels[v * tex->pitch + u];
            // The modulation flags are the triangle's, the amounts the pixel's.
            texelFunction(blend, modColor, modAlpha)(texel, r, g, b, a, *d);
        }
    }
}

bool sameColor(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

}  // namespace

bool triangleBounds(const FillCorner* c, const SDL_Rect& clip, SDL_Rect& out) {
    const int x0 = std::min({c[0].x, c[1].x, c[2].x}), x1 = std::max({c[0].x, c[1].x, c[2].x});
    const int y0 = std::min({c[0].y, c[1].y, c[2].y}), y1 = std::max({c[0].y, c[1].y, c[2].y});
    const int left = std::max(x0, clip.x), right = std::min(x1, clip.x + clip.w);
    const int top = std::max(y0, clip.y), bottom = std::min(y1, clip.y + clip.h);
    if (right <= left || bottom <= top) return false;
    out = {left, top, right - left, bottom - top};
    return true;
}

void fillTriangle(const PixelArea& target, const TexelArea* texels, const FillCorner* c,
                  FillBlend blend) {
    Setup s;
    if (!setUp(c, target.clip, s)) return;
    int64_t su[3] = {}, sv[3] = {};
    if (texels) {
        if (texels->w <= 0 || texels->h <= 0) return;
        // SDL steps up to the rectangle's far edge included, so that edge moves in by one.
        const int u0 = std::min({c[0].u, c[1].u, c[2].u}), u1 = std::max({c[0].u, c[1].u, c[2].u});
        const int v0 = std::min({c[0].v, c[1].v, c[2].v}), v1 = std::max({c[0].v, c[1].v, c[2].v});
        for (int i = 0; i < 3; ++i) {
            const int u = (u1 > u0 && c[i].u == u1) ? c[i].u - 1 : c[i].u;
            const int v = (v1 > v0 && c[i].v == v1) ? c[i].v - 1 : c[i].v;
            su[i] = std::clamp(u, 0, texels->w - 1);
            sv[i] = std::clamp(v, 0, texels->h - 1);
        }
    }
    const bool uniform = sameColor(c[0].color, c[1].color) && sameColor(c[1].color, c[2].color);
    if (!uniform) return fillShaded(target, texels, s, su, sv, c, blend);
    if (!texels) {
        const SDL_Color k = c[0].color;
        const uint32_t color = argb(k.r, k.g, k.b, k.a);
        Spans spans(s);
        for (int64_t y = 0; y < s.box.h; ++y) {
            int64_t lo, hi;
            spans.next(lo, hi);
            if (lo > hi) continue;
            uint32_t* d = target.pixels + (s.box.y + y - target.originY) * target.pitch +
                          (s.box.x + lo - target.originX);
            std::fill(d, d + (hi - lo + 1), color);
        }
        return;
    }
    switch (blend) {
        case FillBlend::None:
            return fillTexturedUniform<FillBlend::None>(target, *texels, s, su, sv, c[0].color);
        case FillBlend::Blend:
            return fillTexturedUniform<FillBlend::Blend>(target, *texels, s, su, sv, c[0].color);
        case FillBlend::Add:
            return fillTexturedUniform<FillBlend::Add>(target, *texels, s, su, sv, c[0].color);
    }
}

}  // namespace eng
