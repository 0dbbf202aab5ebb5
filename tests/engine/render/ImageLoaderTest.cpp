/*
 * Feeds encoded bytes to loadImage and checks the decoded pixels, or the error text when a picture
 * is refused. Good inputs come from writePng and are read back with readAll; bad ones are made by
 * patching or cutting such files, or written out byte by byte. The rest checks what savePng
 * refuses and how makeGreyImage weighs the channels.
 */
#include "render/ImageLoader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/nodes/OffscreenFixture.h"

namespace {

using namespace eng;
using testing_render::writePng;

// A path that can't be opened gives an empty vector, because a stream iterator over a failed
// stream equals the end at once.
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
    // A stale width is planted so that the check below proves a failed load resets the image.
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
    // 4 x 4 pixels need 64 bytes of RGBA, so 10 are too few for the declared size.
    shortData.width = shortData.height = 4;
    shortData.rgba.resize(10);
    EXPECT_FALSE(savePng(shortData, testing_render::scratchDir() + "short.png"));
}

TEST(ImageLoader, GreyUsesLumaWeightsAndKeepsAlpha) {
    struct Case {
        Color4B in;
        uint8_t grey;
    };
    // 149.7 becomes 150, so results are rounded, not cut off. The weights add up to 1, which
    // leaves white at 255 and a grey of 100 unchanged.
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

namespace {

// A real 2 x 2 PNG whose header is then made to declare another size.
std::vector<uint8_t> pngDeclaring(uint32_t w, uint32_t h) {
    auto bytes = readAll(writePng("declared.png", 2, 2, [](int, int) { return Color4B{}; }));
    // A PNG holds its width at bytes 16 to 19 and its height at 20 to 23, highest byte first:
    // 46341 is written as 00 00 B5 05. The header's checksum isn't updated, so the size has to be
    // judged before the checksum for the expected message to appear.
    for (int i = 0; i < 4; ++i) {
        bytes[16 + i] = uint8_t(w >> (24 - 8 * i));
        bytes[20 + i] = uint8_t(h >> (24 - 8 * i));
    }
    return bytes;
}

// A baseline JPEG header (start of image, one APP0 segment, a frame header) of w x h.
std::vector<uint8_t> jpegDeclaring(uint16_t w, uint16_t h) {
    // Segment lengths count their own two bytes: 4 for APP0 with two bytes of content, 11 for a
    // frame header with one component. A frame header stores height before width.
    return {0xFF,       0xD8,
            0xFF,       0xE0,
            0,          4,
            0,          0,
            0xFF,       0xC0,
            0,          11,
            8,          uint8_t(h >> 8),
            uint8_t(h), uint8_t(w >> 8),
            uint8_t(w), 1,
            1,          0x11,
            0,          0xFF,
            0xD9};
}

struct HostilePicture {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* reason;  // part of the error
};

}  // namespace

TEST(ImageLoader, HostilePicturesAreRefusedBeforeDecoding) {
    auto real = readAll(writePng("real.png", 16, 16, [](int x, int) {
        return Color4B{uint8_t(x * 9), 3, 4, 255};
    }));
    // 46341 squared is 2,147,488,281, just past the largest signed 32-bit int, and 24000 x 24000
    // fits until it is multiplied by 4 bytes. 4096 x 4097 keeps both sides under 8192 but passes
    // 64 MiB by one row of 16,384 bytes.
    const HostilePicture cases[] = {
        {"huge grey", pngDeclaring(46341, 46341), "46341 x 46341 pixels is over the limit"},
        {"huge rgba", pngDeclaring(24000, 24000), "24000 x 24000 pixels is over"},
        {"one side too long", pngDeclaring(8193, 1), "8193 x 1 pixels is over"},
        {"over the decoded size", pngDeclaring(4096, 4097), "4096 x 4097 pixels is over"},
        {"no pixels", pngDeclaring(0, 7), "0 x 7 pixels"},
        {"negative as unsigned", pngDeclaring(0x80000000u, 1), "2147483648 x 1 pixels"},
        {"jpeg too large", jpegDeclaring(60000, 60000), "60000 x 60000 pixels is over"},
        {"truncated", {real.begin(), real.begin() + long(real.size() / 2)}, "past the end"},
        // Found by the fuzzer: a chunk of 1.3 GB in a 263-byte file kept libpng busy for
        // minutes, reading past the end of the data.
        {"chunk past the end", readAll(BRINDLEWAY_FIXTURES_DIR "/pictures/chunk-past-the-end.png"),
         "a chunk runs past the end"},
        {"signature only", {real.begin(), real.begin() + 8}, "not a PNG or JPEG"},
        {"not a picture", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}, "not a PNG or JPEG"},
        {"jpeg without a frame", {0xFF, 0xD8, 0xFF, 0xDA, 0, 2}, "not a PNG or JPEG"},
    };
    for (const auto& c : cases) {
        Image img;
        std::string error;
        EXPECT_FALSE(loadImage(c.bytes, img, &error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(img.width, 0) << c.name;
    }
    // The largest picture allowed on one side still loads.
    Image wide;
    std::string error;
    // 8192 loads here while 8193 is refused above, which pins the side limit from both sides.
    EXPECT_TRUE(loadImage(
        readAll(writePng("wide.png", 8192, 1, [](int, int) { return Color4B{}; })), wide, &error))
        << error;
}
