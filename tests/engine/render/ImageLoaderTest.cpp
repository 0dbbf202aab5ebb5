#include "render/ImageLoader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/nodes/OffscreenFixture.h"

namespace {

using namespace eng;
using testing_render::writePng;

std::vector<uint8_t> readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ImageLoader, PngRoundTripKeepsStraightAlpha) {
    std::string path = writePng("roundtrip.png", 3, 2, [](int x, int y) {
        return Color4B{uint8_t(x * 100), uint8_t(y * 200), 7, uint8_t(x == 2 ? 0 : 128)};
    });
    Image img;
    std::string error;
    ASSERT_TRUE(loadImage(readAll(path), img, &error)) << error;
    ASSERT_EQ(img.width, 3);
    ASSERT_EQ(img.height, 2);
    // Pixel (1, 1): colour kept as written even at half alpha (no premultiplication).
    const uint8_t* p = &img.rgba[(1 * 3 + 1) * 4];
    EXPECT_EQ(p[0], 100);
    EXPECT_EQ(p[1], 200);
    EXPECT_EQ(p[2], 7);
    EXPECT_EQ(p[3], 128);
    EXPECT_EQ(img.rgba[(0 * 3 + 2) * 4 + 3], 0);
}

TEST(ImageLoader, DamagedInputFailsWithReason) {
    Image img;
    img.width = 5;
    std::string error;
    EXPECT_FALSE(loadImage({}, img, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(img.width, 0);

    std::vector<uint8_t> junk = {0x89, 'P', 'N', 'G', 1, 2, 3, 4, 5, 6, 7, 8};
    error.clear();
    EXPECT_FALSE(loadImage(junk, img, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(loadImage(junk, img, nullptr));
}

TEST(ImageLoader, SavePngRefusesEmptyOrShortImages) {
    Image empty;
    EXPECT_FALSE(savePng(empty, testing_render::scratchDir() + "empty.png"));
    Image shortData;
    shortData.width = shortData.height = 4;
    shortData.rgba.resize(10);
    EXPECT_FALSE(savePng(shortData, testing_render::scratchDir() + "short.png"));
}

TEST(ImageLoader, GreyUsesLumaWeightsAndKeepsAlpha) {
    struct Case {
        Color4B in;
        uint8_t grey;
    };
    const Case cases[] = {
        {{255, 0, 0, 255}, 76},   // 0.299 * 255
        {{0, 255, 0, 200}, 150},  // 0.587 * 255
        {{0, 0, 255, 10}, 29},    // 0.114 * 255
        {{255, 255, 255, 0}, 255}, {{100, 100, 100, 77}, 100},
    };
    Image img;
    img.width = int(std::size(cases));
    img.height = 1;
    for (const Case& c : cases) img.rgba.insert(img.rgba.end(), {c.in.r, c.in.g, c.in.b, c.in.a});
    Image grey = makeGreyImage(img);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const uint8_t* p = &grey.rgba[i * 4];
        EXPECT_EQ(p[0], cases[i].grey) << "case " << i;
        EXPECT_EQ(p[1], cases[i].grey);
        EXPECT_EQ(p[2], cases[i].grey);
        EXPECT_EQ(p[3], cases[i].in.a);
    }
}

}  // namespace
