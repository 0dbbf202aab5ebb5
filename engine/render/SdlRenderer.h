#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Renderer.h"
#include "render/TurnedQuad.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

// The SDL backend: a window drawn by an SDL_Renderer when it has a GPU, or a software canvas
// (SoftwareCanvas: SDL's software drawing, with a triangle filler and scratch surfaces of our
// own) on an offscreen ARGB surface (works with SDL_VIDEODRIVER=dummy; used headless and for
// screenshots) or on a window without a GPU. Consecutive triangles of one texture and blend mode
// go out as one SDL_RenderGeometry call; upright and quarter-turned pictures as copies. Design
// space (y up) is mapped to pixels with the show-all letterbox: uniform scale, centred, black
// borders.
namespace eng {

class SdlTexture;
class SoftwareCanvas;

class SdlRenderer : public Renderer {
  public:
    // Null (with one log line) when SDL cannot make the window or renderer.
    static std::unique_ptr<SdlRenderer> createWindow(const std::string& title, int width,
                                                     int height, bool resizable);
    static std::unique_ptr<SdlRenderer> createOffscreen(int width, int height);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    std::shared_ptr<Texture> createTexture(const Image& image) override;
    std::shared_ptr<Texture> adoptTexture(Image&& image) override;
    std::shared_ptr<Texture> createTextureDecodedOnUse(int width, int height,
                                                       PictureDecoder decode) override;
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

    // The window, or null offscreen.
    SDL_Window* getWindow() const { return window_; }
    // Re-reads the drawable size after the window changed size; the letterbox follows.
    void windowResized();
    // Whole multiples of the design size only, where the output holds at least one (sharp
    // pictures); off, the letterbox scales by any factor. On by default.
    void setIntegerScaling(bool on);
    // A window pixel (y down, as SDL reports the mouse) in design points through the letterbox.
    Vec2 windowToDesign(int px, int py) const;
    // The letterbox on the output: pixels per design point and the pixel where design (0, H)
    // lands (top-left corner of the design area).
    float getScale() const { return outScale_; }
    Vec2 getViewportOrigin() const { return {outOffsetX_, outOffsetY_}; }
    // SDL's name for the render driver in use ("software", "opengl", ...).
    std::string getDriverName() const;
    // Batches (of triangles or of picture copies) issued since the last beginFrame.
    int getDrawCalls() const { return drawCalls_; }

    // What a reset did: the textures alive, and how many of them have their pixels back;
    // `drawable` false when nothing can be drawn any more (no renderer could be made again).
    struct Restored {
        int textures = 0;
        int restored = 0;
        bool drawable = true;
    };
    // After the device lost every texture (SDL_RENDER_DEVICE_RESET: a phone's GL context gone in
    // the background): a new SDL renderer on the window, every texture made again at its size and
    // given its pixels back through its restore, pictures first, then render targets (which may
    // draw them). Offscreen the surfaces are made again the same way.
    Restored recreateTextures();
    // After render targets lost their contents (SDL_RENDER_TARGETS_RESET): each one redrawn.
    Restored redrawTargets();

  private:
    SdlRenderer() = default;
    bool init();
    // The window's SDL renderer, or the software canvas when there is no GPU.
    bool openRenderer();
    // The software canvas's frame for the window, remade at the window's size.
    bool makeWindowFrame();
    void updateMapping();
    void flush();
    // Draws a quarter-turned picture quad as an exact copy; false when `v` is not one.
    bool drawTurnedQuad(const SdlTexture& texture, const Vertex* v);
    void applyClip();
    bool ownsTexture(const Texture* texture) const;
    // A texture of this renderer, empty, kept in the list of textures alive.
    std::shared_ptr<SdlTexture> make(int width, int height, bool target, bool opaque);
    // The SDL texture or surface behind `t`, of the kind this renderer draws with.
    bool makeBacking(SdlTexture& t);
    void upload(SdlTexture& t, const Image& image);
    void track(const std::shared_ptr<SdlTexture>& t);
    // The textures alive, pictures before render targets.
    std::vector<std::shared_ptr<SdlTexture>> liveTextures();
    // Runs the restore of each texture in `textures` of the given kind.
    static void restore(Renderer& renderer,
                        const std::vector<std::shared_ptr<SdlTexture>>& textures, bool targets,
                        Restored& done);

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;    // the software canvas's frame, owned
    SDL_Renderer* renderer_ = nullptr;  // null on the software canvas
    std::unique_ptr<SoftwareCanvas> canvas_;
    // Textures hold a weak reference to this, so one that outlives the renderer neither
    // frees into a dead renderer nor gets drawn.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);

    Size designSize_{854.f, 480.f};
    // Output size in pixels and its letterbox.
    int outW_ = 0, outH_ = 0;
    float outScale_ = 1.f, outOffsetX_ = 0.f, outOffsetY_ = 0.f;
    bool integerScaling_ = true;
    // Mapping of the current target (the output, or a render target stretched to the whole
    // design space): px = offX + x * sx, py = offY + (H - y) * sy.
    float sx_ = 1.f, sy_ = 1.f, offX_ = 0.f, offY_ = 0.f;
    // The design area in pixels of the current target.
    int viewX_ = 0, viewY_ = 0, viewW_ = 0, viewH_ = 0;
    bool viewIsWholeTarget_ = true;
    uint32_t textureFormat_ = 0;  // SDL pixel format of picture textures
    Texture* target_ = nullptr;
    std::vector<Rect> clipStack_;  // design space, already intersected
    // Every texture made, for a device reset; the dead ones are swept out as the list grows.
    std::vector<std::weak_ptr<SdlTexture>> textures_;
    size_t sweepAt_ = 64;

    // Batch of pending triangles, or of upright picture copies (never both), all of one
    // texture and blend mode.
    std::vector<SDL_Vertex> batch_;
    std::vector<UprightQuad> copies_;
    const SdlTexture* batchTexture_ = nullptr;
    BlendMode batchBlend_ = BlendMode::Alpha;
    int drawCalls_ = 0;
};

}  // namespace eng
