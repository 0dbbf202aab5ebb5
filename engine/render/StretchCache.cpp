/*
 * Finds a stretched copy by picture, source rectangle and size, or else overwrites the slot with
 * the lowest use stamp. The stamps come from a counter raised by each lookup within the size
 * limit, so they order the slots by recency. Pixel changes must be reported through forget, since
 * a lookup compares addresses and sizes, not pixels.
 */
#include "render/StretchCache.h"

#include <algorithm>

namespace eng {

StretchCache::StretchCache() {
    for (Kept& k : kept_)
        k.stretched = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
}

StretchCache::~StretchCache() {
    for (Kept& k : kept_) {
        drop(k);
        SDL_FreeSurface(k.stretched);
    }
}

void StretchCache::drop(Kept& k) {
    SDL_FreeSurface(k.texture);  // the reference taken when the copy was made
    k.texture = nullptr;
}

SDL_Surface* StretchCache::stretch(SDL_Surface* texture, const SDL_Rect& source, int w, int h,
                                   LinearStretch& stretcher) {
    if (w > kSide || h > kSide) return nullptr;
    ++clock_;
    for (Kept& k : kept_)
        if (k.texture == texture && k.w == w && k.h == h && SDL_RectEquals(&k.source, &source)) {
            k.used = clock_;
            return k.stretched;
        }
    // The copy least lately used makes room.
    Kept& k = *std::min_element(kept_.begin(), kept_.end(),
                                [](const Kept& a, const Kept& b) { return a.used < b.used; });
    // Emptied before it is overwritten, so a failed stretch leaves a slot that matches no picture.
    drop(k);
    if (!k.stretched) return nullptr;
    if (stretcher.stretch(texture, source, k.stretched, {0, 0, w, h}) != 0) return nullptr;
    ++texture->refcount;
    k.texture = texture;
    k.source = source;
    k.w = w;
    k.h = h;
    k.used = clock_;
    return k.stretched;
}

void StretchCache::forget(const SDL_Surface* texture) {
    for (Kept& k : kept_)
        if (k.texture == texture) {
            drop(k);
            // Lower than the stamp of a slot holding a copy, so this one is refilled first.
            k.used = 0;
        }
}

}  // namespace eng
