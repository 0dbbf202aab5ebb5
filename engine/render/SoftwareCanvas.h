#pragma once

#include <SDL.h>

#include <array>

#include "render/LinearStretch.h"
#include "render/StretchCache.h"

// Drawing onto an ARGB8888 SDL surface the way SDL's software renderer draws, call for call
// (SDL_RenderGeometry, SDL_RenderCopyF, SDL_RenderCopyExF by quarter turns and mirrors, clear):
// SDL's blending arithmetic (AlphaBlit), its bilinear stretch (LinearStretch) and its triangle
// rules (TriangleFiller), each done the same pixel for pixel. Unlike the renderer it keeps its
// scratch surfaces from one call to the next, so a frame allocates nothing once they have grown,
// and it holds a clear back until something is drawn: opaque pictures drawn first, covering the
// whole surface between them (a scrolling backdrop in two pieces), leave nothing to clear.
namespace eng {

class SoftwareCanvas {
  public:
    SoftwareCanvas() = default;
    ~SoftwareCanvas();
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    // Draws into `target` (ARGB8888, not owned) from now on, unclipped; a clear held for the
    // previous target is done first.
    void setTarget(SDL_Surface* target);
    SDL_Surface* getTarget() const { return target_; }
    // Limits drawing to `clip` (within the target); null lifts the limit.
    void setClip(const SDL_Rect* clip);

    // Writes `color` over `area` of the target (null: all of it), whatever the clip.
    void clear(SDL_Color color, const SDL_Rect* area = nullptr);
    // Clears the whole target to `color` where the drawings that follow do not replace it.
    void clearLater(SDL_Color color);
    // Does a held clear now, where it is still needed (before the pixels are read or shown).
    void settle();

    // As SDL_RenderGeometry draws a triangle list in pixels: `blend` is the texture's blend mode,
    // or the fill's for untextured triangles.
    void geometry(SDL_Surface* texture, const SDL_Vertex* vertices, int count, SDL_BlendMode blend);
    // As SDL_RenderCopyF with the texture's colour and alpha modulation `mod`.
    void copy(SDL_Surface* texture, const SDL_Rect& source, const SDL_FRect& destination,
              SDL_Color mod, SDL_BlendMode blend);
    // As SDL_RenderCopyExF turning about the destination's centre by a multiple of 90 degrees.
    void copyEx(SDL_Surface* texture, const SDL_Rect& source, const SDL_FRect& destination,
                double angle, SDL_RendererFlip flip, SDL_Color mod, SDL_BlendMode blend);

    // The pixels of `texture` are about to be written other than by drawing into it here.
    void changing(const SDL_Surface* texture) { kept_.forget(texture); }

  private:
    // Before a drawing: a held clear is done unless the drawing replaces every pixel of
    // `replaced` (null: it blends) and what is replaced so far stays one rectangle.
    void prepare(const SDL_Rect* replaced);
    void triangle(SDL_Surface* texture, const SDL_Vertex* v, const int* k, SDL_BlendMode blend);
    void rectQuad(SDL_Surface* texture, const SDL_Vertex& topLeft, const SDL_Vertex& bottomRight,
                  SDL_Color color, SDL_BlendMode blend);
    void fillRect(const SDL_FRect& rect, SDL_Color color, bool opaque);
    // A whole-sized copy of `source` of `from` to `destination`, clipped as SDL clips it.
    void blit(SDL_Surface* from, SDL_Rect source, SDL_Rect destination, SDL_Color mod,
              SDL_BlendMode blend);
    // `source` of `texture` stretched to w x h, in the top-left corner of the surface returned;
    // null when no surface can be had.
    SDL_Surface* stretched(SDL_Surface* texture, const SDL_Rect& source, int w, int h);
    // A surface of at least w x h kept in `slot`; null when it cannot be had.
    SDL_Surface* scratch(int slot, int w, int h);

    SDL_Surface* target_ = nullptr;
    std::array<SDL_Surface*, 2> scratch_{};
    LinearStretch stretcher_;
    StretchCache kept_;
    bool clearHeld_ = false;
    SDL_Color clearColor_{};
    SDL_Rect replaced_{};  // what drawings have replaced since the clear was held
};

}  // namespace eng
