/*
 * Sends the same drawing to SDL's software renderer and to SoftwareCanvas and compares the pixels
 * they leave. The fixture keeps one surface for each side, painted alike. SDL queues its commands,
 * so its queue must be flushed before a surface is repainted or compared, while the canvas surface
 * is read directly. The tests without the fixture check what such a comparison does not reach, a
 * clear that is held back and a stretched copy that is kept, against fixed colours.
 */
#include "render/SoftwareCanvas.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

// The canvas draws what SDL's software renderer draws: each case goes through both onto the
// same background and every pixel must come out the same, bit for bit (the blending arithmetic
// is SDL's, so a rounding slip of one level shows).
namespace {

using namespace eng;

constexpr int kW = 160, kH = 120;

// A picture with a texel-sharp pattern (a wrong texel shows), soft and hard alpha, and
// transparent texels in odd places.
SDL_Surface* makePicture(int w, int h) {
    // The caller owns the returned surface and frees it.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Every seventh diagonal is fully transparent, the left third is otherwise opaque, and
            // the rest runs from 60 to 249. At width 37 the opaque part is columns 0 to 11; texel
            // (20, 3) gets 60 + 195 % 190 = 65.
            const uint32_t a = (x + y) % 7 == 0 ? 0
                               : x < w / 3      ? 255
                                                : uint32_t(60 + (x * 9 + y * 5) % 190);
            // Red grows by about 7 levels a column and green by about 9 a row, so a pixel tells
            // which texel it came from. Blue flips between 20 and 230 from one texel to the next,
            // which makes a sampling slip large.
            const uint32_t r = uint32_t(x * 255 / w), g = uint32_t(y * 255 / h),
                           b = (x ^ y) & 1 ? 230 : 20;
            static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] =
                (a << 24) | (r << 16) | (g << 8) | b;
        }
    return s;
}

void paintBackground(SDL_Surface* s) {
    // The colour depends on position alone, so two surfaces of one size come out identical.
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            // Alpha runs from 120 to 255, so the destination is partly transparent too and the
            // arithmetic on its alpha is put to the test as well.
            const uint32_t a = uint32_t(120 + (x * 3) % 136), v = uint32_t((x * 7 + y * 11) % 256);
            static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] =
                (a << 24) | (v << 16) | ((255 - v) << 8) | uint32_t(y * 2 % 256);
        }
}

// A reference renderer and the canvas side by side, with one picture on each.
class CanvasMatchesSdl : public ::testing::Test {
  protected:
    void SetUp() override {
        refSurface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        ours = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        // This renderer draws straight into refSurface, which therefore has to outlive it.
        reference = SDL_CreateSoftwareRenderer(refSurface);
        ASSERT_TRUE(reference);
        picture = makePicture(37, 29);
        // SDL draws from a texture made from the picture, the canvas from the surface itself, so
        // both sample the same texels.
        texture = SDL_CreateTextureFromSurface(reference, picture);
        ASSERT_TRUE(texture);
        // The canvas is not told of a filter, so the reference has to use linear sampling for the
        // scaled cases to agree.
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        paintBackground(refSurface);
        paintBackground(ours);
        canvas.setTarget(ours);
    }
    void TearDown() override {
        // The order counts: the texture goes before the renderer it belongs to, and the renderer
        // before the surface it draws into.
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(reference);
        SDL_FreeSurface(refSurface);
        SDL_FreeSurface(ours);
        SDL_FreeSurface(picture);
    }
    // A fresh background on both, drawing limited to `clip` (null: the whole target).
    void reset(const SDL_Rect* clip) {
        // Commands still queued would otherwise be carried out later, on top of the new
        // background.
        SDL_RenderFlush(reference);
        paintBackground(refSurface);
        paintBackground(ours);
        SDL_RenderSetClipRect(reference, clip);
        canvas.setClip(clip);
    }
    // Every pixel the same; reports the first few that are not.
    void expectSame(const std::string& what) {
        // Until the queue is flushed refSurface may lack the latest drawing.
        SDL_RenderFlush(reference);
        int bad = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                // Rows are stepped by kW, not by the pitch; rows of four-byte pixels carry no
                // padding here.
                const uint32_t a = static_cast<uint32_t*>(refSurface->pixels)[y * kW + x];
                const uint32_t b = static_cast<uint32_t*>(ours->pixels)[y * kW + x];
                // The increment runs for every differing pixel, so the total is complete although
                // only three are printed.
                if (a != b && ++bad <= 3)
                    ADD_FAILURE() << what << ": pixel " << x << "," << y << " SDL " << std::hex << a
                                  << " ours " << b;
            }
        EXPECT_EQ(bad, 0) << what;
    }

    SDL_Surface* refSurface = nullptr;
    SDL_Surface* ours = nullptr;
    SDL_Renderer* reference = nullptr;
    SDL_Surface* picture = nullptr;
    SDL_Texture* texture = nullptr;
    SoftwareCanvas canvas;
};

// One way to turn, scale and colour the picture. The angle is in degrees, clockwise on the screen
// because y points down, and cx, cy is where the centre of the drawn part lands.
struct TurnCase {
    const char* name;
    float angle, scaleX, scaleY, cx, cy;
    SDL_Color color;
    SDL_BlendMode blend;
    bool clipped;
};

// The sprite path's two triangles of a picture of 37 x 29 texels turned and scaled about its
// centre at (cx, cy); a negative scale mirrors it.
void turnedQuad(const TurnCase& c, const SDL_Rect& part, SDL_Vertex* v) {
    const float rad = c.angle * float(M_PI) / 180.f, cs = std::cos(rad), sn = std::sin(rad);
    // Half extents keep the sign of the scale, so a negative one swaps opposite corners while
    // their texture coordinates stay, which mirrors the picture.
    const float hw = part.w * c.scaleX / 2.f, hh = part.h * c.scaleY / 2.f;
    // Texture coordinates are fractions of the whole picture, not of the part. The part {5, 3, 20,
    // 17} spans 5/37 to 25/37 across and 3/29 to 20/29 down.
    const float u0 = part.x / 37.f, u1 = (part.x + part.w) / 37.f;
    const float t0 = part.y / 29.f, t1 = (part.y + part.h) / 29.f;
    auto corner = [&](float x, float y, float u, float t) {
        // Turns the offset from the centre first and moves it afterwards; the other way round the
        // picture would swing about the surface's corner.
        return SDL_Vertex{{c.cx + x * cs - y * sn, c.cy + x * sn + y * cs}, c.color, {u, t}};
    };
    const SDL_Vertex bl = corner(-hw, hh, u0, t1), br = corner(hw, hh, u1, t1),
                     tl = corner(-hw, -hh, u0, t0), tr = corner(hw, -hh, u1, t0);
    // The two triangles share the edge from bottom right to top left, where a pixel drawn twice or
    // missed would show against SDL. The caller provides room for six vertices.
    const SDL_Vertex quad[6] = {bl, br, tl, br, tr, tl};
    std::copy(quad, quad + 6, v);
}

TEST_F(CanvasMatchesSdl, TurnedAndScaledPicturesPixelForPixel) {
    const SDL_Color white{255, 255, 255, 255}, tinted{200, 120, 255, 160},
        faded{255, 255, 255, 140};
    const TurnCase cases[] = {
        {"a small turn", 7.f, 1.f, 1.f, 80.5f, 60.25f, white, SDL_BLENDMODE_BLEND, false},
        {"faded", 15.f, 1.4f, 1.2f, 80.f, 60.f, faded, SDL_BLENDMODE_BLEND, false},
        {"a steep turn, shrunk", 63.f, 0.6f, 0.8f, 40.f, 70.f, white, SDL_BLENDMODE_BLEND, false},
        {"half a turn, enlarged", 180.f, 2.3f, 1.7f, 80.f, 60.f, white, SDL_BLENDMODE_BLEND, false},
        {"an eighth turn, tinted and faded", 45.f, 1.5f, 1.5f, 75.3f, 58.9f, tinted,
         SDL_BLENDMODE_BLEND, false},
        {"mirrored across", -30.f, -1.2f, 1.f, 90.f, 50.f, white, SDL_BLENDMODE_BLEND, false},
        {"mirrored upside down", 120.f, 1.f, -2.f, 60.f, 64.f, tinted, SDL_BLENDMODE_BLEND, false},
        {"added light", 200.f, 1.8f, 1.8f, 80.f, 60.f, tinted, SDL_BLENDMODE_ADD, false},
        {"written as it is", 33.f, 1.1f, 0.9f, 80.f, 60.f, white, SDL_BLENDMODE_NONE, false},
        {"written tinted", 290.f, 1.3f, 1.3f, 80.f, 60.f, tinted, SDL_BLENDMODE_NONE, false},
        {"over the left and top edges", 25.f, 2.f, 2.f, 5.f, 3.f, white, SDL_BLENDMODE_BLEND,
         false},
        {"over the right and bottom edges", 150.f, 2.f, 2.f, 158.f, 119.f, tinted,
         SDL_BLENDMODE_BLEND, false},
        {"cut by a clip rectangle", 75.f, 2.5f, 2.f, 80.f, 60.f, white, SDL_BLENDMODE_BLEND, true},
        {"a sliver", 89.f, 0.15f, 3.f, 80.f, 60.f, white, SDL_BLENDMODE_BLEND, false},
    };
    // The second part has texels on all sides that do not belong to it, so sampling at its borders
    // is compared as well.
    const SDL_Rect parts[] = {{0, 0, 37, 29}, {5, 3, 20, 17}};
    const SDL_Rect clipRect{30, 25, 70, 50};
    for (const SDL_Rect& part : parts) {
        for (const TurnCase& c : cases) {
            // Each case starts on a fresh background, so a mismatch in one cannot spoil the next.
            reset(c.clipped ? &clipRect : nullptr);
            SDL_Vertex v[6];
            turnedQuad(c, part, v);
            // SDL takes the blend mode for textured geometry from the texture. The canvas gets it
            // as an argument, and the surface is given the same mode.
            SDL_SetTextureBlendMode(texture, c.blend);
            SDL_RenderGeometry(reference, texture, v, 6, nullptr, 0);
            SDL_SetSurfaceBlendMode(picture, c.blend);
            canvas.geometry(picture, v, 6, c.blend);
            // Only the second part has a nonzero x, so the message tells the two apart.
            expectSame(std::string(c.name) + (part.x ? " (part of the picture)" : ""));
        }
    }
}

TEST_F(CanvasMatchesSdl, ShadedAndFlatTrianglesPixelForPixel) {
    // Colour and alpha differ at each corner, so they have to be interpolated across the triangle
    // along with the texture coordinates.
    const SDL_Vertex shaded[3] = {{{10.f, 5.f}, {255, 0, 0, 255}, {0.f, 0.f}},
                                  {{150.f, 40.f}, {0, 255, 0, 128}, {1.f, 0.3f}},
                                  {{60.f, 115.f}, {0, 0, 255, 200}, {0.2f, 1.f}}};
    // Nothing is reset within this test: each step draws over the one before on both sides, so an
    // early mismatch can turn up again in later messages.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(reference, texture, shaded, 3, nullptr, 0);
    canvas.geometry(picture, shaded, 3, SDL_BLENDMODE_BLEND);
    expectSame("textured, corners of different colours");

    for (SDL_BlendMode mode : {SDL_BLENDMODE_NONE, SDL_BLENDMODE_BLEND}) {
        // Without a texture SDL uses the renderer's draw blend mode, so it is set here and not on
        // the texture.
        SDL_SetRenderDrawBlendMode(reference, mode);
        SDL_RenderGeometry(reference, nullptr, shaded, 3, nullptr, 0);
        canvas.geometry(nullptr, shaded, 3, mode);
        expectSame(mode == SDL_BLENDMODE_NONE ? "flat, shaded, written" : "flat, shaded, blended");
    }
    // One colour at all three corners leaves nothing to interpolate; the empty texture coordinates
    // go unused without a picture.
    SDL_Vertex flat[3] = {{{140.f, 2.f}, {30, 60, 90, 100}, {}},
                          {{3.f, 60.f}, {30, 60, 90, 100}, {}},
                          {{120.f, 118.f}, {30, 60, 90, 100}, {}}};
    SDL_SetRenderDrawBlendMode(reference, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(reference, nullptr, flat, 3, nullptr, 0);
    canvas.geometry(nullptr, flat, 3, SDL_BLENDMODE_BLEND);
    expectSame("flat, one colour, blended");
}

TEST_F(CanvasMatchesSdl, UprightCopiesStretchesAndQuarterTurnsPixelForPixel) {
    // One upright copy: a source in whole texels, a destination in floats that may lie partly off
    // the surface, a turn in degrees, a mirroring, and a colour and alpha to multiply by.
    struct CopyCase {
        const char* name;
        SDL_Rect source;
        SDL_FRect destination;
        double angle;
        SDL_RendererFlip flip;
        SDL_Color mod;
        SDL_BlendMode blend;
        bool clipped;
    };
    const SDL_Color white{255, 255, 255, 255}, tinted{90, 255, 180, 200};
    // The turned cases give the destination as it is before the turn. In the first, 11 x 20 at
    // (40, 40) has its centre at (45.5, 50), so after 90 degrees it spans x 35.5 to 55.5 and y
    // 44.5 to 55.5, 20 wide and 11 high.
    const CopyCase cases[] = {
        {"whole size",
         {0, 0, 37, 29},
         {20.4f, 30.9f, 37.f, 29.f},
         0,
         SDL_FLIP_NONE,
         white,
         SDL_BLENDMODE_BLEND,
         false},
        {"whole size over the left edge",
         {0, 0, 37, 29},
         {-10.f, 100.f, 37.f, 29.f},
         0,
         SDL_FLIP_NONE,
         tinted,
         SDL_BLENDMODE_BLEND,
         false},
        {"whole size, clipped",
         {4, 4, 33, 25},
         {22.f, 18.f, 33.f, 25.f},
         0,
         SDL_FLIP_NONE,
         white,
         SDL_BLENDMODE_BLEND,
         true},
        {"whole size, added",
         {0, 0, 37, 29},
         {60.f, 50.f, 37.f, 29.f},
         0,
         SDL_FLIP_NONE,
         white,
         SDL_BLENDMODE_ADD,
         false},
        {"stretched",
         {2, 1, 30, 25},
         {10.f, 12.f, 71.f, 50.f},
         0,
         SDL_FLIP_NONE,
         tinted,
         SDL_BLENDMODE_BLEND,
         false},
        {"stretched, written as it is",
         {0, 0, 37, 29},
         {0.f, 0.f, 160.f, 120.f},
         0,
         SDL_FLIP_NONE,
         white,
         SDL_BLENDMODE_NONE,
         false},
        {"stretched over the edge",
         {0, 0, 37, 29},
         {-20.f, 90.f, 90.f, 60.f},
         0,
         SDL_FLIP_NONE,
         white,
         SDL_BLENDMODE_BLEND,
         false},
        {"stretched and clipped",
         {0, 0, 37, 29},
         {20.f, 20.f, 100.f, 70.f},
         0,
         SDL_FLIP_NONE,
         tinted,
         SDL_BLENDMODE_ADD,
         true},
        {"a quarter turn",
         {3, 2, 20, 11},
         {40.f, 40.f, 11.f, 20.f},
         90,
         SDL_FLIP_NONE,
         white,
         SDL_BLENDMODE_BLEND,
         false},
        {"three quarters, mirrored",
         {3, 2, 20, 11},
         {40.5f, 40.f, 11.f, 20.f},
         270,
         SDL_FLIP_HORIZONTAL,
         tinted,
         SDL_BLENDMODE_BLEND,
         false},
        {"a quarter, upside down, written",
         {0, 0, 37, 29},
         {100.f, 50.f, 29.f, 37.f},
         90,
         SDL_FLIP_VERTICAL,
         tinted,
         SDL_BLENDMODE_NONE,
         false},
        {"mirrored and stretched",
         {0, 0, 37, 29},
         {-5.f, 60.f, 80.f, 40.f},
         0,
         SDL_FLIP_HORIZONTAL,
         white,
         SDL_BLENDMODE_BLEND,
         false},
    };
    const SDL_Rect clipRect{30, 25, 70, 50};
    for (const CopyCase& c : cases) {
        reset(c.clipped ? &clipRect : nullptr);
        // Blend mode, colour and alpha stay on the texture from case to case, so all three are set
        // every time.
        SDL_SetTextureBlendMode(texture, c.blend);
        SDL_SetTextureColorMod(texture, c.mod.r, c.mod.g, c.mod.b);
        SDL_SetTextureAlphaMod(texture, c.mod.a);
        // The null centre makes SDL turn the picture about the middle of the destination, and the
        // canvas has to do the same without being told a centre.
        SDL_RenderCopyExF(reference, texture, &c.source, &c.destination, c.angle, nullptr, c.flip);
        canvas.copyEx(picture, c.source, c.destination, c.angle, c.flip, c.mod, c.blend);
        expectSame(c.name);
    }
}

TEST_F(CanvasMatchesSdl, RectanglePairsBecomeCopiesAndFills) {
    // Two triangles of an upright rectangle, as SDL's geometry call recognises them.
    auto rect = [](float x0, float y0, float x1, float y1, SDL_Color c, SDL_Vertex* v) {
        // Texture coordinates go with the corner names, not with the positions, so passing x0
        // greater than x1 mirrors the picture.
        const SDL_Vertex bl{{x0, y1}, c, {0.f, 1.f}}, br{{x1, y1}, c, {1.f, 1.f}},
            tl{{x0, y0}, c, {0.f, 0.f}}, tr{{x1, y0}, c, {1.f, 0.f}};
        const SDL_Vertex quad[6] = {bl, br, tl, br, tr, tl};
        std::copy(quad, quad + 6, v);
    };
    // Two rectangles share one call, so the canvas has to take the twelve vertices six at a time.
    SDL_Vertex v[12];
    // Fractional edges check that the canvas arrives at the same whole pixels as SDL.
    rect(10.5f, 8.f, 90.f, 70.2f, {255, 255, 255, 180}, v);
    rect(120.f, 60.f, 60.f, 110.f, {255, 200, 255, 255}, v + 6);  // mirrored across
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(reference, texture, v, 12, nullptr, 0);
    canvas.geometry(picture, v, 12, SDL_BLENDMODE_BLEND);
    expectSame("pictures");

    rect(5.f, 5.f, 100.f, 50.f, {10, 20, 30, 140}, v);
    // The two fills overlap in x 40 to 100 and y 30 to 50, where the later, opaque one has to win.
    rect(40.f, 30.f, 150.f, 115.f, {200, 100, 0, 255}, v + 6);
    SDL_SetRenderDrawBlendMode(reference, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(reference, nullptr, v, 12, nullptr, 0);
    canvas.geometry(nullptr, v, 12, SDL_BLENDMODE_BLEND);
    expectSame("fills, translucent and opaque");
}

TEST(SoftwareCanvas, AHeldClearIsDoneWhereOpaquePicturesDrawnFirstLeaveItShowing) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 6, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 4, 3, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(picture, nullptr, 0x80112233);  // half transparent: written as it is
    // Indexes rows by the target's width of 8 pixels, which have no padding between them.
    auto at = [&](int x, int y) { return static_cast<uint32_t*>(target->pixels)[y * 8 + x]; };
    SoftwareCanvas canvas;
    canvas.setTarget(target);
    const SDL_Color blue{0, 0, 255, 255}, white{255, 255, 255, 255};
    // Three colours tell a pixel's story: old was never touched, cleared is the blue of the held
    // clear as ARGB, and drawn is the picture's own value copied without blending.
    const uint32_t old = 0xffabcdef, cleared = 0xff0000ff, drawn = 0x80112233;
    struct Case {
        const char* what;
        SDL_FRect pieces[2];
        int count;
        bool blendSecond;
    } cases[] = {
        {"one piece over part", {{3.f, 2.f, 4.f, 3.f}}, 1, false},
        {"one piece over all", {{-1.f, 0.f, 9.f, 6.f}}, 1, false},
        {"a backdrop in two pieces", {{-2.f, 0.f, 5.f, 6.f}, {3.f, 0.f, 5.f, 6.f}}, 2, false},
        {"two pieces apart", {{0.f, 0.f, 2.f, 6.f}, {5.f, 0.f, 2.f, 6.f}}, 2, false},
        {"a blended piece after an opaque one",
         {{0.f, 0.f, 8.f, 3.f}, {0.f, 3.f, 8.f, 3.f}},
         2,
         true},
        {"nothing drawn", {}, 0, false},
    };
    for (const Case& c : cases) {
        // Filled directly and not through the canvas, so a pixel the clear misses still reads as
        // old.
        SDL_FillRect(target, nullptr, old);
        canvas.clearLater(blue);
        SDL_Rect written[2];
        for (int i = 0; i < c.count; ++i) {
            const SDL_FRect& p = c.pieces[i];
            const bool blend = c.blendSecond && i == 1;
            // The picture is one flat colour, so stretching it to a piece changes no value and the
            // expected pixel stays exact.
            canvas.copy(picture, {0, 0, 4, 3}, p, white,
                        blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            // The pieces have whole coordinates, so the conversion to int loses nothing.
            written[i] = {int(p.x), int(p.y), int(p.w), int(p.h)};
        }
        // Ends the holding: whatever the opaque pieces did not cover must be blue from here on.
        // With nothing drawn that is the whole target.
        canvas.settle();
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x) {
                const SDL_Point point{x, y};
                bool covered = false;
                for (int i = 0; i < c.count; ++i) covered |= SDL_PointInRect(&point, &written[i]);
                if (!covered) {
                    ASSERT_EQ(at(x, y), cleared) << c.what << " at " << x << "," << y;
                } else if (!c.blendSecond) {
                    // A blended piece has no fixed colour to compare with; the steps after the
                    // loop look at blending over a held clear.
                    ASSERT_EQ(at(x, y), drawn) << c.what << " at " << x << "," << y;
                }
            }
    }
    // The blended piece went over the cleared pixels, not over what was there before.
    canvas.clearLater(blue);
    // Covers the upper half opaquely, which leaves the clear pending for the lower half.
    canvas.copy(picture, {0, 0, 4, 3}, {0.f, 0.f, 8.f, 3.f}, white, SDL_BLENDMODE_NONE);
    // Overwrites the target behind the canvas's back. Had the clear been done already, this would
    // wipe it out and (6, 5) would read old below.
    SDL_FillRect(target, nullptr, old);
    // Blending needs the real pixels underneath, so this copy forces the pending clear to happen
    // first.
    canvas.copy(picture, {0, 0, 4, 3}, {0.f, 3.f, 4.f, 3.f}, white, SDL_BLENDMODE_BLEND);
    // (6, 5) lies outside both copies, so its blue can come only from the clear, carried out after
    // the fill.
    EXPECT_EQ(at(6, 5), cleared);
    EXPECT_NE(at(1, 4), old);
    SDL_FreeSurface(picture);
    SDL_FreeSurface(target);
}

// A stretched copy is kept from one drawing to the next: it must follow every change to its
// picture's pixels (drawn into as a target, written from outside, freed and another made).
TEST(SoftwareCanvas, AStretchedPictureShowsItsPixelsAsTheyAreNow) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    SoftwareCanvas canvas;
    const SDL_Color white{255, 255, 255, 255};
    // Stretches 4 x 4 to 8 x 8 and returns the pixel at (4, 4). The target is set on every call
    // because a step below points the canvas at the picture. The pictures are one colour, so
    // interpolation cannot alter the result.
    auto stretchedPixel = [&](SDL_Surface* from) {
        canvas.setTarget(target);
        canvas.copy(from, {0, 0, 4, 4}, {0.f, 0.f, 8.f, 8.f}, white, SDL_BLENDMODE_NONE);
        return static_cast<uint32_t*>(target->pixels)[4 * (target->pitch / 4) + 4];
    };
    SDL_FillRect(picture, nullptr, 0xff102030);
    ASSERT_EQ(stretchedPixel(picture), 0xff102030u);
    ASSERT_EQ(stretchedPixel(picture), 0xff102030u);  // the kept copy

    // Drawing into the picture goes through the canvas itself, so it must drop the kept copy
    // without being told. The red of 200 is the c8 in the expected value.
    canvas.setTarget(picture);
    canvas.clear({200, 0, 0, 255});
    EXPECT_EQ(stretchedPixel(picture), 0xffc80000u) << "drawn into as a target";

    SDL_FillRect(picture, nullptr, 0xff00c800);
    // SDL_FillRect wrote the pixels without the canvas taking part, so the canvas has to be told
    // before the picture is drawn again.
    canvas.changing(picture);
    EXPECT_EQ(stretchedPixel(picture), 0xff00c800u) << "written from outside";

    // The next surface of the same size is likely to get the freed one's address.
    SDL_FreeSurface(picture);
    picture = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(picture, nullptr, 0xff0000c8);
    // Nothing announces the new surface to the canvas. A copy looked up by address alone could
    // still show the green of the freed picture.
    EXPECT_EQ(stretchedPixel(picture), 0xff0000c8u) << "freed and another made";
    SDL_FreeSurface(picture);
    SDL_FreeSurface(target);
}

}  // namespace
