#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>

#include "render/LinearStretch.h"

// Stretched copies kept from one frame to the next: a picture stretched to the same size frame
// after frame (a backdrop, a scaled sprite) is stretched once while its pixels stay as they are.
// It holds a reference on each picture it keeps a copy of, so a freed picture's address cannot
// come back as another picture's while the copy is kept. Bounded: a few copies of at most
// kSide x kSide pixels, each in a surface of that size made with the cache, so no frame allocates
// however the sizes asked for change (a picture scaled up as it pops in is not kept).
namespace eng {

class StretchCache {
  public:
    static constexpr int kSide = 256;

    StretchCache();
    ~StretchCache();
    StretchCache(const StretchCache&) = delete;
    StretchCache& operator=(const StretchCache&) = delete;

    // `source` of `texture` stretched to w x h (in the top-left corner of the surface returned),
    // kept from before when it was, else stretched by `stretcher`; null when it is larger than
    // kSide either way or no surface can be had.
    SDL_Surface* stretch(SDL_Surface* texture, const SDL_Rect& source, int w, int h,
                         LinearStretch& stretcher);
    // Forgets the copies of `texture`: its pixels are about to change.
    void forget(const SDL_Surface* texture);

  private:
    struct Kept {
        SDL_Surface* texture = nullptr;  // referenced while kept
        SDL_Rect source{};
        int w = 0, h = 0;
        SDL_Surface* stretched = nullptr;  // kSide x kSide, outlives its picture
        uint64_t used = 0;
    };
    static void drop(Kept& k);

    std::array<Kept, 8> kept_{};
    uint64_t clock_ = 0;
};

}  // namespace eng
