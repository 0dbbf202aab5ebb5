#include "render/PngDecoder.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#if BRINDLEWAY_HAVE_LIBDEFLATE
#include <libdeflate.h>
#endif
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng {

#if BRINDLEWAY_HAVE_LIBDEFLATE

namespace {

uint32_t bigEndian(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

uint8_t paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return uint8_t(a);
    return uint8_t(pb <= pc ? b : c);
}

// The Paeth filter of a row whose bytes before `from` are done: the left, upper and upper-left
// neighbours decide byte by byte.
void paethRest(uint8_t* row, const uint8_t* up, size_t from, size_t stride, size_t bpp) {
    for (size_t i = from; i < stride; ++i)
        row[i] = uint8_t(row[i] + paeth(row[i - bpp], up[i], up[i - bpp]));
}

#if defined(__SSE2__)
// A pixel's channels side by side in 16-bit lanes, and back. Three bytes are put together in a
// register: copied through memory they cost a failed store-to-load forward a pixel.
template <size_t Bpp>
__m128i loadPixel(const uint8_t* p) {
    uint32_t v = 0;
    if constexpr (Bpp == 3) {
        v = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
    } else {
        std::memcpy(&v, p, Bpp);
    }
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(v)), _mm_setzero_si128());
}
template <size_t Bpp>
void storePixel(uint8_t* p, __m128i lanes) {
    const uint32_t v = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(lanes, lanes)));
    if constexpr (Bpp == 3) {
        p[0] = uint8_t(v);
        p[1] = uint8_t(v >> 8);
        p[2] = uint8_t(v >> 16);
    } else {
        std::memcpy(p, &v, Bpp);
    }
}

// The Paeth filter a whole pixel at a time (the same choice as paeth(), without branches): the
// row's first pixel sees zeros on its left, so it takes the byte above as the rule says.
template <size_t Bpp>
void paethRow(uint8_t* row, const uint8_t* up, size_t stride) {
    const __m128i zero = _mm_setzero_si128(), low = _mm_set1_epi16(0xff);
    auto abs16 = [&](__m128i v) { return _mm_max_epi16(v, _mm_sub_epi16(zero, v)); };
    __m128i a = zero, c = zero;
    for (size_t i = 0; i < stride; i += Bpp) {
        const __m128i b = loadPixel<Bpp>(up + i);
        const __m128i ac = _mm_sub_epi16(a, c), bc = _mm_sub_epi16(b, c);
        const __m128i pa = abs16(bc), pb = abs16(ac), pc = abs16(_mm_add_epi16(ac, bc));
        const __m128i least = _mm_min_epi16(pa, _mm_min_epi16(pb, pc));
        const __m128i takeA = _mm_cmpeq_epi16(pa, least), takeB = _mm_cmpeq_epi16(pb, least);
        const __m128i bOrC = _mm_or_si128(_mm_and_si128(takeB, b), _mm_andnot_si128(takeB, c));
        const __m128i nearest =
            _mm_or_si128(_mm_and_si128(takeA, a), _mm_andnot_si128(takeA, bOrC));
        a = _mm_and_si128(_mm_add_epi16(loadPixel<Bpp>(row + i), nearest), low);
        storePixel<Bpp>(row + i, a);
        c = b;
    }
}
#endif

void unpaeth(uint8_t* row, const uint8_t* up, size_t stride, size_t bpp) {
#if defined(__SSE2__)
    if (bpp == 4) return paethRow<4>(row, up, stride);
    if (bpp == 3) return paethRow<3>(row, up, stride);
#endif
    for (size_t i = 0; i < bpp; ++i) row[i] = uint8_t(row[i] + up[i]);
    paethRest(row, up, bpp, stride, bpp);
}

// Undoes the row filters in place; false on an unknown filter. Each row's filter is chosen
// once, and the bytes without a left neighbour are done apart.
bool unfilter(uint8_t* data, size_t width, size_t height, size_t bpp) {
    const size_t stride = width * bpp;
    static const uint8_t kNoRow[1] = {0};
    std::vector<uint8_t> zeros;
    for (size_t y = 0; y < height; ++y) {
        const uint8_t filter = data[y * (stride + 1)];
        uint8_t* row = data + y * (stride + 1) + 1;
        if (y == 0 && filter >= 2) zeros.assign(stride, 0);
        const uint8_t* up = y > 0 ? row - (stride + 1) : (filter >= 2 ? zeros.data() : kNoRow);
        switch (filter) {
            case 0:
                break;
            case 1:
                for (size_t i = bpp; i < stride; ++i) row[i] = uint8_t(row[i] + row[i - bpp]);
                break;
            case 2:
                for (size_t i = 0; i < stride; ++i) row[i] = uint8_t(row[i] + up[i]);
                break;
            case 3:
                for (size_t i = 0; i < bpp; ++i) row[i] = uint8_t(row[i] + (up[i] >> 1));
                for (size_t i = bpp; i < stride; ++i)
                    row[i] = uint8_t(row[i] + ((row[i - bpp] + up[i]) >> 1));
                break;
            case 4:
                unpaeth(row, up, stride, bpp);
                break;
            default:
                return false;
        }
    }
    return true;
}

}  // namespace

bool decodePngFast(const std::vector<uint8_t>& bytes, Image& out) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) return false;
    uint32_t width = 0, height = 0;
    int colorType = -1;
    const uint8_t* palette = nullptr;
    size_t paletteSize = 0;
    const uint8_t* alphas = nullptr;  // of the first palette entries (tRNS)
    size_t alphaCount = 0;
    std::vector<uint8_t> compressed;
    bool ended = false;
    for (size_t at = 8; !ended;) {
        if (at + 12 > bytes.size()) return false;
        const uint32_t length = bigEndian(&bytes[at]);
        if (length > bytes.size() - at - 12) return false;
        const uint8_t* type = &bytes[at + 4];
        const uint8_t* body = &bytes[at + 8];
        if (libdeflate_crc32(0, type, length + 4) != bigEndian(body + length)) return false;
        if (std::memcmp(type, "IHDR", 4) == 0) {
            if (length != 13) return false;
            width = bigEndian(body);
            height = bigEndian(body + 4);
            // 8 bits a sample, deflate, adaptive filters, not interlaced: the shipped kind.
            if (body[8] != 8 || body[10] != 0 || body[11] != 0 || body[12] != 0) return false;
            colorType = body[9];
            if (colorType != 2 && colorType != 3 && colorType != 6) return false;
        } else if (std::memcmp(type, "PLTE", 4) == 0) {
            palette = body;
            paletteSize = length / 3;
        } else if (std::memcmp(type, "tRNS", 4) == 0) {
            // Transparency beside the pixels: a palette's alpha values are taken here, any
            // other kind is left to SDL_image.
            if (colorType != 3 || !palette || length > paletteSize) return false;
            alphas = body;
            alphaCount = length;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            compressed.insert(compressed.end(), body, body + length);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            ended = true;
        }
        at += 12 + size_t(length);
    }
    if (colorType < 0 || width == 0 || height == 0 || (colorType == 3 && !palette)) return false;
    const size_t bpp = colorType == 6 ? 4 : colorType == 2 ? 3 : 1;
    const size_t rowBytes = size_t(width) * bpp + 1, rawSize = size_t(height) * rowBytes;
    const size_t pixels = size_t(width) * height;
    // One buffer becomes the picture: the rows are inflated into its end and unfiltered there,
    // then spread to four bytes a pixel from its front. Writing never overtakes reading: pixel
    // p ends at 4 (p + 1), at or before where the rows hold pixel p + 1.
    Image image;
    image.width = int(width);
    image.height = int(height);
    image.rgba.resize(std::max(rawSize, pixels * 4));
    uint8_t* const raw = image.rgba.data() + image.rgba.size() - rawSize;
    thread_local libdeflate_decompressor* inflater = libdeflate_alloc_decompressor();
    size_t produced = 0;
    if (!inflater ||
        libdeflate_zlib_decompress(inflater, compressed.data(), compressed.size(), raw, rawSize,
                                   &produced) != LIBDEFLATE_SUCCESS ||
        produced != rawSize || !unfilter(raw, width, height, bpp))
        return false;
    uint8_t* to = image.rgba.data();
    for (size_t y = 0; y < height; ++y) {
        const uint8_t* row = raw + y * rowBytes + 1;
        if (bpp == 4) {
            std::memmove(to, row, size_t(width) * 4);
            to += size_t(width) * 4;
            continue;
        }
        for (size_t x = 0; x < width; ++x, to += 4) {
            const uint8_t* rgb = row + x * bpp;
            if (bpp == 1) {
                if (row[x] >= paletteSize) return false;
                rgb = palette + size_t(row[x]) * 3;
            }
            const uint8_t r = rgb[0], g = rgb[1], b = rgb[2];
            to[0] = r;
            to[1] = g;
            to[2] = b;
            to[3] = bpp == 1 && row[x] < alphaCount ? alphas[row[x]] : 255;
        }
    }
    image.rgba.resize(pixels * 4);
    out = std::move(image);
    return true;
}

#else

bool decodePngFast(const std::vector<uint8_t>&, Image&) {
    return false;
}

#endif

}  // namespace eng
