/*
 * Holds the fast PNG path to the result of the SDL_image path. Each picture under the assets
 * directory goes through both decoders, and where the fast one accepts it, size and RGBA bytes
 * must agree. Damaged input must be refused with no pixels left in the output, so that a caller
 * can turn to the other decoder.
 */
#include "render/PngDecoder.h"

#include "render/ImageLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace eng;

std::vector<uint8_t> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PngDecoder, EveryShippedPictureComesOutAsSdlImageMakesIt) {
    int taken = 0, pictures = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(BRINDLEWAY_ASSETS_DIR)) {
        if (entry.path().extension() != ".png") continue;
        ++pictures;
        const auto bytes = readFile(entry.path());
        Image fast, reference;
        ASSERT_TRUE(decodeWithSdlImage(bytes, reference, nullptr)) << entry.path();
        // Refusing a picture is allowed here; only a wrong result fails. The count below keeps
        // refusals from becoming the rule.
        if (!decodePngFast(bytes, fast)) continue;
        ++taken;
        ASSERT_EQ(fast.width, reference.width) << entry.path();
        ASSERT_EQ(fast.height, reference.height) << entry.path();
        ASSERT_TRUE(fast.rgba == reference.rgba) << entry.path();
    }
#if BRINDLEWAY_HAVE_LIBDEFLATE
    // Integer division rounds down: with 10 pictures the bound is 7, so at least 8 must be taken.
    EXPECT_GT(taken, pictures * 3 / 4) << "the fast path should take most shipped pictures";
#endif
}

#if BRINDLEWAY_HAVE_LIBDEFLATE
TEST(PngDecoder, PalettePicturesWithAlphaValuesTakeTheFastPath) {
    // Backdrop islands and a boss sheet: palettes with see-through and half-clear entries.
    for (const char* name : {"Resources/mid_isles.png", "arm/boss020.png"}) {
        const auto bytes = readFile(std::filesystem::path(BRINDLEWAY_ASSETS_DIR) / name);
        Image fast, reference;
        ASSERT_TRUE(decodePngFast(bytes, fast)) << name;
        ASSERT_TRUE(decodeWithSdlImage(bytes, reference, nullptr)) << name;
        EXPECT_TRUE(fast.rgba == reference.rgba) << name;
    }
}
#endif

TEST(PngDecoder, ADamagedFileIsLeftToSdlImage) {
    const auto good =
        readFile(std::filesystem::path(BRINDLEWAY_ASSETS_DIR) / "Resources" / "fight.png");
    ASSERT_GT(good.size(), 200u);
    struct Case {
        const char* what;
        size_t cut;      // keep this many bytes (0: all)
        size_t flipped;  // flip the bits of this byte (0: none)
    } cases[] = {
        {"cut in its image data", good.size() / 2, 0},
        {"a byte of its image data changed", 0, good.size() / 2},
        {"a header byte changed", 0, 20},
        {"no signature", 0, 1},
    };
    for (const Case& c : cases) {
        auto bytes = good;
        if (c.cut) bytes.resize(c.cut);
        // Flipping all eight bits changes the byte whatever it was. Byte 20 is the first of the
        // height in the PNG header, byte 1 lies in the signature.
        if (c.flipped) bytes[c.flipped] ^= 0xff;
        Image out;
        EXPECT_FALSE(decodePngFast(bytes, out)) << c.what;
        EXPECT_TRUE(out.rgba.empty()) << c.what;
    }
}

}  // namespace
