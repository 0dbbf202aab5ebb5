#pragma once

#include <SDL.h>

#include <cstdint>

#include "render/PixelMath.h"

// A straight-alpha copy of ARGB8888 pixels onto ARGB8888 pixels with the arithmetic of SDL's
// own blitter for the pair (its MMX one on x86): a transparent texel leaves the pixel, an opaque
// one replaces it, and any other alpha a gives (s * a >> 8) + (d * (255 - a) >> 8) for each
// colour and (a * 255 >> 8) + (d * (255 - a) >> 8) for alpha. Four pixels at a time with SSE2.
namespace eng {

// Blends a w x h block of `src` over `dst` (pitches in pixels).
void blendCopy(const uint32_t* src, int srcPitch, uint32_t* dst, int dstPitch, int w, int h);

// The same block modulated by `mod` and blended or added, with the arithmetic of SDL's generic
// blitter for the pair (division by 255 throughout).
void tintedCopy(const uint32_t* src, int srcPitch, uint32_t* dst, int dstPitch, int w, int h,
                SDL_Color mod, FillBlend blend);

// A w x h block of `dst` under `color` blended as SDL's software renderer fills a rectangle:
// the colour premultiplied by its alpha a, plus each channel * (255 - a) / 255.
void blendFill(uint32_t* dst, int dstPitch, int w, int h, SDL_Color color);

}  // namespace eng
