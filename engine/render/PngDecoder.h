#pragma once

#include <cstdint>
#include <vector>

#include "core/Renderer.h"

// A fast path for the PNG files the game ships (8-bit RGBA, RGB or palette with or without
// alpha values, not interlaced):
// the image data is inflated by libdeflate, several times faster than the zlib inflate under
// SDL_image, and unfiltered here. Anything else, a damaged file included, is left to SDL_image.
namespace eng {

// Decodes `bytes` into tightly packed RGBA8 and returns true; false (with `out` untouched) when
// the file is not one the fast path takes, or libdeflate is not in this build.
bool decodePngFast(const std::vector<uint8_t>& bytes, Image& out);

}  // namespace eng
