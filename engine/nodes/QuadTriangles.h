#pragma once

#include "core/Renderer.h"

namespace eng {

// Writes the six vertices of a quad's two triangles to `out`. A quad whose texture runs
// upright (flips allowed) is split along the bottom-right to top-left diagonal: SDL's software
// renderer recognises that split of an axis-aligned, one-colour quad as a rectangle and blits
// it, several times faster than two triangles. A turned texture mapping is split the other way
// so that it is always drawn as triangles (the blit would show it unturned).
inline void quadTriangles(const Vertex& bl, const Vertex& br, const Vertex& tr, const Vertex& tl,
                          Vertex* out) {
    const bool upright =
        bl.uv.x == tl.uv.x && br.uv.x == tr.uv.x && bl.uv.y == br.uv.y && tl.uv.y == tr.uv.y;
    if (upright) {
        out[0] = bl;
        out[1] = br;
        out[2] = tl;
        out[3] = br;
        out[4] = tr;
        out[5] = tl;
    } else {
        out[0] = bl;
        out[1] = br;
        out[2] = tr;
        out[3] = bl;
        out[4] = tr;
        out[5] = tl;
    }
}

}  // namespace eng
