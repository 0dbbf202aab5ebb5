#pragma once

#include <SDL.h>

#include <cstdint>

#include "render/PixelMath.h"

// A textured or flat triangle filler for ARGB8888 pixels. SDL's software renderer tests every
// pixel of a triangle's bounding box and divides twice per pixel to find its texel; this filler
// finds each row's span once from the three edges and steps the texel along it with
// remainders. It keeps SDL's rules: which pixels a triangle covers (pixel centres, the top-left
// rule), which texel each one shows (nearest, the texture rectangle's last row and column
// shrunk by one as SDL does) and the blend arithmetic, so the two agree pixel for pixel.
namespace eng {

// ARGB8888 pixels; pixel (x, y) lives at pixels[(y - originY) * pitch + (x - originX)] (pitch in
// pixels). Only `clip` is written.
struct PixelArea {
    uint32_t* pixels = nullptr;
    int pitch = 0;
    int originX = 0, originY = 0;
    SDL_Rect clip{};
};

// ARGB8888 texels, straight alpha.
struct TexelArea {
    const uint32_t* pixels = nullptr;
    int pitch = 0;  // in texels
    int w = 0, h = 0;
};

// A corner as SDL's software renderer keeps it: whole pixels and whole texels.
struct FillCorner {
    int x = 0, y = 0;
    int u = 0, v = 0;
    SDL_Color color{};
};

// The pixels of `clip` the triangle's bounding box covers; false when none.
bool triangleBounds(const FillCorner* corners, const SDL_Rect& clip, SDL_Rect& out);

// Fills the triangle of three `corners` with `texels` modulated by the corners' colours, or
// with the colours alone when `texels` is null (flat fills write their colour as it is).
void fillTriangle(const PixelArea& target, const TexelArea* texels, const FillCorner* corners,
                  FillBlend blend);

}  // namespace eng
