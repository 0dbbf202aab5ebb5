#pragma once

#include <SDL.h>

// A quad of six vertices (two triangles, in pixels) that shows an axis-aligned rectangle of a
// texture turned by a quarter, possibly mirrored: a diagonally flipped map tile or a sprite
// frame stored turned in its sheet. SDL's software triangle filler steps through the texels of
// such a quad unevenly (a texel repeated, one dropped), while SDL_RenderCopyEx turns by exact
// quarters, so these quads are drawn as copies.
namespace eng {

struct TurnedQuad {
    SDL_Rect source;        // texels
    SDL_FRect destination;  // the unturned rectangle, centred where the quad is
    double angle = 0.0;     // degrees clockwise on screen
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_Color color{};
};

// True when `v` is such a quad of one colour over a texture of `texW` x `texH` texels, whose
// texture rectangle lies on whole texels; fills `out`.
bool findTurnedQuad(const SDL_Vertex* v, int texW, int texH, TurnedQuad& out);

// An upright quad as the sprite path splits it (bottom-left, bottom-right, top-left, then
// bottom-right, top-right, top-left; pixels, y down), one colour, unmirrored, on whole texels.
// SDL's geometry call would find the same copy itself at a cost per quad; copied directly
// it also keeps its whole size where float corners miss it by a hair.
struct UprightQuad {
    SDL_Rect source;  // texels
    SDL_FRect destination;
    SDL_Color color{};
};

// True when `v` is such a quad over a texture of `texW` x `texH` texels; fills `out`.
bool findUprightQuad(const SDL_Vertex* v, int texW, int texH, UprightQuad& out);

}  // namespace eng
