/*
 * Fills one SpriteFrame in a single step; the class has getters only, so a frame stays unchanged
 * once it is handed out.
 */
#include "render/SpriteFrame.h"

namespace eng {

std::shared_ptr<SpriteFrame> SpriteFrame::create(std::shared_ptr<Texture> tex, Rect rectInPixels,
                                                 bool rotated, Vec2 offset, Size originalSize) {
    auto f = std::make_shared<SpriteFrame>();
    f->texture_ = std::move(tex);
    f->rect_ = rectInPixels;
    f->rotated_ = rotated;
    f->offset_ = offset;
    // A size with a side at or below zero counts as not given: {0, 50} over a 20x30 rectangle
    // yields 20x30.
    f->originalSize_ =
        (originalSize.width > 0.f && originalSize.height > 0.f) ? originalSize : rectInPixels.size;
    return f;
}

}  // namespace eng
