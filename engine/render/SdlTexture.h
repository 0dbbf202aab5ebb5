#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "core/Renderer.h"

namespace eng {

// A texture of one SdlRenderer: an SDL texture, or on the software canvas a surface of its own.
// It keeps a weak reference to the renderer's liveness token: after the renderer is gone SDL
// has already freed the texture, so it must not be touched.
class SdlTexture : public Texture {
  public:
    SdlTexture(int w, int h, bool target, std::weak_ptr<int> owner, bool opaque = false)
        : Texture(w, h, opaque), target(target), owner(std::move(owner)) {}
    ~SdlTexture() override { release(); }
    // Frees what holds the pixels (before the device goes, or to make it again).
    void release() {
        if (texture && !owner.expired()) SDL_DestroyTexture(texture);
        SDL_FreeSurface(surface);
        texture = nullptr;
        surface = nullptr;
        pixels = {};
    }
    // On the canvas: takes the decoded RGBA picture (of this texture's size) as its pixels,
    // turned into the canvas's ARGB where they lie, with the surface made over them; false
    // (logged) when SDL cannot make it.
    bool adopt(Image&& image);
    // On the canvas: the pixels come from `decode` when the picture is first drawn.
    void decodeOnUse(Renderer::PictureDecoder decode);

    SDL_Texture* texture = nullptr;
    SDL_Surface* surface = nullptr;
    // On the canvas, the decoded picture's own bytes when the surface was made over them.
    std::vector<uint8_t> pixels;
    const bool target;  // a render target
    std::weak_ptr<int> owner;
};

}  // namespace eng
