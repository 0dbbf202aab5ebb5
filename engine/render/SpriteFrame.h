#pragma once

#include <memory>

#include "core/Geometry.h"

// A named piece of a texture: the rectangle in pixels (top-left origin, size as the picture
// stands upright), whether the packer stored it turned 90 degrees clockwise, and, for trimmed
// pictures, the offset of the piece's centre from the original's centre (points, y up) and the
// original size.
namespace eng {

class Texture;

class SpriteFrame {
  public:
    static std::shared_ptr<SpriteFrame> create(std::shared_ptr<Texture> tex, Rect rectInPixels,
                                               bool rotated = false, Vec2 offset = {},
                                               Size originalSize = {});

    const std::shared_ptr<Texture>& getTexture() const { return texture_; }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    // The untrimmed size; the rectangle's size when none was given.
    const Size& getOriginalSize() const { return originalSize_; }

  private:
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace eng
