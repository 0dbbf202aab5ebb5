#pragma once

#include <array>
#include <memory>
#include <string>

#include "core/Node.h"
#include "core/Renderer.h"

// A textured rectangle: a whole picture, a sub-rectangle of one, or a sprite frame of a sheet.
// The content size is the frame's original (untrimmed) size; the anchor is the centre by
// default. Drawn in grey while Node::isGrey() is set.
namespace eng {

class SpriteFrame;

class Sprite : public Node {
  public:
    static std::shared_ptr<Sprite> create();
    // The picture through the texture cache; a missing file gives an empty sprite + a log line.
    static std::shared_ptr<Sprite> create(const std::string& file);
    // `rect` in pixels of the picture, top-left origin.
    static std::shared_ptr<Sprite> create(const std::string& file, const Rect& rect);
    // A zero rect means the whole texture.
    static std::shared_ptr<Sprite> createWithTexture(std::shared_ptr<Texture> texture,
                                                     Rect rect = {});
    static std::shared_ptr<Sprite> createWithSpriteFrame(std::shared_ptr<SpriteFrame> frame);
    // From the sprite-frame cache; an unknown name gives an empty sprite + a log line.
    static std::shared_ptr<Sprite> createWithSpriteFrameName(const std::string& name);

    Sprite();

    // Keeps the rectangle when it still fits, else takes the whole texture.
    void setTexture(std::shared_ptr<Texture> texture);
    void setTexture(const std::string& file);
    const std::shared_ptr<Texture>& getTexture() const { return texture_; }
    // Pixels of the texture, top-left origin; sets the content size to the rectangle's size.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rotated_; }
    void setSpriteFrame(std::shared_ptr<SpriteFrame> frame);
    void setSpriteFrame(const std::string& name);
    // The frame last set, or one describing the current texture and rectangle.
    std::shared_ptr<SpriteFrame> getSpriteFrame() const;
    // True when the sprite shows this frame's texture and rectangle.
    bool isFrameDisplayed(const std::shared_ptr<SpriteFrame>& frame) const;

    void setFlippedX(bool f);
    void setFlippedY(bool f);
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }
    void setBlendMode(BlendMode mode) { blend_ = mode; }
    BlendMode getBlendMode() const { return blend_; }

    // The drawn quad in node space at normalised coordinates (s, t) in 0..1 (s right, t up),
    // and the texture coordinate there. Progress timers cut the quad with these.
    Vec2 quadPosition(float s, float t) const;
    Vec2 quadTexCoord(float s, float t) const;
    // The texture to draw with, for a node tinted `tint`. While grey it is the grey copy of
    // the picture as tinted, and `tint` becomes white, so the tint shows as a shade of grey.
    const Texture* textureForDrawing(Color3B& tint);

    void draw(Renderer& renderer, const DrawState& state) override;

  private:
    void updateQuad();

    std::shared_ptr<Texture> texture_;
    std::shared_ptr<Texture> greyTexture_;  // fetched when first drawn grey with greyTint_
    Color3B greyTint_;
    std::shared_ptr<SpriteFrame> frame_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 frameOffset_;
    Rect quad_;               // node space, where the (possibly trimmed) picture is drawn
    std::array<Vec2, 4> uv_;  // bottom-left, bottom-right, top-right, top-left of the quad
    bool flipX_ = false, flipY_ = false;
    BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace eng
