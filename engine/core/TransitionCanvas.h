#pragma once

#include <vector>

#include "core/Geometry.h"
#include "core/Renderer.h"

// What a transition composes its frame with: pieces of the two captured scene pictures
// (outgoing and incoming) and flat colour, in design space, drawn in the order given.
// Without an outgoing picture its pieces draw black.
namespace eng {

class TransitionCanvas {
  public:
    enum class Picture { Out, In };

    // Starts a frame: `toScreen` maps design space to the renderer's design space.
    void begin(Renderer& renderer, const AffineTransform& toScreen, Size size, Texture* out,
               Texture* in);
    // Sends what is batched to the renderer.
    void flush();
    Size size() const { return size_; }
    Rect bounds() const { return {0.f, 0.f, size_.width, size_.height}; }

    // Draws the part of a picture at the source points `src` (design space of the scene) onto
    // `dst`; corners in the order bottom-left, bottom-right, top-right, top-left.
    void quad(Picture picture, const Vec2 dst[4], const Vec2 src[4], uint8_t alpha = 255,
              Color3B tint = Color3B::white());
    // The part `src` of a picture onto the rectangle `dst`.
    void rect(Picture picture, const Rect& dst, const Rect& src, uint8_t alpha = 255);
    // The part `area` of a picture where it is (no movement).
    void rect(Picture picture, const Rect& area, uint8_t alpha = 255) {
        rect(picture, area, area, alpha);
    }
    // The whole picture moved by `t` (design space to design space).
    void whole(Picture picture, const AffineTransform& t, uint8_t alpha = 255,
               Color3B tint = Color3B::white());
    // A triangle of a picture where it is.
    void triangle(Picture picture, Vec2 a, Vec2 b, Vec2 c);
    void fill(const Rect& area, Color4B color);

  private:
    void use(Texture* texture);
    void vertex(Texture* texture, Vec2 pos, Vec2 src, Color4B color);

    Renderer* renderer_ = nullptr;
    Texture* pictures_[2] = {nullptr, nullptr};
    AffineTransform toScreen_;
    Size size_;
    std::vector<Vertex> batch_;
    Texture* batchTexture_ = nullptr;
};

}  // namespace eng
