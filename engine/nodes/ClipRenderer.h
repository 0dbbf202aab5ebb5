#pragma once

#include <vector>

#include "core/Renderer.h"

// A renderer wrapper that cuts every triangle drawn through it against a stencil shape (convex
// pieces in design space) before passing it on: keeping what lies inside the shape, or, when
// inverted, what lies outside. Untextured draws of one colour (the dark layer of a guide mask)
// are cut into one-pixel rows of rectangles, which leave no seams; other triangles are cut into
// convex pieces with their colours and texture coordinates interpolated. Everything else goes
// straight to the wrapped renderer. Clipping nodes keep one and reuse its buffers every frame.
namespace eng {

class ClipRenderer : public Renderer {
  public:
    // `pieces` must stay alive while drawing through this.
    void reset(Renderer& inner, const std::vector<std::vector<Vec2>>& pieces, bool inverted);

    std::shared_ptr<Texture> createTexture(const Image& image) override;
    std::shared_ptr<Texture> createRenderTarget(int width, int height) override;
    bool updateTexture(Texture& texture, const Image& image) override;
    void setDesignSize(Size designSize) override;
    Size getOutputSize() const override;
    void beginFrame(Color4B clear) override;
    void endFrame() override;
    void drawTriangles(const Texture* texture, const Vertex* vertices, int count,
                       BlendMode blend) override;
    void pushClipRect(const Rect& designRect) override;
    void popClipRect() override;
    void setRenderTarget(Texture* target) override;
    bool readPixels(Image& out) override;

  private:
    struct Span {
        float x0, x1;
    };
    bool drawRows(const Vertex* vertices, int count, BlendMode blend);
    // Appends the convex piece `pts` of source triangle `tri` as a fan, interpolating the
    // triangle's colours and texture coordinates.
    void emitPiece(const Vec2* pts, int n, const Vertex* tri);

    Renderer* inner_ = nullptr;
    const std::vector<std::vector<Vec2>>* pieces_ = nullptr;
    bool inverted_ = false;
    std::vector<Vertex> out_;
    std::vector<Vec2> tri_, clipped_, tmp_, a_, b_;
    std::vector<Vec2> cur_, next_;  // flattened convex pieces
    std::vector<int> curStarts_, nextStarts_;
    std::vector<Span> spans_, cut_, merged_;
};

}  // namespace eng
