#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/Geometry.h"

// The drawing interface every node draws through. Backends (SDL window, SDL offscreen surface,
// null) live in render/; a GLES2 backend for Android can be added behind the same interface.
namespace eng {

class Renderer;

// A texture owned by one renderer. Sizes are in pixels.
class Texture {
  public:
    // Gives the texture its pixels back after the device lost them (a phone's GL context gone
    // in the background): the picture read again, the text drawn again, the target redrawn.
    // False when it could not.
    using Restore = std::function<bool(Renderer&, Texture&)>;

    virtual ~Texture() = default;
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return {float(width_), float(height_)}; }
    // Every texel fully covers what lies below: drawn at full opacity it needs no blending.
    // A picture decoded on first use is decoded to tell.
    bool isOpaque() const {
        decodePending();
        return opaque_;
    }
    // A picture decoded on first use (Renderer::createTextureDecodedOnUse) gets its pixels now,
    // if it has not yet. Drawing it does this first.
    void decodePending() const {
        if (!pending_) return;
        auto decode = std::move(pending_);
        pending_ = nullptr;
        decode();
    }

    // Set by whoever filled the texture; without one a lost texture comes back empty.
    void setRestore(Restore restore) { restore_ = std::move(restore); }
    const Restore& getRestore() const { return restore_; }

  protected:
    Texture(int w, int h, bool opaque = false) : width_(w), height_(h), opaque_(opaque) {}
    int width_;
    int height_;
    mutable bool opaque_;
    Restore restore_;
    // Gives a picture decoded on first use its pixels (and opaque_); run once.
    mutable std::function<void()> pending_;
};

enum class BlendMode : uint8_t {
    Alpha,     // straight alpha: src * a + dst * (1 - a)
    Additive,  // src * a + dst
    Opaque,    // no blending
};

// Position in design points (y up), colour multiplied with the texel, texture coordinates
// normalised with v = 0 at the top row of the picture.
struct Vertex {
    Vec2 pos;
    Color4B color;
    Vec2 uv;
};

// An image in memory: tightly packed RGBA8, straight alpha, top row first.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    // True when every pixel's alpha is 255 (a picture saved without transparency).
    bool isOpaque() const {
        for (size_t i = 3; i < rgba.size(); i += 4)
            if (rgba[i] != 255) return false;
        return !rgba.empty();
    }
};

class Renderer {
  public:
    virtual ~Renderer() = default;

    // Textures: from decoded pixels, or empty render targets.
    virtual std::shared_ptr<Texture> createTexture(const Image& image) = 0;
    // The same from a picture the caller has no further use for: a backend that can draw from
    // the decoded bytes where they lie takes them instead of copying them.
    virtual std::shared_ptr<Texture> adoptTexture(Image&& image) { return createTexture(image); }
    // Decodes a picture into `out`; false (having said why) when it cannot.
    using PictureDecoder = std::function<bool(Image& out)>;
    // The texture of a `width` x `height` picture that `decode` gives its pixels when they are
    // first needed (drawn, or asked whether opaque): for a run that draws few of the frames it
    // plays. If they do not come, or not at that size, it stays empty and draws nothing. A
    // backend that cannot wait for them decodes at once and returns null when that fails.
    virtual std::shared_ptr<Texture> createTextureDecodedOnUse(int width, int height,
                                                               PictureDecoder decode) {
        Image image;
        if (!decode(image) || image.width != width || image.height != height) return nullptr;
        return adoptTexture(std::move(image));
    }
    virtual std::shared_ptr<Texture> createRenderTarget(int width, int height) = 0;
    // New pixels (of the texture's size) for a texture made by createTexture; false when the
    // backend keeps no pixels or the texture is not its own.
    virtual bool updateTexture(Texture& texture, const Image& image) {
        (void)texture;
        (void)image;
        return false;
    }

    // Maps design space onto the output: `designSize` is shown whole, scaled uniformly and
    // centred (letterbox). Called by the director when the design size or the window changes.
    virtual void setDesignSize(Size designSize) = 0;
    // Output size in pixels (window drawable, offscreen surface).
    virtual Size getOutputSize() const = 0;

    // A frame: begin clears the output, end presents it.
    virtual void beginFrame(Color4B clear) = 0;
    virtual void endFrame() = 0;

    // Draws `count` vertices as a triangle list (count is a multiple of 3). A null texture
    // draws flat colour. Vertices are in design space of the current target.
    virtual void drawTriangles(const Texture* texture, const Vertex* vertices, int count,
                               BlendMode blend) = 0;

    // Scissor in design space (nested clips intersect); used by scroll views.
    virtual void pushClipRect(const Rect& designRect) = 0;
    virtual void popClipRect() = 0;

    // Redirects drawing to a render target (created above) whose full area shows design space
    // 0..designSize; null returns to the output.
    virtual void setRenderTarget(Texture* target) = 0;

    // Reads back the current output as RGBA; false when the backend has no pixels (null).
    virtual bool readPixels(Image& out) = 0;
};

}  // namespace eng
