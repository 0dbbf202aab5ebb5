#include <gtest/gtest.h>

#include <string>

#include "engine/nodes/OffscreenFixture.h"
#include "platform/FileUtils.h"
#include "tmx/TMXTiledMap.h"

using namespace eng;
using namespace testing_render;

namespace {

const std::string kFlips = std::string(BRINDLEWAY_FIXTURES_DIR) + "/tmx/flips/";

// Draws a map at one design point per pixel on an output of the map's size, so the frame can
// be compared pixel for pixel with the editor's own rendering of the same file.
class TMXLayerPixelTest : public OffscreenTest {
  protected:
    int outputW() const override { return 128; }
    int outputH() const override { return 32; }
    void SetUp() override {
        OffscreenTest::SetUp();
        Director::getInstance().setDesignResolutionSize(128.f, 32.f);
        renderer->setDesignSize({128.f, 32.f});
    }
    void TearDown() override {
        Director::getInstance().setDesignResolutionSize(854.f, 480.f);
        OffscreenTest::TearDown();
    }
};

Image readPng(const std::string& path) {
    Image image;
    auto bytes = FileUtils::getInstance().getDataFromFile(path);
    EXPECT_TRUE(bytes && loadImage(*bytes, image, nullptr)) << path;
    return image;
}

}  // namespace

// flips.tmx shows two lopsided tiles in all eight combinations of the horizontal, vertical and
// diagonal flip bits; flips_reference.png is what the editor's renderer made of it
// (`QT_QPA_PLATFORM=offscreen tmxrasterizer flips.tmx flips_reference.png`).
TEST_F(TMXLayerPixelTest, FlippedTilesMatchTheEditorsRendering) {
    auto map = TMXTiledMap::create(kFlips + "flips.tmx");
    ASSERT_NE(map, nullptr);
    Image frame = render(*map);
    Image reference = readPng(kFlips + "flips_reference.png");
    ASSERT_EQ(frame.width, reference.width);
    ASSERT_EQ(frame.height, reference.height);
    int wrong = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            Color4B got = pixel(frame, x, y), want = pixel(reference, x, y);
            if (got.r == want.r && got.g == want.g && got.b == want.b) continue;
            if (++wrong <= 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") of tile column " << x / 16
                              << ", row " << y / 16 << ": " << str(got) << ", editor " << str(want);
        }
    }
    EXPECT_EQ(wrong, 0);
}
