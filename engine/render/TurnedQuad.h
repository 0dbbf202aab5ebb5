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

}  // namespace eng
