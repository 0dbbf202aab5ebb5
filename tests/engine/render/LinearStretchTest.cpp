#include "render/LinearStretch.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

// The stretch must write exactly what SDL_SoftStretchLinear writes, inside the destination
// rectangle and nowhere else.
namespace {

using eng::LinearStretch;

SDL_Surface* surface(int w, int h) {
    return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
}

// Every channel value over the picture, sharp steps between neighbours (a texel sampled one
// column or row off shows), high bytes that read negative as signed lanes.
void paint(SDL_Surface* s, uint32_t seed) {
    uint32_t v = seed;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            v = v * 1664525u + 1013904223u;
            static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = v ^ (v >> 13);
        }
}

TEST(LinearStretch, WritesWhatSdlWritesForEverySize) {
    struct Case {
        SDL_Rect from, to;
    };
    // Pictures of 61 x 47, destinations of 300 x 200.
    const Case cases[] = {
        {{0, 0, 61, 47}, {0, 0, 300, 200}},     // up, whole
        {{0, 0, 61, 47}, {0, 0, 17, 9}},        // down, whole
        {{5, 3, 20, 11}, {7, 2, 240, 140}},     // up, a part to a part
        {{5, 3, 37, 29}, {1, 1, 13, 7}},        // down by an odd factor
        {{0, 0, 61, 47}, {0, 0, 61, 47}},       // the same size
        {{3, 4, 40, 30}, {10, 10, 41, 29}},     // one wider, one lower
        {{0, 0, 1, 1}, {20, 20, 33, 21}},       // a single texel
        {{10, 10, 1, 30}, {0, 0, 9, 60}},       // one column
        {{2, 7, 50, 1}, {3, 3, 77, 5}},         // one row
        {{0, 0, 61, 47}, {150, 100, 1, 1}},     // to a single pixel
        {{0, 0, 2, 2}, {0, 0, 299, 199}},       // two by two, up a lot
        {{1, 1, 59, 45}, {299, 0, 1, 200}},     // a column at the right edge
        {{0, 0, 61, 47}, {0, 199, 300, 1}},     // a row at the bottom edge
        {{20, 5, 41, 42}, {250, 160, 50, 40}},  // to the bottom right corner
        {{0, 0, 61, 47}, {0, 0, 300, 3}},       // very flat
        {{0, 0, 7, 47}, {100, 0, 5, 200}},      // narrow, tall
        {{13, 9, 33, 25}, {40, 30, 203, 151}},  // odd sizes both ways
        {{0, 0, 61, 47}, {30, 20, 240, 160}},   // 4x and a bit
        {{0, 0, 61, 47}, {30, 20, 122, 94}},    // exactly 2x
        {{0, 0, 60, 46}, {30, 20, 30, 23}},     // exactly half
    };
    SDL_Surface* picture = surface(61, 47);
    SDL_Surface* theirs = surface(300, 200);
    SDL_Surface* ours = surface(300, 200);
    paint(picture, 7);
    LinearStretch stretch;
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.from.w) + "x" + std::to_string(c.from.h) +
                                 " at " + std::to_string(c.from.x) + "," +
                                 std::to_string(c.from.y) + " to " + std::to_string(c.to.w) + "x" +
                                 std::to_string(c.to.h) + " at " + std::to_string(c.to.x) + "," +
                                 std::to_string(c.to.y);
        paint(theirs, 99);
        paint(ours, 99);
        SDL_Rect from = c.from, to = c.to;
        ASSERT_EQ(SDL_SoftStretchLinear(picture, &from, theirs, &to), 0) << what;
        ASSERT_EQ(stretch.stretch(picture, c.from, ours, c.to), 0) << what;
        int bad = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 300; ++x) {
                const uint32_t a = static_cast<uint32_t*>(theirs->pixels)[y * 300 + x];
                const uint32_t b = static_cast<uint32_t*>(ours->pixels)[y * 300 + x];
                if (a != b && ++bad <= 3)
                    ADD_FAILURE() << what << ": pixel " << x << "," << y << " SDL " << std::hex << a
                                  << " ours " << b;
            }
        EXPECT_EQ(bad, 0) << what;
    }
    SDL_FreeSurface(ours);
    SDL_FreeSurface(theirs);
    SDL_FreeSurface(picture);
}

TEST(LinearStretch, RefusesWhatSdlRefuses) {
    SDL_Surface* picture = surface(8, 8);
    SDL_Surface* target = surface(16, 16);
    LinearStretch stretch;
    EXPECT_LT(stretch.stretch(picture, {4, 4, 5, 4}, target, {0, 0, 16, 16}), 0);
    EXPECT_LT(stretch.stretch(picture, {0, 0, 8, 8}, target, {-1, 0, 16, 16}), 0);
    EXPECT_EQ(stretch.stretch(picture, {0, 0, 8, 8}, target, {0, 0, 0, 16}), 0);
    SDL_FreeSurface(target);
    SDL_FreeSurface(picture);
}

}  // namespace
