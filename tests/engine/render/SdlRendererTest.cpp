/*
 * Draws small scenes through SdlRenderer and reads the pixels back to check placement, blending,
 * batching, clipping and render targets. Design space has y up while images have row 0 at the top,
 * so the tests convert between the two when they pick a pixel. Most scenes run at a scale of one
 * on an offscreen output, where a design point is a pixel; the letterbox cases vary the output
 * size instead. Drawing is batched, and readPixels or endFrame brings the pending triangles out
 * before results or draw calls are looked at.
 */
#include "render/SdlRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/nodes/OffscreenFixture.h"
#include "nodes/QuadTriangles.h"

namespace {

using namespace eng;
using testing_render::near;
using testing_render::pixel;
using testing_render::str;
constexpr auto solid = testing_render::solidImage;

// Two triangles covering a design rectangle.
void fillRect(Renderer& r, Rect rect, Color4B c, const Texture* tex = nullptr,
              BlendMode blend = BlendMode::Alpha) {
    // Corners run from the lower left: lower right, upper right, upper left. The indices below
    // pick 0, 1, 2 and 0, 2, 3, two triangles sharing the diagonal from corner 0 to corner 2.
    Vec2 p[4] = {{rect.getMinX(), rect.getMinY()},
                 {rect.getMaxX(), rect.getMinY()},
                 {rect.getMaxX(), rect.getMaxY()},
                 {rect.getMinX(), rect.getMaxY()}};
    // The lower corners take v = 1 because picture rows count downwards, which keeps the picture's
    // first row at the top of the rectangle.
    Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    Vertex v[6];
    int k = 0;
    for (int i : {0, 1, 2, 0, 2, 3}) v[k++] = {p[i], c, uv[i]};
    r.drawTriangles(tex, v, 6, blend);
}

// An output size and the fit expected for a design of 854 x 480. The scale is the smaller of w /
// 854 and h / 480, and each offset is half of what is left over. For 427 x 400 that is 0.5, a
// picture 240 high, and (400 - 240) / 2 = 80 above and below.
struct LetterboxCase {
    int w, h;
    float scale, offX, offY;
};

class Letterbox : public ::testing::TestWithParam<LetterboxCase> {};

TEST_P(Letterbox, DesignAreaIsCentredWithBlackBorders) {
    const LetterboxCase c = GetParam();
    auto r = SdlRenderer::createOffscreen(c.w, c.h);
    ASSERT_TRUE(r);
    r->setDesignSize({854, 480});
    EXPECT_FLOAT_EQ(r->getScale(), c.scale);
    EXPECT_FLOAT_EQ(r->getViewportOrigin().x, c.offX);
    EXPECT_FLOAT_EQ(r->getViewportOrigin().y, c.offY);
    EXPECT_EQ(r->getOutputSize(), Size(float(c.w), float(c.h)));

    // The corners of design space land on the viewport's corners (y up -> rows down).
    Vec2 lowerLeft = r->windowToDesign(int(c.offX), c.h - 1 - int(c.offY));
    // One window pixel spans 1 / scale design points, two of them at scale 0.5, so the last row
    // inside the viewport may lie that far from zero.
    EXPECT_NEAR(lowerLeft.x, 0.f, 1.f / c.scale + 0.01f);
    EXPECT_NEAR(lowerLeft.y, 0.f, 1.f / c.scale + 0.01f);
    Vec2 centre = r->windowToDesign(c.w / 2, c.h / 2);
    EXPECT_NEAR(centre.x, 427.f, 1.f);
    EXPECT_NEAR(centre.y, 240.f, 1.f);

    // The clear colour is blue so that a border merely left at the clear colour fails the checks
    // for black.
    r->beginFrame({0, 0, 255, 255});
    fillRect(*r, Rect(-100, -100, 1100, 700), {255, 0, 0, 255});  // spills past design space
    Image img;
    ASSERT_TRUE(r->readPixels(img));
    ASSERT_EQ(img.width, c.w);
    EXPECT_TRUE(near(pixel(img, c.w / 2, c.h / 2), {255, 0, 0, 255}));
    // Borders are looked at only on an axis that has them; with a zero offset the edge pixels
    // belong to the red design area.
    if (c.offX >= 1.f) {
        EXPECT_TRUE(near(pixel(img, 0, c.h / 2), {0, 0, 0, 255})) << str(pixel(img, 0, c.h / 2));
        EXPECT_TRUE(near(pixel(img, c.w - 1, c.h / 2), {0, 0, 0, 255}));
    }
    if (c.offY >= 1.f) {
        EXPECT_TRUE(near(pixel(img, c.w / 2, 0), {0, 0, 0, 255})) << str(pixel(img, c.w / 2, 0));
        EXPECT_TRUE(near(pixel(img, c.w / 2, c.h - 1), {0, 0, 0, 255}));
    }
}

// The exact size, a doubled one, bars at the sides, bars above and below, and a shrunken picture
// with bars.
INSTANTIATE_TEST_SUITE_P(Outputs, Letterbox,
                         ::testing::Values(LetterboxCase{854, 480, 1.f, 0.f, 0.f},
                                           LetterboxCase{1708, 960, 2.f, 0.f, 0.f},
                                           LetterboxCase{1000, 480, 1.f, 73.f, 0.f},
                                           LetterboxCase{854, 600, 1.f, 0.f, 60.f},
                                           LetterboxCase{427, 400, 0.5f, 0.f, 80.f}));

TEST(SdlWindow, MouseMapsThroughTheLetterboxOfAResizedWindow) {
    auto w = SdlRenderer::createWindow("test", 1000, 480, true);
    if (!w) GTEST_SKIP() << "no window on this video driver";
    w->setDesignSize({854, 480});
    ASSERT_NE(w->getWindow(), nullptr);
    // The bars are (1000 - 854) / 2 = 73 wide, so x 500 maps to 500 - 73 = 427.
    Vec2 centre = w->windowToDesign(500, 240);
    EXPECT_NEAR(centre.x, 427.f, 1.f);
    EXPECT_NEAR(centre.y, 240.f, 1.f);
    Vec2 leftEdge = w->windowToDesign(73, 479);
    EXPECT_NEAR(leftEdge.x, 0.f, 1.f);
    EXPECT_NEAR(leftEdge.y, 0.f, 1.f);

    SDL_SetWindowSize(w->getWindow(), 854, 960);
    // The output size and viewport are read again only after this call, which has to follow the
    // change of window size.
    w->windowResized();
    // A video driver may ignore the requested size, and the numbers below hold only for 854 x 960,
    // where (960 - 480) / 2 = 240 rows lie above the picture.
    if (w->getOutputSize() != Size(854, 960)) GTEST_SKIP() << "driver kept the window size";
    EXPECT_FLOAT_EQ(w->getViewportOrigin().y, 240.f);
    // Row 240 is the first one below the upper bar, hence the top of design space.
    Vec2 top = w->windowToDesign(427, 240);
    EXPECT_NEAR(top.y, 480.f, 1.f);
}

// Gives each test its own renderer whose output equals the design size, so coordinates need no
// scale or offset. A failed assertion in SetUp keeps the test body from running with a null
// renderer.
class SdlOffscreen : public ::testing::Test {
  protected:
    void SetUp() override {
        r = SdlRenderer::createOffscreen(854, 480);
        ASSERT_TRUE(r);
        r->setDesignSize({854, 480});
    }
    // Takes y upwards as the drawing calls do and turns it into a row: y 100 in an image 480 high
    // is row 379.
    Color4B at(const Image& img, int x, int y) { return pixel(img, x, img.height - 1 - y); }
    std::unique_ptr<SdlRenderer> r;
};

TEST_F(SdlOffscreen, YUpTexturedAndBlended) {
    // A 20 x 20 texture of 10 x 10 quarters: top red, green; bottom blue, white.
    Image tex;
    tex.width = tex.height = 20;
    const Color4B quarter[2][2] = {{{255, 0, 0, 255}, {0, 255, 0, 255}},
                                   {{0, 0, 255, 255}, {255, 255, 255, 255}}};
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            const Color4B& c = quarter[y / 10][x / 10];
            tex.rgba.insert(tex.rgba.end(), {c.r, c.g, c.b, c.a});
        }
    }
    auto t = r->createTexture(tex);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->getPixelsWide(), 20);

    r->beginFrame({0, 0, 0, 255});
    // Each texture quarter covers 100 x 100 points, and the samples below sit 50 points from its
    // edges, out of reach of any filtering at the joins.
    fillRect(*r, Rect(100, 100, 200, 200), {255, 255, 255, 255}, t.get());
    fillRect(*r, Rect(500, 100, 100, 100), {255, 255, 255, 255});
    // Alpha 128 leaves 127 / 255 of the white: red and green drop to 127, blue stays at 255.
    fillRect(*r, Rect(500, 100, 100, 100), {0, 0, 255, 128});  // half blue over white
    fillRect(*r, Rect(700, 100, 100, 100), {200, 0, 0, 255});
    fillRect(*r, Rect(700, 100, 100, 100), {0, 100, 0, 255}, nullptr, BlendMode::Additive);
    Image img;
    ASSERT_TRUE(r->readPixels(img));
    EXPECT_TRUE(near(at(img, 150, 250), {255, 0, 0, 255}));  // top-left of the picture is up
    EXPECT_TRUE(near(at(img, 250, 250), {0, 255, 0, 255})) << str(at(img, 250, 250));
    EXPECT_TRUE(near(at(img, 150, 150), {0, 0, 255, 255})) << str(at(img, 150, 150));
    EXPECT_TRUE(near(at(img, 250, 150), {255, 255, 255, 255})) << str(at(img, 250, 150));
    EXPECT_TRUE(near(at(img, 550, 150), {127, 127, 255, 255}, 4)) << str(at(img, 550, 150));
    EXPECT_TRUE(near(at(img, 750, 150), {200, 100, 0, 255}, 4)) << str(at(img, 750, 150));
    EXPECT_TRUE(near(at(img, 50, 50), {0, 0, 0, 255}));
}

TEST_F(SdlOffscreen, UprightPictureAtAFractionalPlaceKeepsItsSizeAndTexels) {
    // Four texels: red, green, blue, white. Centred at x 126.4 the corners 124.4 and 128.4
    // are 3.99999 apart in floats; the picture must still cover four whole pixels, unblurred.
    Image tex;
    tex.width = 4;
    tex.height = 1;
    const Color4B texels[4] = {
        {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    for (const Color4B& c : texels)
        for (uint8_t channel : {c.r, c.g, c.b, c.a}) tex.rgba.push_back(channel);
    auto t = r->createTexture(tex);
    ASSERT_TRUE(t);
    const float cx = 126.4f, left = cx - 2.f, right = cx + 2.f;
    ASSERT_LT(right - left, 4.f);  // the float rounding this is about
    const Color4B white{255, 255, 255, 255};
    Vertex v[6];
    quadTriangles({{left, 100}, white, {0, 1}}, {{right, 100}, white, {1, 1}},
                  {{right, 101}, white, {1, 0}}, {{left, 101}, white, {0, 0}}, v);
    r->beginFrame({0, 0, 0, 255});
    r->drawTriangles(t.get(), v, 6, BlendMode::Alpha);
    Image img;
    ASSERT_TRUE(r->readPixels(img));
    // The tolerance is zero, so even a slight mix of neighbouring texels fails. The left corner at
    // 124.4 belongs to pixel 124.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(near(at(img, 124 + i, 100), texels[i], 0))
            << i << ": " << str(at(img, 124 + i, 100));
}

TEST_F(SdlOffscreen, APictureHandedOverDrawsAsItsCopyDoes) {
    // Taken over without a copy, the bytes are put in the canvas's order where they lie: drawn,
    // both textures give the same pixels; opaque only when every texel is.
    // The see-through texel among the first 32 (turned four at a time) or among the last 3.
    for (auto [alpha, at] : {std::pair{255, 17}, {254, 17}, {0, 17}, {254, 34}}) {
        Image tex;
        // 7 x 5 makes 35 texels, which is 32 and a rest of 3. Index 17 falls in the first group,
        // index 34 is the very last texel.
        tex.width = 7;
        tex.height = 5;
        for (int i = 0; i < tex.width * tex.height; ++i)
            tex.rgba.insert(tex.rgba.end(), {uint8_t(i * 7), uint8_t(200 - i), uint8_t(i * 3),
                                             uint8_t(i == at ? alpha : 255)});
        auto copied = r->createTexture(tex);
        // The temporary copy is what gets handed over; tex itself stays intact for the comparison.
        auto taken = r->adoptTexture(Image(tex));
        ASSERT_TRUE(copied && taken);
        EXPECT_EQ(taken->isOpaque(), alpha == 255) << alpha << " at " << at;
        EXPECT_EQ(taken->isOpaque(), copied->isOpaque());
        Image drawn[2];
        for (int k = 0; k < 2; ++k) {
            // A coloured background makes a wrongly treated alpha visible in the drawn pixels.
            r->beginFrame({10, 20, 30, 255});
            fillRect(*r, Rect(100, 100, 70, 50), {255, 255, 255, 255}, (k ? taken : copied).get());
            ASSERT_TRUE(r->readPixels(drawn[k]));
        }
        EXPECT_EQ(drawn[0].rgba, drawn[1].rgba) << alpha << " at " << at;
    }
}

TEST_F(SdlOffscreen, AbsurdlyLargeTrianglesAreDroppedNotDrawn) {
    // A shadow scaled by a runaway factor once made a quad ~55,000 px wide, which crashed
    // SDL's software rasteriser.
    auto t = r->createTexture(solid(4, 4, {255, 0, 0, 255}));
    r->beginFrame({0, 0, 0, 255});
    fillRect(*r, Rect(-30000, -200, 60000, 400), {255, 255, 255, 255}, t.get());
    // An ordinary rectangle after the huge one shows that dropping it does not take the rest of
    // the batch along.
    fillRect(*r, Rect(600, 100, 50, 50), {0, 255, 0, 255});
    Image img;
    ASSERT_TRUE(r->readPixels(img));
    // This point lies inside the huge rectangle, so black means it was left out whole, not cut to
    // the screen.
    EXPECT_TRUE(near(at(img, 100, 100), {0, 0, 0, 255})) << str(at(img, 100, 100));
    EXPECT_TRUE(near(at(img, 625, 125), {0, 255, 0, 255}));
}

TEST_F(SdlOffscreen, BatchesRunsOfOneTextureAndBlend) {
    auto a = r->createTexture(solid(4, 4, {255, 0, 0, 255}));
    auto b = r->createTexture(solid(4, 4, {0, 255, 0, 255}));
    r->beginFrame({0, 0, 0, 255});
    for (int i = 0; i < 100; ++i)
        fillRect(*r, Rect(float(i), 0, 4, 4), {255, 255, 255, 255}, a.get());
    Image img;
    // The pending batch has to go out before the count is read, or the hundred rectangles would
    // not be in it yet.
    r->readPixels(img);  // flushes
    EXPECT_EQ(r->getDrawCalls(), 1);

    r->beginFrame({0, 0, 0, 255});
    // The textures alternate, so no two neighbours can share a batch: ten calls. The additive
    // rectangle after them changes both texture and blend and makes the eleventh. The count starts
    // afresh with the frame.
    for (int i = 0; i < 10; ++i) {
        fillRect(*r, Rect(float(i), 0, 4, 4), {255, 255, 255, 255}, (i % 2 ? a : b).get());
    }
    fillRect(*r, Rect(0, 0, 4, 4), {255, 255, 255, 255}, b.get(), BlendMode::Additive);
    r->endFrame();
    EXPECT_EQ(r->getDrawCalls(), 11);
}

TEST_F(SdlOffscreen, NestedClipRectsIntersect) {
    r->beginFrame({0, 0, 0, 255});
    r->pushClipRect(Rect(100, 100, 200, 200));
    r->pushClipRect(Rect(200, 200, 200, 200));  // leaves 200..300 on both axes
    fillRect(*r, Rect(0, 0, 854, 480), {255, 255, 255, 255});
    r->popClipRect();
    // With the inner rectangle popped the outer one applies again, so half red covers 100..300:
    // over the white square it gives 255, 127, 127, over black 128, 0, 0.
    fillRect(*r, Rect(0, 0, 854, 480), {255, 0, 0, 128});
    r->popClipRect();
    r->pushClipRect(Rect(600, 0, 10, 10));
    r->pushClipRect(Rect(0, 400, 10, 10));  // disjoint: nothing at all
    fillRect(*r, Rect(0, 0, 854, 480), {0, 255, 0, 255});
    r->popClipRect();
    r->popClipRect();
    Image img;
    ASSERT_TRUE(r->readPixels(img));
    EXPECT_TRUE(near(at(img, 250, 250), {255, 127, 127, 255}, 4)) << str(at(img, 250, 250));
    EXPECT_TRUE(near(at(img, 150, 150), {128, 0, 0, 255}, 4)) << str(at(img, 150, 150));
    EXPECT_TRUE(near(at(img, 350, 350), {0, 0, 0, 255}));
    // Each of these two points lies in just one of the disjoint rectangles, so a clip that used
    // either alone would show green here.
    EXPECT_TRUE(near(at(img, 5, 405), {0, 0, 0, 255}));
    EXPECT_TRUE(near(at(img, 605, 5), {0, 0, 0, 255}));
}

TEST_F(SdlOffscreen, RenderTargetShowsWholeDesignSpace) {
    auto target = r->createRenderTarget(427, 240);  // half size: two points per pixel
    ASSERT_TRUE(target);
    r->beginFrame({0, 0, 0, 255});
    r->setRenderTarget(target.get());
    // Opaque blending gives every target pixel a known value before the red quarter is drawn.
    fillRect(*r, Rect(0, 0, 854, 480), {0, 0, 0, 255}, nullptr, BlendMode::Opaque);
    fillRect(*r, Rect(0, 240, 427, 240), {255, 0, 0, 255});  // upper-left quarter
    Image inTarget;
    // Reads the target that is set, not the screen, which is why the size is 427 x 240.
    ASSERT_TRUE(r->readPixels(inTarget));
    ASSERT_EQ(inTarget.width, 427);
    ASSERT_EQ(inTarget.height, 240);
    EXPECT_TRUE(near(pixel(inTarget, 10, 10), {255, 0, 0, 255}));
    EXPECT_TRUE(near(pixel(inTarget, 400, 200), {0, 0, 0, 255}));

    // Drawing must leave the target before its picture can serve as a texture on the screen.
    r->setRenderTarget(nullptr);
    fillRect(*r, Rect(0, 0, 854, 480), {255, 255, 255, 255}, target.get());
    Image screen;
    ASSERT_TRUE(r->readPixels(screen));
    ASSERT_EQ(screen.width, 854);
    // Red comes out at the upper left again, so a target drawn as a texture is not turned upside
    // down.
    EXPECT_TRUE(near(at(screen, 100, 400), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(screen, 700, 100), {0, 0, 0, 255}));
}

TEST_F(SdlOffscreen, ForeignAndOrphanedTexturesAreSkipped) {
    auto other = SdlRenderer::createOffscreen(16, 16);
    auto foreign = other->createTexture(solid(2, 2, {255, 0, 0, 255}));
    other.reset();  // the texture outlives its renderer: destroying it must be harmless
    r->beginFrame({0, 0, 0, 255});
    fillRect(*r, Rect(0, 0, 854, 480), {255, 255, 255, 255}, foreign.get());
    // Had this been accepted, the read below would return an image 2 pixels wide.
    r->setRenderTarget(foreign.get());
    Image img;
    ASSERT_TRUE(r->readPixels(img));
    EXPECT_EQ(img.width, 854);  // the target was refused
    EXPECT_TRUE(near(at(img, 400, 200), {0, 0, 0, 255}));
    foreign.reset();
}

}  // namespace
