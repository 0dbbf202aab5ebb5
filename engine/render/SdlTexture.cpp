#include "render/SdlTexture.h"

#include <cstring>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/Log.h"

namespace eng {

namespace {

// Swaps the red and blue bytes of each pixel; gives the AND of the pixels' alpha bytes (0xff
// in the top byte when all are opaque).
uint32_t toCanvasOrder(uint8_t* bytes, size_t size) {
    size_t i = 0;
    uint32_t alpha = 0xff000000u;
#if defined(__SSE2__)
    const __m128i greenAlpha = _mm_set1_epi32(int(0xff00ff00u)), low = _mm_set1_epi32(0xff);
    __m128i all = _mm_set1_epi32(-1);
    for (; i + 16 <= size; i += 16) {
        auto* at = reinterpret_cast<__m128i*>(bytes + i);
        const __m128i p = _mm_loadu_si128(at);
        all = _mm_and_si128(all, p);
        const __m128i redBlue = _mm_or_si128(_mm_slli_epi32(_mm_and_si128(p, low), 16),
                                             _mm_and_si128(_mm_srli_epi32(p, 16), low));
        _mm_storeu_si128(at, _mm_or_si128(_mm_and_si128(p, greenAlpha), redBlue));
    }
    uint32_t lanes[4];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes), all);
    alpha &= lanes[0] & lanes[1] & lanes[2] & lanes[3];
#endif
    for (; i + 4 <= size; i += 4) {
        uint32_t p;
        std::memcpy(&p, bytes + i, 4);
        alpha &= p;
        p = (p & 0xff00ff00u) | ((p & 0xffu) << 16) | ((p >> 16) & 0xffu);
        std::memcpy(bytes + i, &p, 4);
    }
    return alpha;
}

}  // namespace

bool SdlTexture::adopt(Image&& image) {
    const int w = getPixelsWide(), h = getPixelsHigh();
    if (image.width != w || image.height != h || image.rgba.size() != size_t(w) * h * 4) {
        logError("render", "a picture of " + std::to_string(image.width) + " x " +
                               std::to_string(image.height) + " pixels for a texture of " +
                               std::to_string(w) + " x " + std::to_string(h));
        return false;
    }
    // The canvas keeps ARGB8888 (B, G, R, A in memory): the bytes are turned round where they
    // lie and the surface made over them, rather than a cleared surface filled with a copy.
    const uint32_t alpha = toCanvasOrder(image.rgba.data(), image.rgba.size());
    release();
    pixels = std::move(image.rgba);
    surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4,
                                                 SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        pixels = {};
        logError("render", std::string("cannot create a picture: ") + SDL_GetError());
        return false;
    }
    opaque_ = alpha == 0xff000000u;
    return true;
}

void SdlTexture::decodeOnUse(Renderer::PictureDecoder decode) {
    pending_ = [this, decode = std::move(decode)] {
        Image image;
        if (decode(image)) adopt(std::move(image));
    };
}

}  // namespace eng
