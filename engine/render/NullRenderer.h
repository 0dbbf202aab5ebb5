#pragma once

#include <memory>

#include "core/Renderer.h"

// A renderer that draws nothing, for logic tests and for loading textures before a real
// renderer exists: textures keep their sizes, draw calls and vertices are counted and dropped.
namespace eng {

class NullRenderer : public Renderer {
  public:
    NullRenderer() = default;
    ~NullRenderer() override;

    std::shared_ptr<Texture> createTexture(const Image& image) override;
    std::shared_ptr<Texture> createRenderTarget(int width, int height) override;
    void setDesignSize(Size designSize) override { designSize_ = designSize; }
    Size getOutputSize() const override { return designSize_; }
    void beginFrame(Color4B clear) override;
    void endFrame() override {}
    void drawTriangles(const Texture* texture, const Vertex* vertices, int count,
                       BlendMode blend) override;
    void pushClipRect(const Rect& designRect) override;
    void popClipRect() override;
    void setRenderTarget(Texture* target) override { target_ = target; }
    bool readPixels(Image& out) override;

    // Counters since the last beginFrame (or construction).
    int getDrawCalls() const { return drawCalls_; }
    int getVertexCount() const { return vertexCount_; }
    int getClipDepth() const { return clipDepth_; }
    Texture* getRenderTarget() const { return target_; }

  private:
    Size designSize_{854.f, 480.f};
    int drawCalls_ = 0;
    int vertexCount_ = 0;
    int clipDepth_ = 0;
    Texture* target_ = nullptr;
};

}  // namespace eng
