/*
 * Writes sprite sheets, a PNG plus a plist that cuts it into named frames, into the scratch
 * directory and loads them through SpriteFrameCache. frameDict and sheet build the XML and
 * writeText saves it, after which the tests look frames up by name and compare rectangle,
 * rotation, offset, original size and texture. The frame cache and the texture cache are both
 * shared singletons, so the fixture clears the frames before a test starts.
 */
#include "render/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/nodes/OffscreenFixture.h"
#include "render/NullRenderer.h"
#include "render/SpriteFrame.h"

namespace {

using namespace eng;
using testing_render::scratchDir;
using testing_render::writePng;

// The text goes in unescaped, so body must already be XML and name must not hold markup
// characters.
std::string frameDict(const std::string& name, const std::string& body) {
    return "<key>" + name + "</key><dict>" + body + "</dict>";
}

std::string sheet(const std::string& frames, const std::string& metadata) {
    // The literal ends inside the frames dict, which the line after it closes before the metadata
    // dict is added.
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict><key>frames</key><dict>)" +
           frames + "</dict><key>metadata</key><dict>" + metadata + "</dict></dict></plist>";
}

void writeText(const std::string& name, const std::string& text) {
    // The temporary stream is flushed and closed at the end of the statement, so the file is
    // complete when the cache opens it.
    std::ofstream(scratchDir() + name) << text;
}

class SpriteFrameCacheTest : public testing_render::OffscreenTest {
  protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        // The cache outlives a single test; frames left by an earlier one could satisfy a lookup
        // here or make a sheet count as loaded.
        SpriteFrameCache::getInstance().removeAllSpriteFrames();
    }
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
};

TEST_F(SpriteFrameCacheTest, ReadsFormatTwoFrames) {
    writePng("packed.png", 64, 32, [](int, int) { return Color4B{}; });
    // The second frame is trimmed and turned, which brings in a negative fractional offset and an
    // original size, 12 x 10, larger than the 8 x 6 stored in the sheet.
    const std::string frames =
        frameDict("plain.png",
                  "<key>frame</key><string>{{2,3},{10,12}}</string>"
                  "<key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
                  "<key>sourceColorRect</key><string>{{0,0},{10,12}}</string>"
                  "<key>sourceSize</key><string>{10,12}</string>") +
        frameDict("trimmed.png",
                  "<key>frame</key><string>{{20,0},{8,6}}</string>"
                  "<key>offset</key><string>{-1.5,2}</string><key>rotated</key><true/>"
                  "<key>sourceColorRect</key><string>{{1,1},{8,6}}</string>"
                  "<key>sourceSize</key><string>{12,10}</string>");
    writeText("frames2.plist", sheet(frames,
                                     "<key>format</key><integer>2</integer>"
                                     "<key>textureFileName</key><string>packed.png</string>"
                                     "<key>size</key><string>{64,32}</string>"));
    ASSERT_TRUE(cache.addSpriteFramesWithFile("frames2.plist"));
    EXPECT_TRUE(cache.isSpriteFramesWithFileLoaded("frames2.plist"));

    auto plain = cache.getSpriteFrameByName("plain.png");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->getRect(), Rect(2, 3, 10, 12));
    EXPECT_FALSE(plain->isRotated());
    EXPECT_EQ(plain->getOriginalSize(), Size(10, 12));
    ASSERT_TRUE(plain->getTexture());
    EXPECT_EQ(plain->getTexture()->getPixelsWide(), 64);

    auto trimmed = cache.getSpriteFrameByName("trimmed.png");
    ASSERT_TRUE(trimmed);
    EXPECT_TRUE(trimmed->isRotated());
    EXPECT_EQ(trimmed->getOffset(), Vec2(-1.5f, 2.f));
    EXPECT_EQ(trimmed->getOriginalSize(), Size(12, 10));
    EXPECT_EQ(trimmed->getTexture(), plain->getTexture());
    EXPECT_EQ(cache.getSpriteFrameByName("unknown.png"), nullptr);

    // Removing by file drops the frames and also the record that the sheet was loaded.
    cache.removeSpriteFramesFromFile("frames2.plist");
    EXPECT_EQ(cache.getSpriteFrameByName("plain.png"), nullptr);
    EXPECT_FALSE(cache.isSpriteFramesWithFileLoaded("frames2.plist"));
}

TEST_F(SpriteFrameCacheTest, ReadsFormatThreeAndFallsBackToTheSheetStem) {
    writePng("stem3.png", 16, 16, [](int, int) { return Color4B{}; });
    // Format 3 uses other key names for the same values: textureRect for frame, textureRotated for
    // rotated, spriteOffset for offset and spriteSourceSize for sourceSize. The metadata names no
    // texture, so stem3.plist leads to stem3.png.
    writeText("stem3.plist", sheet(frameDict("f3",
                                             "<key>textureRect</key><string>{{1,2},{3,4}}</string>"
                                             "<key>textureRotated</key><true/>"
                                             "<key>spriteOffset</key><string>{1,-1}</string>"
                                             "<key>spriteSourceSize</key><string>{5,6}</string>"
                                             "<key>spriteSize</key><string>{3,4}</string>"),
                                   "<key>format</key><integer>3</integer>"));
    ASSERT_TRUE(cache.addSpriteFramesWithFile("stem3.plist"));
    auto f = cache.getSpriteFrameByName("f3");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->getRect(), Rect(1, 2, 3, 4));
    EXPECT_TRUE(f->isRotated());
    EXPECT_EQ(f->getOffset(), Vec2(1, -1));
    EXPECT_EQ(f->getOriginalSize(), Size(5, 6));
    EXPECT_EQ(f->getTexture()->getPixelsHigh(), 16);
}

TEST_F(SpriteFrameCacheTest, BadSheetsFailAndBadFramesAreSkipped) {
    writePng("small.png", 10, 10, [](int, int) { return Color4B{}; });
    const std::string meta = "<key>textureFileName</key><string>small.png</string>";
    struct Case {
        const char* file;
        std::string text;
        bool loads;
    };
    // The texture is 10 x 10. outside needs 5 + 6 = 11 columns. turned is 3 x 8 but lies on its
    // side, so 2 + 8 = 10 just fits, while turnedOutside needs 5 + 8 = 13; read unturned it would
    // end at 7 and pass. In broken.plist the XML stops early, and notexture.plist names a picture
    // that isn't written.
    const Case cases[] = {
        {"broken.plist", "<plist><dict><key>frames</key><dict>", false},
        {"noframes.plist", "<plist><dict><key>metadata</key><dict/></dict></plist>", false},
        {"notexture.plist",
         sheet(frameDict("x", "<key>frame</key><string>{{0,0},{1,1}}</string>"),
               "<key>textureFileName</key><string>gone.png</string>"),
         false},
        {"mixed.plist",
         sheet(frameDict("ok", "<key>frame</key><string>{{0,0},{10,10}}</string>") +
                   frameDict("outside", "<key>frame</key><string>{{5,5},{6,2}}</string>") +
                   // Turned, a frame spans its height across and its width down.
                   frameDict("turned",
                             "<key>frame</key><string>{{2,0},{3,8}}</string>"
                             "<key>rotated</key><true/>") +
                   frameDict("turnedOutside",
                             "<key>frame</key><string>{{5,0},{2,8}}</string>"
                             "<key>rotated</key><true/>") +
                   frameDict("garbled", "<key>frame</key><string>{{a,b},{c}}</string>") +
                   frameDict("negative", "<key>frame</key><string>{{0,0},{-3,4}}</string>"),
               meta),
         true},
    };
    for (const Case& c : cases) {
        writeText(c.file, c.text);
        // A sheet loads even if some of its frames are skipped; mixed.plist has four bad ones.
        EXPECT_EQ(cache.addSpriteFramesWithFile(c.file), c.loads) << c.file;
    }
    EXPECT_FALSE(cache.addSpriteFramesWithFile("never_written.plist"));
    EXPECT_TRUE(cache.getSpriteFrameByName("ok"));
    EXPECT_TRUE(cache.getSpriteFrameByName("turned"));
    // x was a valid frame, but its sheet failed, so nothing of that sheet may stay behind.
    for (const char* skipped : {"outside", "turnedOutside", "garbled", "negative", "x"}) {
        EXPECT_EQ(cache.getSpriteFrameByName(skipped), nullptr) << skipped;
    }
}

TEST_F(SpriteFrameCacheTest, ReloadsFramesWhenTheTextureWasMadeAgain) {
    writePng("again.png", 4, 4, [](int, int) { return Color4B{}; });
    writeText("again.plist", sheet(frameDict("a", "<key>frame</key><string>{{0,0},{4,4}}</string>"),
                                   "<key>textureFileName</key><string>again.png</string>"));
    ASSERT_TRUE(cache.addSpriteFramesWithFile("again.plist"));
    auto before = cache.getSpriteFrameByName("a");
    ASSERT_TRUE(cache.addSpriteFramesWithFile("again.plist"));
    EXPECT_EQ(cache.getSpriteFrameByName("a"), before);  // loaded once

    TextureCache::getInstance().removeTextureForKey("again.png");
    // The sheet is already known, but its texture has left the texture cache, so this call reads
    // the frames again instead of keeping the old ones.
    ASSERT_TRUE(cache.addSpriteFramesWithFile("again.plist"));
    auto after = cache.getSpriteFrameByName("a");
    ASSERT_TRUE(after);
    EXPECT_NE(after->getTexture(), before->getTexture());
    EXPECT_EQ(after->getTexture(), TextureCache::getInstance().getTextureForKey("again.png"));
}

}  // namespace
