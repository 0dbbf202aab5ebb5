/*
 * Turns a rectangle of a texture, the way it is stored there and its flips into a quad in node
 * space and four texture coordinates. Changes to the texture, rectangle, frame or flips end in
 * updateQuad, which recomputes quad_ and uv_ together, and drawing only reads them. A sprite frame
 * brings its own texture and rectangle, while a newly set texture drops the frame. The tint passes
 * through textureForDrawing, which may exchange both texture and tint while the sprite is grey.
 */
#include "nodes/Sprite.h"

#include "nodes/QuadTriangles.h"
#include "platform/Log.h"
#include "render/SpriteFrame.h"
#include "render/SpriteFrameCache.h"
#include "render/TextureCache.h"

namespace eng {

std::shared_ptr<Sprite> Sprite::create() {
    return std::make_shared<Sprite>();
}

std::shared_ptr<Sprite> Sprite::create(const std::string& file) {
    auto s = std::make_shared<Sprite>();
    s->setTexture(TextureCache::getInstance().addImage(file));  // the cache logs a miss
    return s;
}

std::shared_ptr<Sprite> Sprite::create(const std::string& file, const Rect& rect) {
    auto s = create(file);
    // After a miss the rectangle is not applied, so the sprite stays without a size.
    if (s->texture_) s->setTextureRect(rect);
    return s;
}

std::shared_ptr<Sprite> Sprite::createWithTexture(std::shared_ptr<Texture> texture, Rect rect) {
    auto s = std::make_shared<Sprite>();
    s->setTexture(std::move(texture));
    if (s->texture_ && rect.size.width > 0.f && rect.size.height > 0.f) s->setTextureRect(rect);
    return s;
}

std::shared_ptr<Sprite> Sprite::createWithSpriteFrame(std::shared_ptr<SpriteFrame> frame) {
    auto s = std::make_shared<Sprite>();
    s->setSpriteFrame(std::move(frame));
    return s;
}

std::shared_ptr<Sprite> Sprite::createWithSpriteFrameName(const std::string& name) {
    auto s = std::make_shared<Sprite>();
    s->setSpriteFrame(name);
    return s;
}

Sprite::Sprite() {
    anchor_ = Vec2(0.5f, 0.5f);
    uv_.fill(Vec2());
}

void Sprite::setTexture(std::shared_ptr<Texture> texture) {
    // Setting the texture already in use changes nothing, not even a frame or sub-rectangle chosen
    // earlier.
    if (texture == texture_) return;
    texture_ = std::move(texture);
    greyTexture_.reset();
    frame_.reset();
    if (!texture_) {
        setTextureRect(Rect());
        return;
    }
    float w = float(texture_->getPixelsWide()), h = float(texture_->getPixelsHigh());
    // A 64 x 64 rectangle at the origin survives a change to a 128 x 128 texture but not to a 32 x
    // 32 one. A rotated rectangle is never kept, since rect_ holds the upright size and these
    // tests would compare the wrong sides.
    bool fits = rect_.size.width > 0.f && rect_.size.height > 0.f && rect_.getMaxX() <= w &&
                rect_.getMaxY() <= h && !rotated_;
    setTextureRect(fits ? rect_ : Rect(0.f, 0.f, w, h));
}

void Sprite::setTexture(const std::string& file) {
    setTexture(TextureCache::getInstance().addImage(file));
}

void Sprite::setTextureRect(const Rect& rect) {
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    rect_ = rect;
    rotated_ = rotated;
    // With no offset a trimmed picture sits in the middle of the untrimmed size.
    frameOffset_ = Vec2();
    setContentSize(untrimmedSize);
    updateQuad();
}

void Sprite::setSpriteFrame(std::shared_ptr<SpriteFrame> frame) {
    if (!frame) {
        logWarning("sprite", "no sprite frame given");
        return;
    }
    // Frames of one sheet share a texture, so stepping through them keeps the grey copy already
    // fetched.
    if (frame->getTexture() != texture_) {
        texture_ = frame->getTexture();
        greyTexture_.reset();
    }
    rect_ = frame->getRect();
    rotated_ = frame->isRotated();
    frameOffset_ = frame->getOffset();
    frame_ = std::move(frame);
    setContentSize(frame_->getOriginalSize());
    updateQuad();
}

void Sprite::setSpriteFrame(const std::string& name) {
    auto frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    if (!frame) {
        logWarning("sprite", "unknown sprite frame: " + name);
        return;
    }
    setSpriteFrame(std::move(frame));
}

std::shared_ptr<SpriteFrame> Sprite::getSpriteFrame() const {
    // setTextureRect leaves frame_ in place, so the frame is handed back only while its texture
    // and rectangle are still the ones shown.
    if (frame_ && isFrameDisplayed(frame_)) return frame_;
    return SpriteFrame::create(texture_, rect_, rotated_, frameOffset_, contentSize_);
}

bool Sprite::isFrameDisplayed(const std::shared_ptr<SpriteFrame>& frame) const {
    // Offset and original size are not compared, so two frames that differ only in their trimming
    // count as the same.
    return frame && frame->getTexture() == texture_ && frame->getRect() == rect_ &&
           frame->isRotated() == rotated_;
}

void Sprite::setFlippedX(bool f) {
    if (flipX_ == f) return;
    flipX_ = f;
    updateQuad();
}

void Sprite::setFlippedY(bool f) {
    if (flipY_ == f) return;
    flipY_ = f;
    updateQuad();
}

// Needs rect_, contentSize_, frameOffset_ and the flips to be up to date. A 60 x 40 picture with
// an original size of 100 x 80 and an offset of (5, -10) gets its quad at (25, 10).
void Sprite::updateQuad() {
    const float w = rect_.size.width, h = rect_.size.height;
    // A trimmed picture sits inside the original size, shifted by the packer's offset.
    quad_ = Rect((contentSize_.width - w) * 0.5f + frameOffset_.x,
                 (contentSize_.height - h) * 0.5f + frameOffset_.y, w, h);
    if (!texture_) {
        uv_.fill(Vec2());
        return;
    }
    const float tw = float(texture_->getPixelsWide()), th = float(texture_->getPixelsHigh());
    const float x = rect_.origin.x, y = rect_.origin.y;
    Vec2 bl, br, tr, tl;
    // Texture rows count downwards while the quad's y goes up, so the bottom corners take the
    // larger v.
    if (!rotated_) {
        bl = {x / tw, (y + h) / th};
        br = {(x + w) / tw, (y + h) / th};
        tr = {(x + w) / tw, y / th};
        tl = {x / tw, y / th};
    } else {
        // Stored turned a quarter clockwise: the upright top edge runs down the right side of
        // the h-wide, w-tall area in the sheet.
        tl = {(x + h) / tw, y / th};
        // For an upright size of 30 x 20 stored at (10, 40) in a 100 x 100 sheet, the area is 20
        // wide and 30 tall: the top edge runs from (0.3, 0.4) to (0.3, 0.7) and the bottom edge
        // from (0.1, 0.4) to (0.1, 0.7).
        tr = {(x + h) / tw, (y + w) / th};
        br = {x / tw, (y + w) / th};
        bl = {x / tw, y / th};
    }
    // Flips come after the rotation is resolved, so they mirror the picture as seen upright. Only
    // texture coordinates trade places; the quad stays put.
    if (flipX_) {
        std::swap(bl, br);
        std::swap(tl, tr);
    }
    if (flipY_) {
        std::swap(bl, tl);
        std::swap(br, tr);
    }
    // draw and quadTexCoord index the corners in this order.
    uv_ = {bl, br, tr, tl};
}

Vec2 Sprite::quadPosition(float s, float t) const {
    return {quad_.origin.x + s * quad_.size.width, quad_.origin.y + t * quad_.size.height};
}

Vec2 Sprite::quadTexCoord(float s, float t) const {
    // The quad maps to a parallelogram of the texture, so bilinear is exact here.
    Vec2 bottom = uv_[0] + (uv_[1] - uv_[0]) * s;
    Vec2 top = uv_[3] + (uv_[2] - uv_[3]) * s;
    return bottom + (top - bottom) * t;
}

const Texture* Sprite::textureForDrawing(Color3B& tint) {
    if (!texture_) return nullptr;
    if (!isGrey()) return texture_.get();
    // A grey copy is made for one tint, so another tint fetches a new one and an unchanged tint
    // reuses the copy held here.
    if (!greyTexture_ || greyTint_ != tint) {
        greyTexture_ = TextureCache::getInstance().getGreyTexture(texture_, tint);
        // Remembered before the tint turns white below, so the next call compares against the
        // node's real tint.
        greyTint_ = tint;
    }
    // A texture the cache cannot grey (a render target) keeps its tint.
    if (greyTexture_ != texture_) tint = Color3B::white();
    return greyTexture_.get();
}

void Sprite::draw(Renderer& renderer, const DrawState& state) {
    Color3B tint = state.color;
    const Texture* texture = textureForDrawing(tint);
    if (!texture || quad_.size.width <= 0.f || quad_.size.height <= 0.f) return;
    const AffineTransform& m = state.transform;
    const Color4B color{tint.r, tint.g, tint.b, state.opacity};
    // Same corner order as uv_, so that each position meets its texture coordinate.
    const Vec2 p[4] = {
        m.apply({quad_.getMinX(), quad_.getMinY()}), m.apply({quad_.getMaxX(), quad_.getMinY()}),
        m.apply({quad_.getMaxX(), quad_.getMaxY()}), m.apply({quad_.getMinX(), quad_.getMaxY()})};
    Vertex v[6];
    quadTriangles({p[0], color, uv_[0]}, {p[1], color, uv_[1]}, {p[2], color, uv_[2]},
                  {p[3], color, uv_[3]}, v);
    // A picture without transparency, drawn at full opacity, covers what is below as it is.
    const bool opaque = blend_ == BlendMode::Alpha && texture->isOpaque() && color.a == 255;
    // Opacity 254 already keeps normal blending, and a blend mode other than Alpha is passed on
    // even for an opaque picture.
    renderer.drawTriangles(texture, v, 6, opaque ? BlendMode::Opaque : blend_);
}

}  // namespace eng
