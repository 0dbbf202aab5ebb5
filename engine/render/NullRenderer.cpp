/*
 * Stands in for a real renderer without a device: textures carry just their size and opacity flag,
 * and drawing moves counters. Sizes that are not positive give a null texture, so callers meet
 * that case here too.
 */
#include "render/NullRenderer.h"

#include "render/TextureCache.h"

namespace eng {

namespace {

class NullTexture : public Texture {
  public:
    NullTexture(int w, int h, bool opaque = false) : Texture(w, h, opaque) {}
};

}  // namespace

NullRenderer::~NullRenderer() {
    // The texture cache outlives single renderers, so it has to be told that this one is going.
    TextureCache::getInstance().rendererDestroyed(this);
}

std::shared_ptr<Texture> NullRenderer::createTexture(const Image& image) {
    if (image.width <= 0 || image.height <= 0) return nullptr;
    return std::make_shared<NullTexture>(image.width, image.height, image.isOpaque());
}

std::shared_ptr<Texture> NullRenderer::createRenderTarget(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    return std::make_shared<NullTexture>(width, height);
}

void NullRenderer::beginFrame(Color4B) {
    drawCalls_ = 0;
    vertexCount_ = 0;
}

void NullRenderer::drawTriangles(const Texture*, const Vertex*, int count, BlendMode) {
    if (count <= 0) return;
    ++drawCalls_;
    vertexCount_ += count;
}

void NullRenderer::pushClipRect(const Rect&) {
    ++clipDepth_;
}

void NullRenderer::popClipRect() {
    // A pop without a push is ignored, so the depth never drops below zero.
    if (clipDepth_ > 0) --clipDepth_;
}

bool NullRenderer::readPixels(Image&) {
    // There are no pixels to read; the image is left untouched.
    return false;
}

}  // namespace eng
