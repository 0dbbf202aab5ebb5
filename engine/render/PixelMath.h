#pragma once

#include <algorithm>
#include <cstdint>

// Per-pixel arithmetic of SDL's software blitters for ARGB8888 (straight alpha), shared by the
// triangle filler and the canvas's copies so both write what SDL would.
namespace eng {

enum class FillBlend : uint8_t { None, Blend, Add };

namespace pixel {

// Four channels in 16-bit lanes (blue lowest), so one multiply scales them all.
constexpr uint64_t kLanes = 0x00ff00ff00ff00ffull;

inline uint64_t widen(uint32_t p) {
    uint64_t t = p;
    t = (t | (t << 16)) & 0x0000ffff0000ffffull;
    return (t | (t << 8)) & kLanes;
}

inline uint32_t narrow(uint64_t t) {
    t = (t | (t >> 8)) & 0x0000ffff0000ffffull;
    return uint32_t(t | (t >> 16));
}

// v / 255 in each lane, exact for lanes up to 255 * 255.
inline uint64_t div255Lanes(uint64_t v) {
    return ((v + ((v >> 8) & kLanes) + 0x0001000100010001ull) >> 8) & kLanes;
}

inline unsigned div255(unsigned v) {
    return v / 255;
}

inline uint32_t argb(unsigned r, unsigned g, unsigned b, unsigned a) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// SDL's per-pixel copy with colour and alpha modulation and straight-alpha blending.
template <FillBlend B, bool ModColor, bool ModAlpha>
inline void blendTexel(uint32_t s, unsigned mr, unsigned mg, unsigned mb, unsigned ma,
                       uint32_t& d) {
    unsigned sa = s >> 24, sr = (s >> 16) & 0xff, sg = (s >> 8) & 0xff, sb = s & 0xff;
    if constexpr (ModColor) {
        sr = div255(sr * mr);
        sg = div255(sg * mg);
        sb = div255(sb * mb);
    }
    if constexpr (ModAlpha) sa = div255(sa * ma);
    if constexpr (B == FillBlend::None) {
        d = argb(sr, sg, sb, sa);
        return;
    } else {
        if constexpr (B == FillBlend::Blend) {
            if (sa == 0) return;
            if (sa == 255) {
                d = argb(sr, sg, sb, 255);
                return;
            }
        }
        if constexpr (B == FillBlend::Blend && !ModColor) {
            // The same sums as below, all channels at once.
            const uint64_t source = div255Lanes(widen(s & 0x00ffffff) * sa) | (uint64_t(sa) << 48);
            d = narrow(source + div255Lanes(widen(d) * (255 - sa)));
            return;
        }
        if (sa < 255) {
            sr = div255(sr * sa);
            sg = div255(sg * sa);
            sb = div255(sb * sa);
        }
        const unsigned da = d >> 24, dr = (d >> 16) & 0xff, dg = (d >> 8) & 0xff, db = d & 0xff;
        if constexpr (B == FillBlend::Blend) {
            const unsigned inv = 255 - sa;
            d = argb(sr + div255(inv * dr), sg + div255(inv * dg), sb + div255(inv * db),
                     sa + div255(inv * da));
        } else {
            d = argb(std::min(255u, sr + dr), std::min(255u, sg + dg), std::min(255u, sb + db), da);
        }
    }
}

}  // namespace pixel

}  // namespace eng
