#include <gtest/gtest.h>

#include <string>

#include "engine/nodes/OffscreenFixture.h"
#include "platform/FileUtils.h"
#include "tmx/TMXTiledMap.h"

using namespace eng;
using namespace testing_render;

namespace {

const std::string kFixtures = std::string(BRINDLEWAY_FIXTURES_DIR) + "/tmx/";

Image readPng(const std::string& path) {
    Image image;
    auto bytes = FileUtils::getInstance().getDataFromFile(path);
    EXPECT_TRUE(bytes && loadImage(*bytes, image, nullptr)) << path;
    return image;
}

// Draws a map at one design point per pixel on an output of the map's size, over `clear`, and
// compares it pixel for pixel with the map editor's rendering of the same file (made with
// `QT_QPA_PLATFORM=offscreen tmxrasterizer MAP.tmx MAP_reference.png`): where the editor
// left a pixel transparent the clear colour must show.
void expectLikeTheEditor(const std::string& name, Color4B clear = {0, 0, 0, 255}) {
    SCOPED_TRACE(name);
    Image reference = readPng(kFixtures + name + "_reference.png");
    ASSERT_GT(reference.width, 0);
    auto renderer = SdlRenderer::createOffscreen(reference.width, reference.height);
    ASSERT_TRUE(renderer);
    Director& director = Director::getInstance();
    director.setDesignResolutionSize(float(reference.width), float(reference.height));
    director.setRenderer(renderer.get());
    auto map = TMXTiledMap::create(kFixtures + name + ".tmx");
    ASSERT_NE(map, nullptr);
    renderer->beginFrame(clear);
    map->visit(*renderer, DrawState{});
    Image frame;
    ASSERT_TRUE(renderer->readPixels(frame));
    renderer->endFrame();
    map.reset();
    director.setRenderer(nullptr);
    director.setDesignResolutionSize(854.f, 480.f);
    ASSERT_EQ(frame.width, reference.width);
    ASSERT_EQ(frame.height, reference.height);
    int wrong = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            Color4B got = pixel(frame, x, y), want = pixel(reference, x, y);
            if (want.a == 0) want = clear;
            if (got.r == want.r && got.g == want.g && got.b == want.b) continue;
            if (++wrong <= 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << "): " << str(got) << ", editor "
                              << str(want);
        }
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace

TEST(TMXLayerPixels, MatchTheEditorsRendering) {
    // Two lopsided tiles in all eight combinations of the horizontal, vertical and diagonal
    // flip bits.
    expectLikeTheEditor("flips/flips");
    // A tile set whose picture marks its transparent parts with a magenta colour key.
    expectLikeTheEditor("keyed/keyed", {0, 200, 0, 255});
}
