/*
 * Collects triangles into one vertex list that goes to the renderer when the texture changes or
 * flush runs. A frame starts with begin, which stores the renderer, the transform and the two
 * pictures; the drawing methods then select a texture through use and append corners already
 * mapped by toScreen_. Batches leave in call order, so later pieces cover earlier ones. A flush
 * must follow the last piece, or the end of the frame is not drawn.
 */
#include "core/TransitionCanvas.h"

namespace eng {

void TransitionCanvas::begin(Renderer& renderer, const AffineTransform& toScreen, Size size,
                             Texture* out, Texture* in) {
    renderer_ = &renderer;
    toScreen_ = toScreen;
    size_ = size;
    pictures_[0] = out;
    pictures_[1] = in;
    // Anything batched but not flushed since the last frame is dropped, as its texture may be gone
    // by now.
    batch_.clear();
    batchTexture_ = nullptr;
}

void TransitionCanvas::flush() {
    if (renderer_ && !batch_.empty())
        renderer_->drawTriangles(batchTexture_, batch_.data(), int(batch_.size()),
                                 BlendMode::Alpha);
    batch_.clear();
}

void TransitionCanvas::use(Texture* texture) {
    if (texture != batchTexture_) {
        // The old batch has to leave before batchTexture_ changes, because flush draws with that
        // member. Null counts as a texture too, so fills and black pieces share a batch.
        flush();
        batchTexture_ = texture;
    }
}

// With a size of 960x640, src (480, 160) gives uv (0.5, 0.75). Without a texture, src is ignored.
void TransitionCanvas::vertex(Texture* texture, Vec2 pos, Vec2 src, Color4B color) {
    // Render targets show the design space with v = 0 at the top.
    Vec2 uv = texture ? Vec2(src.x / size_.width, 1.f - src.y / size_.height) : Vec2();
    batch_.push_back({toScreen_.apply(pos), color, uv});
}

void TransitionCanvas::quad(Picture picture, const Vec2 dst[4], const Vec2 src[4], uint8_t alpha,
                            Color3B tint) {
    Texture* texture = pictures_[int(picture)];
    // A missing outgoing scene shows as black.
    Color4B color = texture ? Color4B{tint.r, tint.g, tint.b, alpha} : Color4B{0, 0, 0, alpha};
    use(texture);
    static constexpr int kOrder[6] = {0, 1, 2, 0, 2, 3};
    for (int i : kOrder) vertex(texture, dst[i], src[i], color);
}

void TransitionCanvas::rect(Picture picture, const Rect& dst, const Rect& src, uint8_t alpha) {
    if (dst.size.width <= 0.f || dst.size.height <= 0.f) return;
    Vec2 d[4] = {{dst.getMinX(), dst.getMinY()},
                 {dst.getMaxX(), dst.getMinY()},
                 {dst.getMaxX(), dst.getMaxY()},
                 {dst.getMinX(), dst.getMaxY()}};
    Vec2 s[4] = {{src.getMinX(), src.getMinY()},
                 {src.getMaxX(), src.getMinY()},
                 {src.getMaxX(), src.getMaxY()},
                 {src.getMinX(), src.getMaxY()}};
    quad(picture, d, s, alpha);
}

void TransitionCanvas::whole(Picture picture, const AffineTransform& t, uint8_t alpha,
                             Color3B tint) {
    Rect b = bounds();
    Vec2 s[4] = {{0.f, 0.f}, {b.getMaxX(), 0.f}, {b.getMaxX(), b.getMaxY()}, {0.f, b.getMaxY()}};
    // Each corner is mapped on its own, so rotation and skew work as well as movement.
    Vec2 d[4] = {t.apply(s[0]), t.apply(s[1]), t.apply(s[2]), t.apply(s[3])};
    quad(picture, d, s, alpha, tint);
}

void TransitionCanvas::triangle(Picture picture, Vec2 a, Vec2 b, Vec2 c) {
    Texture* texture = pictures_[int(picture)];
    Color4B color = texture ? Color4B{255, 255, 255, 255} : Color4B{0, 0, 0, 255};
    use(texture);
    vertex(texture, a, a, color);
    vertex(texture, b, b, color);
    vertex(texture, c, c, color);
}

void TransitionCanvas::fill(const Rect& area, Color4B color) {
    use(nullptr);
    Vec2 d[4] = {{area.getMinX(), area.getMinY()},
                 {area.getMaxX(), area.getMinY()},
                 {area.getMaxX(), area.getMaxY()},
                 {area.getMinX(), area.getMaxY()}};
    static constexpr int kOrder[6] = {0, 1, 2, 0, 2, 3};
    for (int i : kOrder) batch_.push_back({toScreen_.apply(d[i]), color, {}});
}

}  // namespace eng
