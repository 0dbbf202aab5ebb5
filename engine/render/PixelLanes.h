#pragma once

#if defined(__SSE2__)
#include <SDL.h>
#include <emmintrin.h>

#include "render/PixelMath.h"

// PixelMath's per-pixel arithmetic four pixels at a time (SSE2), with the same results: the
// canvas's tinted copies and the triangle filler's texels share it.
namespace eng::pixel {

// v / 255 in each 16-bit lane, exact for lanes up to 255 * 255: v * 0x8081 >> 23.
inline __m128i div255(__m128i v) {
    return _mm_srli_epi16(_mm_mulhi_epu16(v, _mm_set1_epi16(int16_t(0x8081))), 7);
}

// Two pixels widened to 16-bit channels, modulated by `mod` (a factor a channel, 255 where
// there is none: x * 255 / 255 is x; skipped when not Modulated) and blended as blendTexel does.
// Its shortcuts for transparent and opaque texels give what the sums give, so there are none
// here.
template <FillBlend B, bool Modulated = true>
inline __m128i tintTwo(__m128i s, __m128i d, __m128i mod) {
    if constexpr (Modulated) s = div255(_mm_mullo_epi16(s, mod));
    if constexpr (B == FillBlend::None) {
        return s;
    } else {
        __m128i a = _mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3));
        a = _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
        const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
        // Colours times alpha (alpha's own lane keeps alpha).
        const __m128i factor = _mm_or_si128(_mm_andnot_si128(alphaLanes, a),
                                            _mm_and_si128(alphaLanes, _mm_set1_epi16(255)));
        const __m128i source = div255(_mm_mullo_epi16(s, factor));
        if constexpr (B == FillBlend::Blend) {
            const __m128i rest = div255(_mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(255), a)));
            return _mm_add_epi16(source, rest);
        } else {
            const __m128i sum = _mm_min_epi16(_mm_add_epi16(source, d), _mm_set1_epi16(255));
            return _mm_or_si128(_mm_andnot_si128(alphaLanes, sum), _mm_and_si128(alphaLanes, d));
        }
    }
}

// The modulation of tintTwo for colour and alpha modulation `m`.
inline __m128i modLanes(SDL_Color m) {
    return _mm_set_epi16(m.a, m.r, m.g, m.b, m.a, m.r, m.g, m.b);
}

// Four source pixels over four target pixels, as blendTexel writes each.
template <FillBlend B, bool Modulated = true>
inline __m128i tintFour(__m128i s, __m128i d, __m128i mod) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i low =
        tintTwo<B, Modulated>(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), mod);
    const __m128i high =
        tintTwo<B, Modulated>(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), mod);
    return _mm_packus_epi16(low, high);
}

// Whether all four pixels have alpha 0, or all alpha 255.
inline bool allClear(__m128i s) {
    return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(s, 24), _mm_setzero_si128())) == 0xffff;
}
inline bool allSolid(__m128i s) {
    return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(s, 24), _mm_set1_epi32(255))) == 0xffff;
}

}  // namespace eng::pixel

#endif
