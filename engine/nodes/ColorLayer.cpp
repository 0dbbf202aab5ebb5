/*
 * Fills a rectangle of the node's content size with a single colour. create() splits the given
 * colour into node colour and opacity, and draw() takes both back from the DrawState, together
 * with the transform. The four corners are transformed one by one, so a rotated or skewed layer
 * keeps its shape.
 */
#include "nodes/ColorLayer.h"

#include "core/Director.h"
#include "core/Renderer.h"
#include "nodes/QuadTriangles.h"

namespace eng {

std::shared_ptr<ColorLayer> ColorLayer::create(Color4B color, float width, float height) {
    auto layer = std::make_shared<ColorLayer>();
    Size design = Director::getInstance().getWinSize();
    // The test is for greater than zero, so a negative size also falls back to the design size,
    // each side on its own.
    layer->setContentSize(
        {width > 0.f ? width : design.width, height > 0.f ? height : design.height});
    layer->setColor({color.r, color.g, color.b});
    layer->setOpacity(color.a);
    return layer;
}

std::shared_ptr<ColorLayer> ColorLayer::create() {
    return create(Color4B{0, 0, 0, 0});
}

void ColorLayer::draw(Renderer& renderer, const DrawState& state) {
    if (state.opacity == 0 || contentSize_.width <= 0.f || contentSize_.height <= 0.f) return;
    const AffineTransform& m = state.transform;
    const Color4B c{state.color.r, state.color.g, state.color.b, state.opacity};
    const float w = contentSize_.width, h = contentSize_.height;
    const Vec2 p[4] = {m.apply({0.f, 0.f}), m.apply({w, 0.f}), m.apply({w, h}), m.apply({0.f, h})};
    Vertex v[6];
    quadTriangles({p[0], c, {}}, {p[1], c, {}}, {p[2], c, {}}, {p[3], c, {}}, v);
    // Fully opaque fills skip blending, which the software renderer does faster.
    renderer.drawTriangles(nullptr, v, 6,
                           state.opacity == 255 ? BlendMode::Opaque : BlendMode::Alpha);
}

}  // namespace eng
