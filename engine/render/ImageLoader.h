#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Renderer.h"

// Decoding and encoding of pictures (SDL_image underneath). Images are tightly packed RGBA8
// with straight alpha, top row first.
namespace eng {

// Decodes a PNG or JPEG held in memory. The size its header declares is checked first
// (PictureHeader.h): an oversized picture is refused without being decoded. On failure returns
// false, leaves `out` empty and, when `error` is given, says why. Safe to call from a worker
// thread.
bool loadImage(const std::vector<uint8_t>& fileBytes, Image& out, std::string* error);

// The same through SDL_image alone, without the header check or the PNG fast path: what
// loadImage falls back on, and the reference the fast path is held to.
bool decodeWithSdlImage(const std::vector<uint8_t>& fileBytes, Image& out, std::string* error);

// Writes the image as a PNG file; false when the image is empty or the file cannot be written.
bool savePng(const Image& image, const std::string& path);

// A grey copy of the picture as drawn with `tint`: each pixel becomes (g, g, g, a) with
// g = 0.299 R + 0.587 G + 0.114 B of the pixel's colour times the tint.
Image makeGreyImage(const Image& image, Color3B tint = Color3B::white());

}  // namespace eng
