#include "render/PngDecoder.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#if BRINDLEWAY_HAVE_LIBDEFLATE
#include <libdeflate.h>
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
                for (size_t i = 0; i < bpp; ++i) row[i] = uint8_t(row[i] + up[i]);
                for (size_t i = bpp; i < stride; ++i)
                    row[i] = uint8_t(row[i] + paeth(row[i - bpp], up[i], up[i - bpp]));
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
            return false;  // transparency beside the pixels: SDL_image's way stands
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            compressed.insert(compressed.end(), body, body + length);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            ended = true;
        }
        at += 12 + size_t(length);
    }
    if (colorType < 0 || width == 0 || height == 0 || (colorType == 3 && !palette)) return false;
    const size_t bpp = colorType == 6 ? 4 : colorType == 2 ? 3 : 1;
    const size_t rawSize = size_t(height) * (size_t(width) * bpp + 1);
    std::vector<uint8_t> raw(rawSize);
    thread_local libdeflate_decompressor* inflater = libdeflate_alloc_decompressor();
    size_t produced = 0;
    if (!inflater ||
        libdeflate_zlib_decompress(inflater, compressed.data(), compressed.size(), raw.data(),
                                   rawSize, &produced) != LIBDEFLATE_SUCCESS ||
        produced != rawSize || !unfilter(raw.data(), width, height, bpp))
        return false;
    Image image;
    image.width = int(width);
    image.height = int(height);
    const size_t rowBytes = size_t(width) * bpp + 1;
    if (bpp == 4) {
        // Rows copied as they are, into room that is not cleared first.
        image.rgba.reserve(size_t(width) * height * 4);
        for (size_t y = 0; y < height; ++y) {
            const uint8_t* row = raw.data() + y * rowBytes + 1;
            image.rgba.insert(image.rgba.end(), row, row + size_t(width) * 4);
        }
    } else {
        image.rgba.resize(size_t(width) * height * 4);
        uint8_t* to = image.rgba.data();
        for (size_t y = 0; y < height; ++y) {
            const uint8_t* row = raw.data() + y * rowBytes + 1;
            for (size_t x = 0; x < width; ++x, to += 4) {
                const uint8_t* rgb = row + x * bpp;
                if (bpp == 1) {
                    if (row[x] >= paletteSize) return false;
                    rgb = palette + size_t(row[x]) * 3;
                }
                to[0] = rgb[0];
                to[1] = rgb[1];
                to[2] = rgb[2];
                to[3] = 255;
            }
        }
    }
    out = std::move(image);
    return true;
}

#else

bool decodePngFast(const std::vector<uint8_t>&, Image&) {
    return false;
}

#endif

}  // namespace eng
