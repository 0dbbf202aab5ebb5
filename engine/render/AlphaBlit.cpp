/*
 * Combines blocks of 32-bit pixels with a target: a plain alpha copy, a tinted copy and a flat
 * colour fill. The plain copy goes row by row and scales by a shift of 8, while the other two
 * divide by 255, so their helpers cannot be swapped without changing pixels. With SSE2 the rows
 * are taken four pixels at a time and the few left over go through scalar code, which must agree
 * with the wide code or a seam shows near the right edge. Nothing here clips, so callers pass
 * blocks that lie inside both buffers.
 */
#include "render/AlphaBlit.h"

#include "render/PixelLanes.h"

namespace eng {

namespace {

// Shifting by 8 divides by 256, not 255, hence the two early returns: an opaque 255 would come out
// as 254, and a pixel under a transparent texel would darken at every draw.
inline uint32_t blendPixel(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    const uint32_t inv = 255 - a;
    // With a = 128 over an opaque pixel this gives 127 + 126 = 253, so alpha does not stay at 255.
    uint32_t out = ((a * 255) >> 8) + (((d >> 24) * inv) >> 8);
    out <<= 24;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t sc = (s >> shift) & 0xff, dc = (d >> shift) & 0xff;
        // For s = 200, d = 100, a = 128 the sum is 100 + 49 = 149. The two parts reach at most 254
        // together, so no channel carries into the next.
        out |= (((sc * a) >> 8) + ((dc * inv) >> 8)) << shift;
    }
    return out;
}

#if defined(__SSE2__)
// Two pixels widened to 16-bit channels: both blended at once.
inline __m128i blendTwo(__m128i s, __m128i d) {
    // Each pixel's alpha in its four channels; alpha's own factor for the source is 255.
    __m128i a = _mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3));
    a = _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
    // OR with 255 turns the alpha lanes into 255 whatever a is, and leaves a in the colour lanes.
    const __m128i sourceFactor = _mm_or_si128(a, _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0));
    // For 0 to 255, XOR with 255 equals 255 - a.
    const __m128i targetFactor = _mm_xor_si128(a, _mm_set1_epi16(255));
    // Products reach at most 255 * 255 = 65025, which fits 16 bits unsigned; the shift has to be
    // the logical one, since an arithmetic shift would take large products for negative.
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, sourceFactor), 8),
                         _mm_srli_epi16(_mm_mullo_epi16(d, targetFactor), 8));
}

// Four texels over four pixels: transparent ones leave the pixel, opaque ones replace it.
inline void blendFour(const uint32_t* src, uint32_t* dst) {
    const __m128i zero = _mm_setzero_si128(), alphaBits = _mm_set1_epi32(int(0xff000000u));
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
    const __m128i alpha = _mm_and_si128(s, alphaBits);
    // Each comparison yields a pixel of all ones or all zeros, used below both for the early exits
    // and as a selection mask.
    const __m128i clear = _mm_cmpeq_epi32(alpha, zero), solid = _mm_cmpeq_epi32(alpha, alphaBits);
    if (_mm_movemask_epi8(clear) == 0xffff) return;
    __m128i* out = reinterpret_cast<__m128i*>(dst);
    if (_mm_movemask_epi8(solid) == 0xffff) return _mm_storeu_si128(out, s);
    const __m128i d = _mm_loadu_si128(out);
    const __m128i low = blendTwo(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
    const __m128i high = blendTwo(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
    __m128i mixed = _mm_packus_epi16(low, high);
    // The formula has run on all four pixels, so opaque and transparent ones are off by the
    // shift's loss; the masks put the exact source or target back, as blendPixel does with its
    // early returns.
    mixed = _mm_or_si128(_mm_and_si128(solid, s), _mm_andnot_si128(solid, mixed));
    mixed = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, mixed));
    _mm_storeu_si128(out, mixed);
}

void blendRow(const uint32_t* src, uint32_t* dst, int w) {
    int x = 0;
    // Pictures are mostly runs of transparent or opaque texels: eight are passed over or
    // copied at once (all alphas 0 when those of either four OR to 0, all 255 when they AND
    // to 255).
    for (; x + 8 <= w; x += 8) {
        const __m128i s0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
        const __m128i s1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x + 4));
        if (pixel::allClear(_mm_or_si128(s0, s1))) continue;
        if (pixel::allSolid(_mm_and_si128(s0, s1))) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), s0);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x + 4), s1);
            continue;
        }
        // A mixed group of eight is tested again by fours, so a half that is wholly clear or solid
        // still takes the short way.
        blendFour(src + x, dst + x);
        blendFour(src + x + 4, dst + x + 4);
    }
    // A width of 15 goes as 8, then 4, then 3 single pixels.
    for (; x + 4 <= w; x += 4) blendFour(src + x, dst + x);
    for (; x < w; ++x) dst[x] = blendPixel(src[x], dst[x]);
}
#else
void blendRow(const uint32_t* src, uint32_t* dst, int w) {
    for (int x = 0; x < w; ++x) dst[x] = blendPixel(src[x], dst[x]);
}
#endif

#if defined(__SSE2__)
template <FillBlend B>
void tintedRowsWide(const uint32_t* src, int srcPitch, uint32_t* dst, int dstPitch, int w, int h,
                    SDL_Color m) {
    const __m128i mod = pixel::modLanes(m);
    // Only the leftover columns use these flags; the wide loop applies the whole modulation
    // through its lanes.
    const bool color = m.r != 255 || m.g != 255 || m.b != 255, alpha = m.a != 255;
    for (int y = 0; y < h; ++y) {
        const uint32_t* s = src + long(y) * srcPitch;
        uint32_t* d = dst + long(y) * dstPitch;
        int x = 0;
        for (; x + 4 <= w; x += 4) {
            const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
            // Transparent texels blended or added leave the target as it is.
            if (B != FillBlend::None && pixel::allClear(sv)) continue;
            __m128i* out = reinterpret_cast<__m128i*>(d + x);
            _mm_storeu_si128(out, pixel::tintFour<B>(sv, _mm_loadu_si128(out), mod));
        }
        for (; x < w; ++x) {
            if (color && alpha)
                pixel::blendTexel<B, true, true>(s[x], m.r, m.g, m.b, m.a, d[x]);
            else if (color)
                pixel::blendTexel<B, true, false>(s[x], m.r, m.g, m.b, m.a, d[x]);
            else if (alpha)
                pixel::blendTexel<B, false, true>(s[x], m.r, m.g, m.b, m.a, d[x]);
            else
                pixel::blendTexel<B, false, false>(s[x], m.r, m.g, m.b, m.a, d[x]);
        }
    }
}
#endif

// The modulation flags are template arguments, so the inner loop carries no run-time test of them.
template <FillBlend B, bool ModColor, bool ModAlpha>
void tintedRows(const uint32_t* src, int srcPitch, uint32_t* dst, int dstPitch, int w, int h,
                SDL_Color m) {
    for (int y = 0; y < h; ++y) {
        const uint32_t* s = src + long(y) * srcPitch;
        uint32_t* d = dst + long(y) * dstPitch;
        for (int x = 0; x < w; ++x)
            pixel::blendTexel<B, ModColor, ModAlpha>(s[x], m.r, m.g, m.b, m.a, d[x]);
    }
}

// Calls with one template argument land here, since the flags of the overload above cannot be
// deduced; calls with three can only mean that one.
template <FillBlend B>
void tintedRows(const uint32_t* src, int srcPitch, uint32_t* dst, int dstPitch, int w, int h,
                SDL_Color m) {
#if defined(__SSE2__)
    tintedRowsWide<B>(src, srcPitch, dst, dstPitch, w, h, m);
#else
    // A modulator of 255 changes nothing, so that part of the work is left out.
    const bool color = m.r != 255 || m.g != 255 || m.b != 255, alpha = m.a != 255;
    if (color && alpha) return tintedRows<B, true, true>(src, srcPitch, dst, dstPitch, w, h, m);
    if (color) return tintedRows<B, true, false>(src, srcPitch, dst, dstPitch, w, h, m);
    if (alpha) return tintedRows<B, false, true>(src, srcPitch, dst, dstPitch, w, h, m);
    tintedRows<B, false, false>(src, srcPitch, dst, dstPitch, w, h, m);
#endif
}

}  // namespace

// For colour (200, 100, 0) with a = 128 the premultiplied part is (100, 50, 0, 128) and inv is
// 127; a target red of 255 keeps 127 and ends at 227. The added part is at most a and the kept
// part at most 255 - a, so a channel cannot pass 255.
void blendFill(uint32_t* dst, int dstPitch, int w, int h, SDL_Color color) {
    const unsigned a = color.a, inv = 255 - a;
    const uint32_t premultiplied =
        pixel::argb(color.r * a / 255, color.g * a / 255, color.b * a / 255, a);
    const uint64_t premultipliedLanes = pixel::widen(premultiplied);
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), factor = _mm_set1_epi16(int16_t(inv));
    // The colour is spread to 16-bit lanes once and serves both halves of each group of four.
    const __m128i added = _mm_unpacklo_epi8(_mm_set1_epi32(int(premultiplied)), zero);
    auto under = [&](__m128i d) {
        return _mm_add_epi16(pixel::div255(_mm_mullo_epi16(d, factor)), added);
    };
#endif
    for (int y = 0; y < h; ++y) {
        uint32_t* p = dst + long(y) * dstPitch;
        int x = 0;
#if defined(__SSE2__)
        for (; x + 4 <= w; x += 4) {
            __m128i* out = reinterpret_cast<__m128i*>(p + x);
            const __m128i d = _mm_loadu_si128(out);
            _mm_storeu_si128(out, _mm_packus_epi16(under(_mm_unpacklo_epi8(d, zero)),
                                                   under(_mm_unpackhi_epi8(d, zero))));
        }
#endif
        // Here one 64-bit multiplication scales all channels of a pixel together.
        for (; x < w; ++x)
            p[x] = pixel::narrow(pixel::div255Lanes(pixel::widen(p[x]) * inv) + premultipliedLanes);
    }
}

// A width or height of zero or less touches nothing.
void blendCopy(const uint32_t* src, int srcPitch, uint32_t* dst, int dstPitch, int w, int h) {
    for (int y = 0; y < h; ++y) blendRow(src + long(y) * srcPitch, dst + long(y) * dstPitch, w);
}

// Turns the run-time blend into a template argument once per block. Any value but Add and Blend is
// handled as None, where transparent texels are not skipped.
void tintedCopy(const uint32_t* src, int srcPitch, uint32_t* dst, int dstPitch, int w, int h,
                SDL_Color mod, FillBlend blend) {
    if (blend == FillBlend::Add)
        tintedRows<FillBlend::Add>(src, srcPitch, dst, dstPitch, w, h, mod);
    else if (blend == FillBlend::Blend)
        tintedRows<FillBlend::Blend>(src, srcPitch, dst, dstPitch, w, h, mod);
    else
        tintedRows<FillBlend::None>(src, srcPitch, dst, dstPitch, w, h, mod);
}

}  // namespace eng
