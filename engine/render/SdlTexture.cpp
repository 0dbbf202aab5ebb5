#include "render/SdlTexture.h"

#include <cstring>
#include <string>

#include "platform/Log.h"

namespace eng {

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
    uint32_t alpha = 0xff000000u;
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
        uint32_t p;
        std::memcpy(&p, &image.rgba[i], 4);
        alpha &= p;
        p = (p & 0xff00ff00u) | ((p & 0xffu) << 16) | ((p >> 16) & 0xffu);
        std::memcpy(&image.rgba[i], &p, 4);
    }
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
