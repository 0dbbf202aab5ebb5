/*
 * Turns picture files into tightly packed RGBA pixels and back, and makes grey copies. Loading
 * checks the header, tries the fast PNG decoder and then falls back on SDL_image; saving encodes
 * to memory before it touches the disk. No state is kept between calls, and each function frees
 * the SDL surfaces it creates.
 */
#include "render/ImageLoader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <vector>

#include <algorithm>
#include <cstring>

#include "render/PictureHeader.h"
#include "render/PngDecoder.h"

namespace eng {

namespace {

// Returns false so that a caller can report and leave in one statement; a null `error` drops the
// text.
bool failWith(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

}  // namespace

bool loadImage(const std::vector<uint8_t>& fileBytes, Image& out, std::string* error) {
    out = Image{};
    if (fileBytes.empty()) return failWith(error, "empty file");
    if (std::string why; !checkPictureHeader(fileBytes, why)) return failWith(error, why);
    // A false here is no failure yet: it hands the file to SDL_image, whose error is the one
    // reported.
    if (decodePngFast(fileBytes, out)) return true;
    return decodeWithSdlImage(fileBytes, out, error);
}

bool decodeWithSdlImage(const std::vector<uint8_t>& fileBytes, Image& out, std::string* error) {
    out = Image{};
    SDL_RWops* rw = SDL_RWFromConstMem(fileBytes.data(), int(fileBytes.size()));
    if (!rw) return failWith(error, SDL_GetError());
    // The 1 makes SDL_image close `rw`, also when decoding fails.
    SDL_Surface* decoded = IMG_Load_RW(rw, 1);
    if (!decoded) return failWith(error, std::string("cannot decode: ") + IMG_GetError());
    // RGBA32 means the bytes R, G, B, A in memory order on either endianness, which is the layout
    // Image needs.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) return failWith(error, SDL_GetError());
    if (rgba->w <= 0 || rgba->h <= 0) {
        SDL_FreeSurface(rgba);
        return failWith(error, "picture has no pixels");
    }
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(size_t(out.width) * out.height * 4);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may exceed width * 4, while `out` has no
    // padding.
    for (int y = 0; y < out.height; ++y) {
        std::memcpy(out.rgba.data() + size_t(y) * out.width * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch,
                    size_t(out.width) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

bool savePng(const Image& image, const std::string& path) {
    // The surface below uses the pixels in place, so a buffer shorter than the stated size would
    // be read past its end.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() < size_t(image.width) * image.height * 4) {
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(image.rgba.data()), image.width, image.height, 32, image.width * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    // Encoded in memory first: SDL_image does not report a failed write of the file (a full
    // disk left an empty picture and success), so the bytes are written and checked here.
    std::vector<uint8_t> png;
    SDL_RWops* sink = SDL_AllocRW();
    bool ok = sink != nullptr;
    if (ok) {
        sink->hidden.unknown.data1 = &png;
        sink->write = [](SDL_RWops* rw, const void* data, size_t size, size_t count) -> size_t {
            auto* out = static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1);
            const auto* bytes = static_cast<const uint8_t*>(data);
            out->insert(out->end(), bytes, bytes + size * count);
            // SDL expects the number of objects written, not bytes.
            return count;
        };
        sink->close = [](SDL_RWops* rw) {
            SDL_FreeRW(rw);
            return 0;
        };
        // The 1 has the sink closed, and so freed, by SDL_image.
        ok = IMG_SavePNG_RW(surface, sink, 1) == 0 && !png.empty();
    }
    SDL_FreeSurface(surface);
    if (!ok) return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    ok = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    // The file is closed even after a short write, and closing can itself fail when buffered bytes
    // are flushed, so both results count.
    return std::fclose(file) == 0 && ok;
}

Image makeGreyImage(const Image& image, Color3B tint) {
    Image grey = image;
    // The tint is folded into the weights once. With a white tint (200, 100, 50) gives 59.8 + 58.7
    // + 5.7 = 124.2, stored as 124.
    const float wr = 0.299f * tint.r / 255.f, wg = 0.587f * tint.g / 255.f,
                wb = 0.114f * tint.b / 255.f;
    for (size_t i = 0; i + 3 < grey.rgba.size(); i += 4) {
        float g = wr * grey.rgba[i] + wg * grey.rgba[i + 1] + wb * grey.rgba[i + 2];
        // Adding 0.5 rounds to nearest; the cap holds white, at about 255.5, to 255.
        auto v = static_cast<uint8_t>(std::min(255.f, g + 0.5f));
        grey.rgba[i] = grey.rgba[i + 1] = grey.rgba[i + 2] = v;
    }
    return grey;
}

}  // namespace eng
