/*
 * Draws the engine's triangles in one of two ways: through an accelerated SDL renderer, or on the
 * software canvas when none opens or the output is offscreen; whether canvas_ is set decides
 * which. drawTriangles turns design units (y up) into output pixels (y down) and gathers them as
 * upright copies or loose triangles sharing one texture and blend mode. flush sends what is held,
 * so it has to run before the clip, the target or the batch state changes. updateMapping works out
 * scale and offsets, and applyClip depends on them, so it follows. Textures carry the alive_
 * token, which ties them to the renderer that made them.
 */
#include "render/SdlRenderer.h"

#include <SDL.h>

#include <cmath>

#include "platform/Log.h"
#include "render/SdlTexture.h"
#include "render/SoftwareCanvas.h"
#include "render/TextureCache.h"
#include "render/TurnedQuad.h"

namespace eng {

namespace {

// Farthest a vertex may lie from the output's origin, in pixels.
constexpr float kMaxPixelCoordinate = 16384.f;

}  // namespace

namespace {

// Alpha leaves the switch for the shared return, so a value outside the enum also ends as ordinary
// blending.
SDL_BlendMode toSdl(BlendMode mode) {
    switch (mode) {
        case BlendMode::Additive:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Opaque:
            return SDL_BLENDMODE_NONE;
        case BlendMode::Alpha:
            break;
    }
    return SDL_BLENDMODE_BLEND;
}

}  // namespace

// The half-built renderer owns what has been opened so far, so an early return lets its destructor
// close the window. Both hints are set before openRenderer because SDL reads the batching hint
// when it creates a renderer.
std::unique_ptr<SdlRenderer> SdlRenderer::createWindow(const std::string& title, int width,
                                                       int height, bool resizable) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        logError("render", std::string("cannot start SDL video: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (resizable) flags |= SDL_WINDOW_RESIZABLE;
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  width, height, flags);
    if (!r->window_) {
        logError("render", std::string("cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    r->textureFormat_ = SDL_PIXELFORMAT_ARGB8888;
    if (!r->openRenderer() || !r->init()) return nullptr;
    return r;
}

// Asks for an accelerated renderer with any driver. If that fails, canvas_ is created, and from
// then on its presence sends the other methods down the software path while renderer_ stays null.
bool SdlRenderer::openRenderer() {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (renderer_) return true;
    // No GPU: the frame is drawn on the software canvas and copied to the window.
    canvas_ = std::make_unique<SoftwareCanvas>();
    if (makeWindowFrame()) return true;
    logError("render", std::string("cannot draw into the window: ") + SDL_GetError());
    return false;
}

// Keeps surface_, the ARGB8888 frame the canvas draws on, at the size of the window's own surface.
// An unchanged size returns early and keeps the pixels; a new size gives a new surface, and the
// old contents are dropped.
bool SdlRenderer::makeWindowFrame() {
    SDL_Surface* shown = SDL_GetWindowSurface(window_);
    if (!shown) return false;
    if (surface_ && surface_->w == shown->w && surface_->h == shown->h) return true;
    SDL_FreeSurface(surface_);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, shown->w, shown->h, 32, SDL_PIXELFORMAT_ARGB8888);
    // While a render target is set the canvas goes on drawing there; setRenderTarget(nullptr)
    // hands it the new surface_ later.
    if (surface_ && !target_) canvas_->setTarget(surface_);
    return surface_ != nullptr;
}

// Builds a renderer with neither window_ nor renderer_: the canvas draws on surface_, and
// readPixels is the way to get the picture out. endFrame has nothing to present here.
std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int width, int height) {
    if (width <= 0 || height <= 0) {
        logError("render", "offscreen size must be positive");
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    // ARGB8888 on both sides lets SDL use its fastest alpha blitters.
    r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!r->surface_) {
        logError("render", std::string("cannot create an offscreen surface: ") + SDL_GetError());
        return nullptr;
    }
    r->canvas_ = std::make_unique<SoftwareCanvas>();
    r->canvas_->setTarget(r->surface_);
    r->textureFormat_ = SDL_PIXELFORMAT_ARGB8888;
    if (!r->init()) return nullptr;
    return r;
}

bool SdlRenderer::init() {
    // Room for 4096 quads of two triangles each. flush empties the vectors with clear(), which
    // keeps their capacity, so frames within that size do not allocate again.
    batch_.reserve(6 * 4096);
    copies_.reserve(4096);
    clipStack_.reserve(8);
    updateMapping();
    return true;
}

SdlRenderer::~SdlRenderer() {
    // Caches drop this renderer's textures first; textures still held elsewhere see the token
    // expire and leave their SDL texture alone.
    TextureCache::getInstance().rendererDestroyed(this);
    // The canvas goes before surface_, which it was given as its target, and the SDL renderer goes
    // before the window it draws in.
    alive_.reset();
    canvas_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
}

std::string SdlRenderer::getDriverName() const {
    if (canvas_) return "software";
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return {};
    return info.name;
}

// The cast yields null for a null pointer or another renderer's texture class. An expired owner
// locks to null, which cannot equal a live alive_, so textures that outlive their renderer are
// refused as well. A texture without a surface or SDL texture fails too, which is why
// drawTriangles calls decodePending first.
bool SdlRenderer::ownsTexture(const Texture* texture) const {
    auto* t = dynamic_cast<const SdlTexture*>(texture);
    return t && (t->texture || t->surface) && t->owner.lock() == alive_;
}

// Gives the texture one kind of storage: a surface for the canvas, or an SDL texture for the
// renderer. Target access has to be chosen here, since SDL fixes it when the texture is created.
// Failed creation is logged, while missing support for render targets returns false silently.
bool SdlRenderer::makeBacking(SdlTexture& t) {
    const int w = t.getPixelsWide(), h = t.getPixelsHigh();
    if (canvas_) {
        t.surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    } else if (!t.target || SDL_RenderTargetSupported(renderer_)) {
        t.texture =
            SDL_CreateTexture(renderer_, textureFormat_,
                              t.target ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC, w, h);
        if (t.texture) SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
    } else {
        return false;  // no render targets on this renderer: the caller draws without
    }
    if (t.texture || t.surface) return true;
    logError("render", std::string(t.target ? "cannot create a render target: "
                                            : "cannot create a picture: ") +
                           SDL_GetError());
    return false;
}

void SdlRenderer::upload(SdlTexture& t, const Image& image) {
    const int pitch = image.width * 4;
    if (t.surface) {
        // The canvas is told before the pixels are overwritten, not after.
        canvas_->changing(t.surface);
        SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                          pitch, SDL_PIXELFORMAT_ARGB8888, t.surface->pixels, t.surface->pitch);
    } else if (textureFormat_ == SDL_PIXELFORMAT_RGBA32) {
        SDL_UpdateTexture(t.texture, nullptr, image.rgba.data(), pitch);
    } else {
        // Both formats take four bytes a pixel, so the converted copy has the same size and pitch
        // as the image.
        std::vector<uint8_t> converted(image.rgba.size());
        SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                          pitch, textureFormat_, converted.data(), pitch);
        SDL_UpdateTexture(t.texture, nullptr, converted.data(), pitch);
    }
}

// Common path for pictures and render targets: the texture is tracked once it has storage, and
// null comes back when it gets none.
std::shared_ptr<SdlTexture> SdlRenderer::make(int width, int height, bool target, bool opaque) {
    auto t = std::make_shared<SdlTexture>(width, height, target, alive_, opaque);
    if (!makeBacking(*t)) return nullptr;
    track(t);
    return t;
}

// A buffer longer than width * height * 4 is accepted and its tail ignored; a shorter one is
// refused, because upload would read past its end.
std::shared_ptr<Texture> SdlRenderer::createTexture(const Image& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() < size_t(image.width) * image.height * 4) {
        return nullptr;
    }
    auto t = make(image.width, image.height, false, image.isOpaque());
    if (t) upload(*t, image);
    return t;
}

// Hands the image itself to the texture instead of converting it into a new surface, which works
// on the canvas path alone. The buffer must match the size exactly here; a longer one goes through
// createTexture, which copies just the part it needs.
std::shared_ptr<Texture> SdlRenderer::adoptTexture(Image&& image) {
    if (!canvas_) return createTexture(image);
    const int w = image.width, h = image.height;
    // This test comes before the move, so createTexture still receives the whole image.
    if (w <= 0 || h <= 0 || image.rgba.size() != size_t(w) * h * 4) return createTexture(image);
    auto t = std::make_shared<SdlTexture>(w, h, false, alive_);
    if (!t->adopt(std::move(image))) return nullptr;
    track(t);
    return t;
}

// On the canvas path the texture is tracked with its size and decoder but without calling
// makeBacking; drawTriangles triggers the decoding through decodePending. With an SDL renderer the
// base class handles the request.
std::shared_ptr<Texture> SdlRenderer::createTextureDecodedOnUse(int width, int height,
                                                                PictureDecoder decode) {
    if (!canvas_ || width <= 0 || height <= 0)
        return Renderer::createTextureDecodedOnUse(width, height, std::move(decode));
    auto t = std::make_shared<SdlTexture>(width, height, false, alive_);
    t->decodeOnUse(std::move(decode));
    track(t);
    return t;
}

// Replaces all the pixels, so the image must have exactly the texture's size, and render targets
// are refused. ownsTexture has already proved the dynamic type, which makes the static_cast valid.
bool SdlRenderer::updateTexture(Texture& texture, const Image& image) {
    if (!ownsTexture(&texture)) return false;
    auto& t = static_cast<SdlTexture&>(texture);
    if (t.target || image.width != t.getPixelsWide() || image.height != t.getPixelsHigh() ||
        image.rgba.size() < size_t(image.width) * image.height * 4) {
        return false;
    }
    upload(t, image);
    return true;
}

std::shared_ptr<Texture> SdlRenderer::createRenderTarget(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    return make(width, height, true, false);
}

void SdlRenderer::setDesignSize(Size designSize) {
    // updateMapping divides by both sides, so a zero or negative size is ignored and the old one
    // stays.
    if (designSize.width <= 0.f || designSize.height <= 0.f) return;
    // Held draws are already in pixels of the old mapping and belong under the old clip, so they
    // go out before either changes.
    flush();
    designSize_ = designSize;
    updateMapping();
    applyClip();
}

// The size of the window or offscreen output even while a render target is set, since
// updateMapping leaves outW_ and outH_ alone then.
Size SdlRenderer::getOutputSize() const {
    return {float(outW_), float(outH_)};
}

void SdlRenderer::windowResized() {
    // Held draws have to reach the canvas before makeWindowFrame may free the surface it draws on.
    flush();
    if (canvas_ && window_ && !makeWindowFrame())
        logError("render", std::string("cannot draw into the window: ") + SDL_GetError());
    updateMapping();
    applyClip();
}

// Undoes the letterbox mapping and flips y. With a design of 854 x 480 in a window of 854 x 540
// points and 1708 x 1080 pixels, the ratios are 2, the scale is 2 and the offsets are 0 and 60:
// the point (100, 130) becomes pixel (200, 260) and then design (100, 380). Points over the bars
// fall outside the design area. The out* values are used so that an active render target does not
// disturb the result.
Vec2 SdlRenderer::windowToDesign(int px, int py) const {
    // The mouse comes in window points; the drawable may have more pixels (high DPI).
    float ratioX = 1.f, ratioY = 1.f;
    if (window_) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        if (ww > 0 && wh > 0) {
            ratioX = float(outW_) / float(ww);
            ratioY = float(outH_) / float(wh);
        }
    }
    float x = (float(px) * ratioX - outOffsetX_) / outScale_;
    float y = designSize_.height - (float(py) * ratioY - outOffsetY_) / outScale_;
    return {x, y};
}

void SdlRenderer::setIntegerScaling(bool on) {
    integerScaling_ = on;
    updateMapping();
}

// Works out two mappings: the output's letterbox (out*), and the one that draws use (sx_, sy_,
// offX_, offY_ and view*), which is the letterbox again unless a render target is set.
void SdlRenderer::updateMapping() {
    // SDL reports the render target's size while one is set; the letterbox is the output's.
    if (!target_ && canvas_) {
        outW_ = surface_ ? surface_->w : 0;
        outH_ = surface_ ? surface_->h : 0;
    } else if (!target_) {
        SDL_GetRendererOutputSize(renderer_, &outW_, &outH_);
    }
    const int w = outW_, h = outH_;
    // The smaller ratio fits the whole design in the output. For 854 x 480 in 1920 x 1080 the
    // ratios are about 2.248 and 2.25, so s is 2.248; integer scaling makes it 2, with offsets of
    // 106 and 60. Scales below 1 are not floored, as that would give 0.
    float s = std::min(float(w) / designSize_.width, float(h) / designSize_.height);
    if (integerScaling_ && s >= 1.f) s = std::floor(s);
    outScale_ = s;
    outOffsetX_ = (float(w) - designSize_.width * s) * 0.5f;
    outOffsetY_ = (float(h) - designSize_.height * s) * 0.5f;

    // A render target is filled edge to edge without bars, each axis with its own scale: a 427 x
    // 480 target for an 854 x 480 design gets sx_ 0.5 and sy_ 1.
    if (target_) {
        sx_ = float(target_->getPixelsWide()) / designSize_.width;
        sy_ = float(target_->getPixelsHigh()) / designSize_.height;
        offX_ = offY_ = 0.f;
        viewX_ = viewY_ = 0;
        viewW_ = target_->getPixelsWide();
        viewH_ = target_->getPixelsHigh();
        viewIsWholeTarget_ = true;
    } else {
        sx_ = sy_ = s;
        offX_ = outOffsetX_;
        offY_ = outOffsetY_;
        // The view is rounded to whole pixels, and one missing row already counts as a bar. In the
        // 1920 x 1080 case without integer scaling the view is 1920 x 1079 at (0, 0), so
        // viewIsWholeTarget_ is false.
        viewX_ = int(std::lround(outOffsetX_));
        viewY_ = int(std::lround(outOffsetY_));
        viewW_ = int(std::lround(designSize_.width * s));
        viewH_ = int(std::lround(designSize_.height * s));
        viewIsWholeTarget_ = viewX_ <= 0 && viewY_ <= 0 && viewW_ >= w && viewH_ >= h;
    }
}

// Clips to the view cut by the top of the clip stack. With an empty stack the view alone is the
// clip, which keeps draws off the bars, and clipping is turned off when there are no bars.
void SdlRenderer::applyClip() {
    int x0 = viewX_, y0 = viewY_, x1 = viewX_ + viewW_, y1 = viewY_ + viewH_;
    if (!clipStack_.empty()) {
        const Rect& r = clipStack_.back();
        // Each edge is rounded by itself rather than as a position plus a size, so two rectangles
        // with a common edge meet without a gap or overlap. The y edges swap in the flip: with
        // height 480, scale 2 and offset 60, design y from 100 to 200 becomes rows 620 to 820.
        int cx0 = int(std::lround(offX_ + r.getMinX() * sx_));
        int cx1 = int(std::lround(offX_ + r.getMaxX() * sx_));
        int cy0 = int(std::lround(offY_ + (designSize_.height - r.getMaxY()) * sy_));
        int cy1 = int(std::lround(offY_ + (designSize_.height - r.getMinY()) * sy_));
        x0 = std::max(x0, cx0);
        y0 = std::max(y0, cy0);
        x1 = std::min(x1, cx1);
        y1 = std::min(y1, cy1);
    } else if (viewIsWholeTarget_) {
        if (canvas_)
            canvas_->setClip(nullptr);
        else
            SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // An empty intersection still has to clip everything away; SDL treats a zero-sized clip
    // rectangle as "no clipping", so keep one pixel outside the target instead.
    SDL_Rect rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (rect.w == 0 || rect.h == 0) rect = SDL_Rect{-2, -2, 1, 1};
    if (canvas_)
        canvas_->setClip(&rect);
    else
        SDL_RenderSetClipRect(renderer_, &rect);
}

void SdlRenderer::beginFrame(Color4B clear) {
    // This comes before the batch is cleared, because setRenderTarget flushes and the draws held
    // for that target still reach it. Draws held for the output are dropped just below.
    if (target_) setRenderTarget(nullptr);
    batch_.clear();
    copies_.clear();
    batchTexture_ = nullptr;
    clipStack_.clear();
    drawCalls_ = 0;
    // Picks up an output size that has changed since the last frame, before viewIsWholeTarget_ and
    // the view are used for clearing.
    updateMapping();
    if (canvas_) {
        // Without bars the clear is held back: an opaque backdrop drawn first over the whole
        // frame makes it unneeded.
        canvas_->setClip(nullptr);
        const SDL_Color color{clear.r, clear.g, clear.b, clear.a};
        if (viewIsWholeTarget_) {
            canvas_->clearLater(color);
        } else {
            const SDL_Rect view{viewX_, viewY_, viewW_, viewH_};
            canvas_->clear({0, 0, 0, 255});
            canvas_->clear(color, &view);
        }
        applyClip();
        return;
    }
    // The fill below obeys the clip and the draw blend mode, so a clip from the last frame would
    // cut it and blending would mix a translucent clear colour with the black.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // Black letterbox bars around the design area; with no bars one clear does it all.
    if (viewIsWholeTarget_) {
        SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
        SDL_RenderClear(renderer_);
    } else {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_Rect view{viewX_, viewY_, viewW_, viewH_};
        SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
        SDL_RenderFillRect(renderer_, &view);
    }
    applyClip();
}

void SdlRenderer::endFrame() {
    flush();
    if (target_) setRenderTarget(nullptr);
    if (canvas_) {
        // settle comes before surface_ is read, so that a clear still held back by clearLater is
        // in the picture.
        canvas_->settle();
        if (window_) {
            // The window surface is asked for again each frame, since SDL drops the old one when
            // the window is resized. Without one the frame is simply not shown.
            SDL_Surface* shown = SDL_GetWindowSurface(window_);
            if (shown) {
                SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_NONE);
                SDL_BlitSurface(surface_, nullptr, shown, nullptr);
                SDL_UpdateWindowSurface(window_);
            }
        }
        return;
    }
    SDL_RenderPresent(renderer_);
}

// Sorts the triangles into upright copies, turned quads and loose triangles while keeping their
// drawing order. Changing texture or blend mode sends out what is held.
void SdlRenderer::drawTriangles(const Texture* texture, const Vertex* vertices, int count,
                                BlendMode blend) {
    if (count < 3 || !vertices) return;
    const SdlTexture* t = nullptr;
    if (texture) {
        // Decoding comes before the ownership test, which refuses a texture that has no storage
        // yet.
        texture->decodePending();
        if (!ownsTexture(texture)) return;  // made by another (or a destroyed) renderer
        t = static_cast<const SdlTexture*>(texture);
    }
    if (t != batchTexture_ || blend != batchBlend_) {
        // flush reads batchTexture_ and batchBlend_, so it has to run before they take their new
        // values.
        flush();
        batchTexture_ = t;
        batchBlend_ = blend;
    }
    // Drops an incomplete last triangle: 8 vertices are drawn as 6.
    count -= count % 3;
    const float h = designSize_.height;
    auto toPixels = [&](const Vertex& v, SDL_Vertex& out) {
        out.position.x = offX_ + v.pos.x * sx_;
        out.position.y = offY_ + (h - v.pos.y) * sy_;
        out.color = SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a};
        out.tex_coord.x = v.uv.x;
        out.tex_coord.y = v.uv.y;
        // SDL's software rasteriser overflows (and crashes) on coordinates this far out;
        // nothing that size is meant to be seen, so the triangle is dropped.
        return std::fabs(out.position.x) <= kMaxPixelCoordinate &&
               std::fabs(out.position.y) <= kMaxPixelCoordinate;
    };
    UprightQuad copy;
    const int texW = texture ? texture->getPixelsWide() : 0;
    const int texH = texture ? texture->getPixelsHigh() : 0;
    // Quads are looked for at multiples of six vertices from the start of the call. Six vertices
    // that are not a recognised quad fall through and are handled as two separate triangles.
    for (int i = 0; i < count; i += 3) {
        // Upright pictures go straight to SDL's blitter, which is what its geometry call
        // would make of them after a search of its own.
        if (t && i % 6 == 0 && i + 6 <= count && vertices[i].uv.y == vertices[i + 1].uv.y &&
            vertices[i].uv.x < vertices[i + 1].uv.x) {
            SDL_Vertex px[6];
            bool sane = true;
            for (int k = 0; k < 6; ++k) sane = toPixels(vertices[i + k], px[k]) && sane;
            if (sane && findUprightQuad(px, texW, texH, copy)) {
                // copies_ and batch_ are not filled at the same time: each is flushed before the
                // other gets an entry. This keeps the drawing order, since flush does not record
                // which came first.
                if (!batch_.empty()) flush();
                copies_.push_back(copy);
                // Together with the loop's own step this passes all six vertices of the quad.
                i += 3;
                continue;
            }
        }
        // A quad whose bottom edge runs along a texture column may be a quarter-turned picture.
        if (t && i % 6 == 0 && i + 6 <= count && vertices[i].uv.x == vertices[i + 1].uv.x &&
            vertices[i].uv.y != vertices[i + 1].uv.y && drawTurnedQuad(*t, vertices + i)) {
            i += 3;
            continue;
        }
        SDL_Vertex out[3];
        bool sane = true;
        for (int k = 0; k < 3; ++k) sane = toPixels(vertices[i + k], out[k]) && sane;
        // One vertex too far out drops its own triangle alone; the quad's other half is judged
        // separately.
        if (!sane) continue;
        if (!copies_.empty()) flush();
        batch_.insert(batch_.end(), out, out + 3);
    }
}

// Draws six vertices as one rotated or flipped copy. It returns false before anything is flushed
// or drawn, so the caller can go on with the same vertices as triangles. batchBlend_ must already
// be this draw's mode, as drawTriangles sets it.
bool SdlRenderer::drawTurnedQuad(const SdlTexture& texture, const Vertex* v) {
    const float h = designSize_.height;
    SDL_Vertex px[6];
    for (int k = 0; k < 6; ++k) {
        px[k].position = {offX_ + v[k].pos.x * sx_, offY_ + (h - v[k].pos.y) * sy_};
        px[k].color = SDL_Color{v[k].color.r, v[k].color.g, v[k].color.b, v[k].color.a};
        px[k].tex_coord = {v[k].uv.x, v[k].uv.y};
    }
    TurnedQuad quad;
    if (!findTurnedQuad(px, texture.getPixelsWide(), texture.getPixelsHigh(), quad)) return false;
    // Earlier draws go out first so that they stay beneath this one, which is drawn at once and
    // not held.
    flush();
    ++drawCalls_;
    if (canvas_) {
        canvas_->copyEx(texture.surface, quad.source, quad.destination, quad.angle, quad.flip,
                        quad.color, toSdl(batchBlend_));
        return true;
    }
    SDL_Texture* t = texture.texture;
    SDL_SetTextureBlendMode(t, toSdl(batchBlend_));
    SDL_SetTextureColorMod(t, quad.color.r, quad.color.g, quad.color.b);
    SDL_SetTextureAlphaMod(t, quad.color.a);
    // The null centre makes SDL turn the picture about the middle of the destination.
    SDL_RenderCopyExF(renderer_, t, &quad.source, &quad.destination, quad.angle, nullptr,
                      quad.flip);
    // Colour and alpha modulation stay on an SDL texture, and flush assumes white when it starts,
    // so they are put back after use.
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    return true;
}

// Sends whichever of copies_ and batch_ is filled, and empties it. A run of copies counts as one
// draw call however many pictures it holds.
void SdlRenderer::flush() {
    // Nothing held back: the last batch's texture may be gone by now (a scene torn down before a
    // snapshot between frames), so it is not looked at.
    if (copies_.empty() && batch_.empty()) return;
    SDL_BlendMode mode = toSdl(batchBlend_);
    SDL_Texture* texture = batchTexture_ ? batchTexture_->texture : nullptr;
    if (canvas_) {
        if (!copies_.empty()) {
            for (const UprightQuad& c : copies_)
                canvas_->copy(batchTexture_->surface, c.source, c.destination, c.color, mode);
            copies_.clear();
            ++drawCalls_;
        } else if (!batch_.empty()) {
            canvas_->geometry(batchTexture_ ? batchTexture_->surface : nullptr, batch_.data(),
                              int(batch_.size()), mode);
            batch_.clear();
            ++drawCalls_;
        }
        return;
    }
    if (!copies_.empty()) {
        SDL_SetTextureBlendMode(texture, mode);
        // Starts from the unmodulated white that earlier draws leave behind, so the modulation is
        // set again just when the colour differs from the previous copy's.
        SDL_Color current{255, 255, 255, 255};
        for (const UprightQuad& c : copies_) {
            if (c.color.r != current.r || c.color.g != current.g || c.color.b != current.b ||
                c.color.a != current.a) {
                SDL_SetTextureColorMod(texture, c.color.r, c.color.g, c.color.b);
                SDL_SetTextureAlphaMod(texture, c.color.a);
                current = c.color;
            }
            SDL_RenderCopyF(renderer_, texture, &c.source, &c.destination);
        }
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        ++drawCalls_;
        copies_.clear();
        return;
    }
    if (batch_.empty()) return;
    if (texture) {
        SDL_SetTextureBlendMode(texture, mode);
    } else {
        // Without a texture SDL takes the blend mode from the renderer instead.
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    }
    SDL_RenderGeometry(renderer_, texture, batch_.data(), int(batch_.size()), nullptr, 0);
    ++drawCalls_;
    batch_.clear();
}

// The stack holds rectangles already cut by those below them, so cutting by the top one is enough.
// With x from 0 to 100 on top, pushing 80 to 200 stores 80 to 100. Rectangles that do not meet get
// a width or height of 0, and applyClip then hides everything.
void SdlRenderer::pushClipRect(const Rect& designRect) {
    flush();
    Rect r = designRect;
    if (!clipStack_.empty()) {
        const Rect& top = clipStack_.back();
        float x0 = std::max(r.getMinX(), top.getMinX()), y0 = std::max(r.getMinY(), top.getMinY());
        float x1 = std::min(r.getMaxX(), top.getMaxX()), y1 = std::min(r.getMaxY(), top.getMaxY());
        r = Rect(x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0));
    }
    clipStack_.push_back(r);
    applyClip();
}

void SdlRenderer::popClipRect() {
    if (clipStack_.empty()) return;
    // Held draws were made under the clip about to be removed.
    flush();
    clipStack_.pop_back();
    applyClip();
}

// Switches drawing to a texture, or back to the output for null. The clip stack is kept in design
// units, so it survives the switch and applyClip converts it for the new target.
void SdlRenderer::setRenderTarget(Texture* target) {
    if (target == target_) return;
    if (target && !ownsTexture(target)) {
        logError("render", "render target belongs to another renderer");
        return;
    }
    // Held draws belong to the old target. The mapping follows only after the switch succeeds, so
    // on an SDL failure target_ and the mapping still describe the old one.
    flush();
    SDL_Texture* t = target ? static_cast<SdlTexture*>(target)->texture : nullptr;
    if (canvas_) {
        canvas_->setTarget(target ? static_cast<SdlTexture*>(target)->surface : surface_);
    } else if (SDL_SetRenderTarget(renderer_, t) != 0) {
        logError("render", std::string("cannot set the render target: ") + SDL_GetError());
        return;
    }
    target_ = target;
    updateMapping();
    applyClip();
}

// Reads the target in use at the time, which is the render target if one is set, as tightly packed
// RGBA. Held draws are flushed first so that they are included.
bool SdlRenderer::readPixels(Image& out) {
    flush();
    if (canvas_) {
        canvas_->settle();
        SDL_Surface* s = canvas_->getTarget();
        if (!s) return false;
        out.width = s->w;
        out.height = s->h;
        out.rgba.resize(size_t(s->w) * s->h * 4);
        return SDL_ConvertPixels(s->w, s->h, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch,
                                 SDL_PIXELFORMAT_RGBA32, out.rgba.data(), s->w * 4) == 0;
    }
    int w = 0, h = 0;
    // SDL gives the render target's size here while one is set, which matches what is read below.
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (w <= 0 || h <= 0) return false;
    out.width = w;
    out.height = h;
    out.rgba.resize(size_t(w) * h * 4);
    // Read the whole target, not just the clip rectangle.
    SDL_Rect area{0, 0, w, h};
    SDL_RenderSetClipRect(renderer_, nullptr);
    bool ok =
        SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), w * 4) == 0;
    // Puts the clip back whether or not the read worked. After a failed read, out has already been
    // resized.
    applyClip();
    if (!ok) logError("render", std::string("cannot read pixels: ") + SDL_GetError());
    return ok;
}

}  // namespace eng
