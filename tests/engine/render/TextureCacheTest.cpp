/*
 * Drives the process-wide texture cache through real PNG files in a scratch directory and an
 * offscreen renderer. The tests write a picture, ask the cache for it at once, in the background
 * or ahead of time, then check the texture's identity, size and drawn pixels. Background loads
 * pass through two stages: waitForAsync lets the decoding finish, and a Director frame, or
 * deliverAsyncResults, runs the callbacks on the calling thread. Warnings are captured through the
 * global log sink to count and read the failures. Cache, Director and sink outlive a test, so what
 * a test changes in them must be put back or cleared.
 */
#include "render/TextureCache.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "core/Director.h"
#include "engine/nodes/OffscreenFixture.h"
#include "nodes/Sprite.h"
#include "platform/Log.h"
#include "render/NullRenderer.h"

namespace {

using namespace eng;
using testing_render::near;
using testing_render::OffscreenTest;
using testing_render::str;
using testing_render::writePng;

// Collects warning lines while alive.
struct LogCapture {
    LogCapture() {
        // The sink keeps a pointer to this object, so the object must stay where it is until the
        // destructor has put the old sink back. Nothing is passed on to the previous sink
        // meanwhile.
        previous = setLogSink([this](LogLevel level, const std::string&, const std::string& m) {
            if (level >= LogLevel::Warning) lines.push_back(m);
        });
    }
    // Each capture restores what it found, so nested captures have to end in reverse order.
    ~LogCapture() { setLogSink(previous); }
    LogSink previous;
    std::vector<std::string> lines;
};

class TextureCacheTest : public OffscreenTest {
  protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        // The cache is one object for the whole process; an entry left by an earlier test would be
        // handed out instead of reading the file this test writes.
        TextureCache::getInstance().removeAllTextures();
    }
};

// A short name and the full path must lead to the same entry, because the key is the resolved
// path. Failed loads return null and leave one warning each.
TEST_F(TextureCacheTest, LoadsOnceByFullPathAndLogsMisses) {
    writePng("tc_a.png", 8, 4, [](int, int) { return Color4B{1, 2, 3, 255}; });
    auto& cache = TextureCache::getInstance();
    auto t = cache.addImage("tc_a.png");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->getPixelsWide(), 8);
    EXPECT_EQ(t->getPixelsHigh(), 4);
    EXPECT_EQ(cache.addImage("tc_a.png"), t);
    EXPECT_EQ(cache.addImage(testing_render::scratchDir() + "tc_a.png"), t);
    EXPECT_EQ(cache.getTextureForKey("tc_a.png"), t);
    EXPECT_EQ(cache.getKeyForTexture(t.get()), testing_render::scratchDir() + "tc_a.png");

    // Capturing starts after the good loads, so the two lines counted below can only come from the
    // two failures.
    LogCapture log;
    EXPECT_EQ(cache.addImage("no_such_picture.png"), nullptr);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before addImage reads it.
    std::ofstream(testing_render::scratchDir() + "tc_broken.png") << "not a png at all";
    EXPECT_EQ(cache.addImage("tc_broken.png"), nullptr);
    // Stops the test here when a line is missing, since the indexing below would otherwise run
    // past the end.
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].find("no_such_picture.png"), std::string::npos);
    EXPECT_NE(log.lines[1].find("tc_broken.png"), std::string::npos);

    cache.removeTextureForKey("tc_a.png");
    // The texture is still alive in t, so null here shows that the entry itself was removed, not
    // that the texture had expired.
    EXPECT_EQ(cache.getTextureForKey("tc_a.png"), nullptr);
}

TEST_F(TextureCacheTest, OversizedPictureIsLoggedWithItsSizeAndDrawnAsMissing) {
    auto bytes = [] {
        std::ifstream in(writePng("tc_huge.png", 2, 2, [](int, int) { return Color4B{}; }),
                         std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    // A PNG has an 8-byte signature, then a 4-byte length and the 4 letters IHDR, so width and
    // height sit at offsets 16 and 20, high byte first. 0x0000B505 is 46341, whose square,
    // 2147488281, is just above the largest signed 32-bit number, 2147483647. The explicit length
    // 8 is needed because the literal contains zero bytes.
    bytes.replace(16, 8, std::string("\x00\x00\xB5\x05\x00\x00\xB5\x05", 8));  // 46341
    std::ofstream(testing_render::scratchDir() + "tc_huge.png", std::ios::binary) << bytes;
    LogCapture log;
    EXPECT_EQ(TextureCache::getInstance().addImage("tc_huge.png"), nullptr);
    // Counted before the sprite is made, so the sprite's own request for the same file has no part
    // in this number.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("tc_huge.png"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find("46341 x 46341"), std::string::npos) << log.lines[0];
    // A picture that can't be loaded doesn't stop the sprite from being created; it just has no
    // texture.
    auto sprite = Sprite::create("tc_huge.png");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getTexture(), nullptr);
}

TEST_F(TextureCacheTest, TexturesFollowTheRendererInUse) {
    writePng("tc_b.png", 5, 3, [](int, int) { return Color4B{9, 9, 9, 255}; });
    auto& cache = TextureCache::getInstance();
    auto onScreen = cache.addImage("tc_b.png");
    ASSERT_TRUE(onScreen);

    // Without a renderer the cache still hands out sized textures (a null renderer's).
    Director::getInstance().setRenderer(nullptr);
    auto logical = cache.addImage("tc_b.png");
    ASSERT_TRUE(logical);
    // The first texture is still held here, yet the cache must not hand it out once another
    // renderer is in use.
    EXPECT_NE(logical, onScreen);
    EXPECT_EQ(logical->getPixelsWide(), 5);

    // A destroyed renderer takes its textures out of the cache.
    Director::getInstance().setRenderer(renderer.get());
    auto reloaded = cache.addImage("tc_b.png");
    EXPECT_EQ(cache.getTextureForKey("tc_b.png"), reloaded);
    reloaded.reset();
    renderer.reset();
    Director::getInstance().setRenderer(nullptr);
    auto again = SdlRenderer::createOffscreen(16, 16);
    Director::getInstance().setRenderer(again.get());
    // Looked up before anything is loaded again, so null shows that the entry went with its
    // renderer. The load on the next line then has to make a new texture.
    EXPECT_EQ(cache.getTextureForKey("tc_b.png"), nullptr);
    EXPECT_TRUE(cache.addImage("tc_b.png"));
    // The Director holds a plain pointer, and the second renderer dies at the end of this test.
    Director::getInstance().setRenderer(nullptr);
}

TEST_F(TextureCacheTest, PurgeKeepsTexturesStillInUse) {
    writePng("tc_keep.png", 2, 2, [](int, int) { return Color4B{}; });
    writePng("tc_drop.png", 2, 2, [](int, int) { return Color4B{}; });
    auto& cache = TextureCache::getInstance();
    auto kept = cache.addImage("tc_keep.png");
    // The returned pointer is dropped at once, leaving the cache as the only holder until the
    // sprite below asks for the same picture.
    cache.addImage("tc_drop.png");
    auto sprite = Sprite::create("tc_drop.png");
    sprite->setTexture(kept);  // the sprite lets go of the other picture
    // At this point tc_keep.png is held by the local pointer and the sprite, while tc_drop.png has
    // no holder besides the cache.
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureForKey("tc_keep.png"), kept);
    EXPECT_EQ(cache.getTextureForKey("tc_drop.png"), nullptr);
}

TEST_F(TextureCacheTest, AsyncLoadCompletesOnTheMainThreadInALaterFrame) {
    writePng("tc_async.png", 6, 2, [](int, int) { return Color4B{0, 0, 0, 255}; });
    auto& cache = TextureCache::getInstance();
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::string> order;
    std::shared_ptr<Texture> got;
    bool onMain = false;
    // The callbacks write to locals by reference, so they must have run before the test returns;
    // the frame below sees to that.
    cache.addImageAsync("tc_async.png", [&](std::shared_ptr<Texture> t) {
        got = t;
        onMain = std::this_thread::get_id() == mainThread;
        order.push_back("picture");
    });
    cache.addImageAsync("tc_missing.png", [&](std::shared_ptr<Texture> t) {
        EXPECT_EQ(t, nullptr);
        order.push_back("missing");
    });
    // Waits for the background work only; it must not run the callbacks itself.
    cache.waitForAsync();
    EXPECT_TRUE(order.empty()) << "completions wait for a frame";

    Director::getInstance().mainLoop(false);
    // Callbacks come in the order of the requests, even though a missing file needs no decoding
    // and could be finished first.
    ASSERT_EQ(order, (std::vector<std::string>{"picture", "missing"}));
    EXPECT_TRUE(onMain);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->getPixelsWide(), 6);
    EXPECT_EQ(cache.getTextureForKey("tc_async.png"), got);

    // Already cached: still delivered through a frame, with the same texture.
    std::shared_ptr<Texture> second;
    cache.addImageAsync("tc_async.png", [&](std::shared_ptr<Texture> t) { second = t; });
    // Still null right after the call: even for a cached picture the callback doesn't run inside
    // addImageAsync, so callers can rely on one order of events.
    EXPECT_EQ(second, nullptr);
    Director::getInstance().mainLoop(false);
    EXPECT_EQ(second, got);
}

TEST_F(TextureCacheTest, ALoadAtOnceOfAPictureQueuedInTheBackgroundUsesThatLoad) {
    // Queued pictures decode side by side; asked for at once (last first, so some are still
    // waiting and some on a worker), each comes back whole, and its completion in the next
    // frame gets the very same texture.
    auto& cache = TextureCache::getInstance();
    constexpr int kPictures = 12;
    std::vector<std::shared_ptr<Texture>> delivered(kPictures);
    for (int i = 0; i < kPictures; ++i) {
        const std::string name = "tc_take_" + std::to_string(i) + ".png";
        // Each picture has its own width, 40 to 51, so a result handed to the wrong request shows
        // up in the size check.
        writePng(name, 40 + i, 30, [](int, int) { return Color4B{1, 2, 3, 255}; });
        // The index is captured by value because it changes with the loop, while the vector is
        // captured by reference to receive the result.
        cache.addImageAsync(name, [&, i](std::shared_ptr<Texture> t) { delivered[i] = t; });
    }
    std::vector<std::shared_ptr<Texture>> now(kPictures);
    for (int i = kPictures - 1; i >= 0; --i) {
        now[i] = cache.addImage("tc_take_" + std::to_string(i) + ".png");
        ASSERT_TRUE(now[i]) << i;
        EXPECT_EQ(now[i]->getPixelsWide(), 40 + i);
    }
    cache.waitForAsync();
    Director::getInstance().mainLoop(false);
    // Compares pointers, not pixels: a second decode of the same file would give an equal picture
    // but a different texture, and fail.
    for (int i = 0; i < kPictures; ++i) EXPECT_EQ(delivered[i], now[i]) << i;
}

TEST_F(TextureCacheTest, PicturesDecodedAheadComeWholeToTheRequestsThatFollow) {
    auto& cache = TextureCache::getInstance();
    // Three more than the cache holds decoded at once, so some results are bound to be let go
    // before they are asked for.
    const int kPictures = int(TextureCache::kDecodedAhead) + 3;
    auto name = [](int i) { return "tc_ahead_" + std::to_string(i) + ".png"; };
    for (int i = 0; i < kPictures; ++i)
        writePng(name(i), 10 + i, 3, [i](int, int) { return Color4B{uint8_t(i), 2, 3, 255}; });
    // More than are held at once, one twice, and a missing one: the oldest are let go.
    for (int i = 0; i < kPictures; ++i) cache.decodeAhead(name(i));
    // A repeated request for the same picture must neither disturb the others nor leave work that
    // is never finished.
    cache.decodeAhead(name(kPictures - 1));
    cache.decodeAhead("tc_ahead_missing.png");
    cache.removeTextureForKey(name(kPictures - 2));  // let go of before anyone asked

    std::vector<std::shared_ptr<Texture>> delivered(kPictures);
    // Even numbers are requested in the background and odd ones at once, so both ways of asking
    // meet pictures that are held, let go or still being decoded.
    for (int i = 0; i < kPictures; i += 2)
        cache.addImageAsync(name(i), [&, i](std::shared_ptr<Texture> t) { delivered[i] = t; });
    bool missingDelivered = false;
    // The flag becomes true only if the callback runs and brings null; a callback that never comes
    // leaves it false.
    cache.addImageAsync("tc_ahead_missing.png",
                        [&](std::shared_ptr<Texture> t) { missingDelivered = t == nullptr; });
    for (int i = 1; i < kPictures; i += 2) {
        delivered[i] = cache.addImage(name(i));
        ASSERT_TRUE(delivered[i]) << i;
    }
    cache.waitForAsync();
    Director::getInstance().mainLoop(false);
    EXPECT_TRUE(missingDelivered);
    for (int i = 0; i < kPictures; ++i) {
        // Being let go early may cost a second decode but never the picture: whatever became of
        // the work ahead, each request ends with a texture.
        ASSERT_TRUE(delivered[i]) << i;
        EXPECT_EQ(delivered[i]->getPixelsWide(), 10 + i);
        EXPECT_EQ(cache.getTextureForKey(name(i)), delivered[i]) << i;
    }
    // Asked for ahead again once cached, or dropped with everything: nothing is left waiting.
    cache.decodeAhead(name(0));
    cache.decodeAhead("tc_ahead_late.png");
    cache.removeAllTextures();
    // The test can end only if this returns, so work dropped by removeAllTextures must not stay
    // counted as pending.
    cache.waitForAsync();
}

// fork copies only the calling thread. The child inherits the cache's memory, including any record
// of a running worker, but not the worker thread itself, so its next background load needs a new
// one.
TEST_F(TextureCacheTest, AProcessForkedAfterTheWorkerStartedStillGetsItsPictures) {
    writePng("tc_before_fork.png", 2, 2, [](int, int) { return Color4B{9, 9, 9, 255}; });
    writePng("tc_fork.png", 4, 4, [](int, int) { return Color4B{9, 9, 9, 255}; });
    auto& cache = TextureCache::getInstance();
    cache.addImageAsync("tc_before_fork.png", [](std::shared_ptr<Texture>) {});
    cache.waitForAsync();  // the worker has started in this process
    // Delivers the first picture in the parent, so the child doesn't inherit a finished load that
    // still awaits its callback.
    Director::getInstance().mainLoop(false);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        alarm(20);  // a hang fails the test instead of stalling the suite
        std::shared_ptr<Texture> got;
        cache.addImageAsync("tc_fork.png", [&](std::shared_ptr<Texture> t) { got = t; });
        cache.waitForAsync();
        Director::getInstance().mainLoop(false);
        // Leaves without running exit handlers or static destructors and without returning into
        // the test runner, which would carry on with the suite a second time. The result travels
        // as the exit code, 0 only for a texture 4 pixels wide.
        _exit(got && got->getPixelsWide() == 4 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit code. After a hang the alarm kills it, and the message
    // shows SIGALRM, 14 on Linux.
    ASSERT_TRUE(WIFEXITED(status)) << "the child hung or crashed (signal "
                                   << (WIFSIGNALED(status) ? WTERMSIG(status) : 0) << ")";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's picture never came";
}

// Pictures loaded while this lives are decoded when first drawn.
struct DecodedWhenDrawn {
    DecodedWhenDrawn() { TextureCache::getInstance().setDecodeWhenDrawn(true); }
    // Runs on an early return from a failed ASSERT too, so the mode can't leak into later tests.
    // It sets false rather than the former value, so these objects must not be nested.
    ~DecodedWhenDrawn() { TextureCache::getInstance().setDecodeWhenDrawn(false); }
};

TEST_F(TextureCacheTest, PicturesDecodedWhenDrawnShowWhatTheyShowLoadedAtOnce) {
    auto checks = [](int x, int y) {
        return (x / 3 + y / 3) % 2 ? Color4B{200, 40, 10, 255} : Color4B{20, 90, 250, 255};
    };
    auto seeThrough = [](int x, int) { return Color4B{250, 250, 0, uint8_t(x * 40)}; };
    // A backdrop big enough to be decoded beside the game before it is drawn.
    auto backdrop = [](int x, int y) {
        return Color4B{uint8_t(x), uint8_t(y), uint8_t(x ^ y), 255};
    };
    writePng("tc_checks.png", 12, 6, checks);
    writePng("tc_see_through.png", 6, 6, seeThrough);
    writePng("tc_backdrop.png", 512, 256, backdrop);
    // The cache goes by path, so the same pictures under second names give a reference loaded at
    // once without touching the entries that are to be decoded late.
    writePng("tc_checks_now.png", 12, 6, checks);
    writePng("tc_see_through_now.png", 6, 6, seeThrough);
    writePng("tc_backdrop_now.png", 512, 256, backdrop);
    static_assert(512 * 256 >= TextureCache::kDecodedBesideFrom);
    auto& cache = TextureCache::getInstance();
    // Sprites, and a quad drawn straight through the renderer as tile layers draw theirs.
    auto scene = [&](const std::string& checksFile, const std::string& seeThroughFile,
                     const std::string& backdropFile) {
        auto root = Node::create();
        auto behind = Sprite::create(backdropFile);
        behind->setPosition(427, 240);
        root->addChild(behind);
        for (const auto& [file, x] : {std::pair{checksFile, 150.f}, {seeThroughFile, 400.f}}) {
            auto sprite = Sprite::create(file);
            sprite->setPosition(x, 240);
            sprite->setScale(9.f);
            root->addChild(sprite);
        }
        return root;
    };
    auto quad = [&](const Texture& texture) {
        renderer->beginFrame({0, 0, 0, 255});
        const Color4B white{255, 255, 255, 255};
        // Two triangles form a 120 x 60 quad for the 12 x 6 picture, 10 pixels to a texel. v is 1
        // along the lower edge because texture rows count downwards while y goes up.
        const Vertex v[6] = {{{600, 100}, white, {0, 1}}, {{720, 100}, white, {1, 1}},
                             {{720, 160}, white, {1, 0}}, {{600, 100}, white, {0, 1}},
                             {{720, 160}, white, {1, 0}}, {{600, 160}, white, {0, 0}}};
        renderer->drawTriangles(&texture, v, 6, BlendMode::Alpha);
        Image img;
        // The pixels are read while the frame is still open, before endFrame.
        EXPECT_TRUE(renderer->readPixels(img));
        renderer->endFrame();
        return img;
    };
    auto now = scene("tc_checks_now.png", "tc_see_through_now.png", "tc_backdrop_now.png");
    // Both reference images are drawn before the late mode is switched on below, which then lasts
    // to the end of the test.
    const Image drawnNow = render(*now);
    const Image quadNow = quad(*cache.addImage("tc_checks_now.png"));

    DecodedWhenDrawn decodedWhenDrawn;
    auto checksLater = cache.addImage("tc_checks.png");
    ASSERT_TRUE(checksLater);
    // Size must be known before the first draw, since layout depends on it and no pixel has been
    // needed yet.
    EXPECT_EQ(checksLater->getPixelsWide(), 12);
    EXPECT_EQ(checksLater->getPixelsHigh(), 6);
    EXPECT_EQ(quad(*checksLater).rgba, quadNow.rgba);

    cache.removeAllTextures();
    auto seeThroughLater = cache.addImage("tc_see_through.png");
    // Opacity has to be right before drawing as well: the checks have alpha 255 throughout, the
    // other picture runs from 0 to 200 across its six columns.
    EXPECT_TRUE(cache.addImage("tc_checks.png")->isOpaque());
    EXPECT_FALSE(seeThroughLater->isOpaque());
    cache.removeAllTextures();
    std::shared_ptr<Texture> delivered;
    cache.addImageAsync("tc_see_through.png", [&](std::shared_ptr<Texture> t) { delivered = t; });
    cache.waitForAsync();
    // Runs the waiting callbacks directly, without a whole Director frame.
    cache.deliverAsyncResults();
    ASSERT_TRUE(delivered);
    EXPECT_EQ(delivered->getPixelsWide(), 6);
    auto later = scene("tc_checks.png", "tc_see_through.png", "tc_backdrop.png");
    EXPECT_EQ(render(*later).rgba, drawnNow.rgba);
}

TEST_F(TextureCacheTest, APictureDamagedPastItsHeaderIsNamedWhenFirstDrawn) {
    const std::string path = writePng("tc_damaged.png", 8, 8, [](int x, int) {
        return Color4B{uint8_t(x), 9, 9, 255};
    });
    std::string bytes = [&] {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    // The four letters IDAT are followed by the compressed data, so 8 bytes on lies the fifth data
    // byte, behind the two-byte zlib header. The size in the IHDR chunk stays intact.
    const size_t data = bytes.find("IDAT") + 8;
    ASSERT_LT(data, bytes.size());
    bytes[data] = char(bytes[data] ^ 0x5a);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

    DecodedWhenDrawn decodedWhenDrawn;
    LogCapture log;
    auto sprite = Sprite::create("tc_damaged.png");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getContentSize().width, 8.f);
    // Only the header has been used so far, so the damage can't have been noticed.
    EXPECT_TRUE(log.lines.empty());
    sprite->setPosition(100, 100);
    sprite->setScale(10.f);
    auto root = Node::create();
    root->addChild(sprite);
    // The clear colour shows where the sprite stands: a picture that fails to decode draws
    // nothing.
    EXPECT_EQ(at(render(*root, {0, 0, 60, 255}), 100, 100), (Color4B{0, 0, 60, 255}));
    // A second frame with the same sprite; the single line expected below shows that the failure
    // isn't reported again on every draw.
    render(*root);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("tc_damaged.png"), std::string::npos) << log.lines[0];
}

TEST_F(TextureCacheTest, GreyCopyIsCachedAndDrawnGrey) {
    writePng("tc_red.png", 4, 4, [](int, int) { return Color4B{255, 0, 0, 255}; });
    auto& cache = TextureCache::getInstance();
    auto red = cache.addImage("tc_red.png");
    auto grey = cache.getGreyTexture(red);
    ASSERT_TRUE(grey);
    EXPECT_NE(grey, red);
    // Asking twice gives the same copy, so the conversion isn't repeated for each sprite that
    // turns grey.
    EXPECT_EQ(cache.getGreyTexture(red), grey);

    auto sprite = Sprite::create("tc_red.png");
    sprite->setPosition(100, 100);
    sprite->setScale(10.f);
    auto root = Node::create();
    root->addChild(sprite);
    EXPECT_TRUE(near(at(render(*root), 100, 100), {255, 0, 0, 255}));
    sprite->setGrey(true);
    Color4B c = at(render(*root), 100, 100);
    // Pure red becomes an even grey of 76, which agrees with 0.299, the usual luma weight of red,
    // times 255.
    EXPECT_TRUE(near(c, {76, 76, 76, 255})) << str(c);

    // Textures the cache did not load have no grey copy of their own.
    NullRenderer null;
    auto loose = null.createTexture(testing_render::solidImage(2, 2, {1, 1, 1, 1}));
    // Such a texture is handed back unchanged instead of null, so the caller always has something
    // to draw.
    EXPECT_EQ(cache.getGreyTexture(loose), loose);
}

}  // namespace
