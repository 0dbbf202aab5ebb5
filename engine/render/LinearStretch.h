#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>

// SDL_SoftStretchLinear's bilinear stretch of ARGB8888 pixels, with the same output bit for bit
// (the same 7-bit fixed-point sampling, edge padding and rounding as SDL's SSE2 path), made
// faster: the sampled column and weight of every destination column are worked out once a
// call, and the vertical mix of the two source rows once a row for each source column rather
// than twice for each destination pixel. Its tables are made with it, so no stretch allocates;
// sizes beyond them, other formats, and builds without SSE2 (where SDL takes other paths) go to
// SDL's own.
namespace eng {

class LinearStretch {
  public:
    // Widest source or destination row stretched here.
    static constexpr int kMaxSide = 4096;

    LinearStretch();
    ~LinearStretch();
    LinearStretch(const LinearStretch&) = delete;
    LinearStretch& operator=(const LinearStretch&) = delete;

    // As SDL_SoftStretchLinear(src, &from, dst, &to): 0 when done, negative with SDL's error
    // set when not.
    int stretch(SDL_Surface* src, const SDL_Rect& from, SDL_Surface* dst, const SDL_Rect& to);

  private:
    struct Tables;
    std::unique_ptr<Tables> tables_;
};

}  // namespace eng
