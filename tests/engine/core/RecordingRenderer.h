#pragma once

#include <memory>
#include <vector>

#include "core/Renderer.h"

// A renderer for tests: remembers every draw call (texture, vertices, blend) and which
// target it went to; render targets are plain textures of the asked size.
namespace testing_support {

class RecordingTexture : public eng::Texture {
  public:
    RecordingTexture(int w, int h, bool target, bool opaque = false)
        : Texture(w, h, opaque), isTarget(target) {}
    bool isTarget;
};

struct DrawCall {
    const eng::Texture* texture;
    const eng::Texture* target;  // null for the output
    std::vector<eng::Vertex> vertices;
    eng::BlendMode blend;
};

class RecordingRenderer : public eng::Renderer {
  public:
    bool allowTargets = true;
    std::vector<DrawCall> calls;
    int frames = 0;
    eng::Size design;

    std::shared_ptr<eng::Texture> createTexture(const eng::Image& image) override {
        return std::make_shared<RecordingTexture>(image.width, image.height, false,
                                                  image.isOpaque());
    }
    std::shared_ptr<eng::Texture> createRenderTarget(int w, int h) override {
        if (!allowTargets) return nullptr;
        return std::make_shared<RecordingTexture>(w, h, true);
    }
    void setDesignSize(eng::Size s) override { design = s; }
    eng::Size getOutputSize() const override { return {854.f, 480.f}; }
    void beginFrame(eng::Color4B) override {
        calls.clear();
        ++frames;
    }
    void endFrame() override {}
    void drawTriangles(const eng::Texture* texture, const eng::Vertex* v, int count,
                       eng::BlendMode blend) override {
        calls.push_back({texture, target_, std::vector<eng::Vertex>(v, v + count), blend});
    }
    void pushClipRect(const eng::Rect&) override {}
    void popClipRect() override {}
    void setRenderTarget(eng::Texture* target) override { target_ = target; }
    bool readPixels(eng::Image&) override { return false; }

    // Draw calls that reached the output (not a render target).
    std::vector<const DrawCall*> outputCalls() const {
        std::vector<const DrawCall*> out;
        for (auto& c : calls)
            if (!c.target) out.push_back(&c);
        return out;
    }

  private:
    eng::Texture* target_ = nullptr;
};

}  // namespace testing_support
