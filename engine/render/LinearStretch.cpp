#include "render/LinearStretch.h"

#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng {

namespace {

// SDL's sampling: positions in 16.16 fixed point, weights of 7 bits (a full weight is 128).
constexpr int kWeightBits = 7;
constexpr int kFullWeight = 1 << kWeightBits;

int weightOf(int position) {
    return int((uint32_t(position) >> (16 - kWeightBits)) & (kFullWeight - 1));
}

// Where one axis of the destination samples the source: the first pixel centre and the step
// in 16.16 source pixels, and how many leading and trailing pixels fall outside the source's
// interior and are padded with its first or last pixel.
struct Axis {
    int start = 0, step = 0, leftPad = 0, rightPad = 0;
};

Axis axisOf(int sourceCount, int destinationCount) {
    Axis a;
    a.step = int((uint32_t(sourceCount) << 16) / uint32_t(destinationCount));
    // Half a step, rounded as pixman rounds it, then back to the pixel's origin.
    a.start = int((int64_t(a.step) * 0x8000 + 0x8000) >> 16) - 0x8000;
    int at = a.start;
    for (int i = 0; i < destinationCount; ++i, at += a.step) {
        if (at < 0)
            ++a.leftPad;
        else if (int(uint32_t(at) >> 16) > sourceCount - 2)
            ++a.rightPad;
    }
    return a;
}

}  // namespace

// The weights of a destination column's two source columns (left in the low half, right in the
// high half), once for each channel.
struct alignas(16) ColumnWeights {
    uint32_t channel[4];
};

struct LinearStretch::Tables {
    // Per destination column: the left one of the two source columns it mixes, and its weights.
    std::vector<int32_t> column = std::vector<int32_t>(kMaxSide);
    std::vector<ColumnWeights> weights = std::vector<ColumnWeights>(kMaxSide);
    // Per source column of the current row: its four channels mixed from the two source rows,
    // in 16-bit lanes; one column more than the widest source, read with a weight of zero.
    std::vector<uint64_t> mixed = std::vector<uint64_t>(kMaxSide + 2);
};

LinearStretch::LinearStretch() : tables_(std::make_unique<Tables>()) {}

LinearStretch::~LinearStretch() = default;

#if defined(__SSE2__)

namespace {

// Both source rows mixed by their weights, every source column of the row.
void mixRows(const uint32_t* top, const uint32_t* bottom, int width, int bottomWeight,
             uint64_t* mixed) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i wTop = _mm_set1_epi16(int16_t(kFullWeight - bottomWeight));
    const __m128i wBottom = _mm_set1_epi16(int16_t(bottomWeight));
    auto mix = [&](__m128i t, __m128i b) {
        return _mm_add_epi16(_mm_mullo_epi16(t, wTop), _mm_mullo_epi16(b, wBottom));
    };
    __m128i* out = reinterpret_cast<__m128i*>(mixed);
    int x = 0;
    for (; x + 4 <= width; x += 4, out += 2) {
        const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + x));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + x));
        _mm_storeu_si128(out, mix(_mm_unpacklo_epi8(t, zero), _mm_unpacklo_epi8(b, zero)));
        _mm_storeu_si128(out + 1, mix(_mm_unpackhi_epi8(t, zero), _mm_unpackhi_epi8(b, zero)));
    }
    for (; x < width; ++x) {
        const __m128i t = _mm_cvtsi32_si128(int(top[x]));
        const __m128i b = _mm_cvtsi32_si128(int(bottom[x]));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(mixed + x),
                         mix(_mm_unpacklo_epi8(t, zero), _mm_unpacklo_epi8(b, zero)));
    }
}

// One destination pixel from the mixed columns: left * wl + right * wr per channel, as four
// 32-bit sums still to be shifted.
inline __m128i mixColumns(const uint64_t* mixed, int32_t column, const ColumnWeights& weights) {
    const __m128i pair = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mixed + column));
    const __m128i lanes = _mm_unpacklo_epi16(pair, _mm_unpackhi_epi64(pair, pair));
    return _mm_madd_epi16(lanes, _mm_load_si128(reinterpret_cast<const __m128i*>(&weights)));
}

void mixRow(const uint64_t* mixed, const int32_t* column, const ColumnWeights* weights, int width,
            uint32_t* out) {
    constexpr int kShift = 2 * kWeightBits;
    int x = 0;
    for (; x + 4 <= width; x += 4) {
        const __m128i p0 = _mm_srli_epi32(mixColumns(mixed, column[x], weights[x]), kShift);
        const __m128i p1 = _mm_srli_epi32(mixColumns(mixed, column[x + 1], weights[x + 1]), kShift);
        const __m128i p2 = _mm_srli_epi32(mixColumns(mixed, column[x + 2], weights[x + 2]), kShift);
        const __m128i p3 = _mm_srli_epi32(mixColumns(mixed, column[x + 3], weights[x + 3]), kShift);
        const __m128i four = _mm_packus_epi16(_mm_packs_epi32(p0, p1), _mm_packs_epi32(p2, p3));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), four);
    }
    for (; x < width; ++x) {
        const __m128i p = _mm_srli_epi32(mixColumns(mixed, column[x], weights[x]), kShift);
        const __m128i packed = _mm_packs_epi32(p, p);
        out[x] = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(packed, packed)));
    }
}

}  // namespace

int LinearStretch::stretch(SDL_Surface* src, const SDL_Rect& from, SDL_Surface* dst,
                           const SDL_Rect& to) {
    const bool ours = src->format->format == SDL_PIXELFORMAT_ARGB8888 &&
                      dst->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(src) &&
                      !SDL_MUSTLOCK(dst) && from.x >= 0 && from.y >= 0 && from.w > 0 &&
                      from.h > 0 && from.x + from.w <= src->w && from.y + from.h <= src->h &&
                      to.x >= 0 && to.y >= 0 && to.x + to.w <= dst->w && to.y + to.h <= dst->h &&
                      from.w <= kMaxSide && to.w <= kMaxSide && from.h <= kMaxSide &&
                      to.h <= kMaxSide;
    if (!ours || to.w <= 0 || to.h <= 0) {
        SDL_Rect f = from, t = to;
        return SDL_SoftStretchLinear(src, &f, dst, &t);
    }
    Tables& t = *tables_;
    const Axis across = axisOf(from.w, to.w), down = axisOf(from.h, to.h);
    for (int x = 0; x < to.w; ++x) {
        // A padded column takes its edge pixel whole: the left one of a pair weighted 1 and 0.
        int column = x < across.leftPad ? 0 : from.w - 1, right = 0;
        if (x >= across.leftPad && x < to.w - across.rightPad) {
            const int at = across.start + x * across.step;
            column = int(uint32_t(at) >> 16);
            right = weightOf(at);
        }
        t.column[size_t(x)] = column;
        const uint32_t pair = uint32_t(kFullWeight - right) | (uint32_t(right) << 16);
        t.weights[size_t(x)] = {{pair, pair, pair, pair}};
    }
    const int srcPitch = src->pitch / 4, dstPitch = dst->pitch / 4;
    const uint32_t* source =
        static_cast<const uint32_t*>(src->pixels) + long(from.y) * srcPitch + from.x;
    uint32_t* out = static_cast<uint32_t*>(dst->pixels) + long(to.y) * dstPitch + to.x;
    int paddedRow = -1;  // the padded row whose mix is held
    for (int y = 0; y < to.h; ++y, out += dstPitch) {
        int row = y < down.leftPad ? 0 : from.h - 1, bottomWeight = 0, next = 0;
        if (y >= down.leftPad && y < to.h - down.rightPad) {
            const int at = down.start + y * down.step;
            row = int(uint32_t(at) >> 16);
            bottomWeight = weightOf(at);
            next = 1;
        }
        // Padded rows repeat one mix.
        if (next || row != paddedRow) {
            const uint32_t* top = source + long(row) * srcPitch;
            mixRows(top, top + next * srcPitch, from.w, bottomWeight, t.mixed.data());
            paddedRow = next ? -1 : row;
        }
        mixRow(t.mixed.data(), t.column.data(), t.weights.data(), to.w, out);
    }
    return 0;
}

#else

int LinearStretch::stretch(SDL_Surface* src, const SDL_Rect& from, SDL_Surface* dst,
                           const SDL_Rect& to) {
    SDL_Rect f = from, t = to;
    return SDL_SoftStretchLinear(src, &f, dst, &t);
}

#endif

}  // namespace eng
