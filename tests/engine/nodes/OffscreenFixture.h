#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/Director.h"
#include "core/Node.h"
#include "core/Renderer.h"
#include "platform/FileUtils.h"
#include "render/ImageLoader.h"
#include "render/SdlRenderer.h"
#include "render/SpriteFrameCache.h"
#include "render/TextureCache.h"

// Shared by the render and node tests: an offscreen software renderer installed in the
// director, pictures written to a scratch folder, and pixel reads in design coordinates.
namespace testing_render {

using namespace eng;

// A scratch folder of this process, emptied on first use.
inline std::string scratchDir() {
    static const std::string dir = [] {
        auto d = std::filesystem::temp_directory_path() /
                 ("brindleway-render-" + std::to_string(getpid()));
        std::filesystem::remove_all(d);
        std::filesystem::create_directories(d);
        return d.string() + "/";
    }();
    return dir;
}

// Writes a w x h PNG whose pixel (x, y from the top) is colour(x, y); returns its full path.
inline std::string writePng(const std::string& name, int w, int h,
                            const std::function<Color4B(int, int)>& colour) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Color4B c = colour(x, y);
            uint8_t* p = &img.rgba[(size_t(y) * w + x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    std::string path = scratchDir() + name;
    EXPECT_TRUE(savePng(img, path)) << path;
    return path;
}

// A picture of cols x rows flat cells of `cell` pixels each, cell (col, row) from the top-left
// coloured colour(col, row). Cells several texels wide keep pixel probes clear of the software
// renderer's coarse texel stepping.
inline std::string writeCells(const std::string& name, int cols, int rows, int cell,
                              const std::function<Color4B(int, int)>& colour) {
    return writePng(name, cols * cell, rows * cell,
                    [&](int x, int y) { return colour(x / cell, y / cell); });
}

inline Image solidImage(int w, int h, Color4B c) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(size_t(w) * h * 4);
    for (size_t i = 0; i < img.rgba.size(); i += 4) {
        img.rgba[i] = c.r;
        img.rgba[i + 1] = c.g;
        img.rgba[i + 2] = c.b;
        img.rgba[i + 3] = c.a;
    }
    return img;
}

inline Color4B pixel(const Image& img, int x, int yFromTop) {
    const uint8_t* p = &img.rgba[(size_t(yFromTop) * img.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

inline bool near(Color4B a, Color4B b, int tolerance = 3) {
    auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    return d(a.r, b.r) <= tolerance && d(a.g, b.g) <= tolerance && d(a.b, b.b) <= tolerance &&
           d(a.a, b.a) <= tolerance;
}

inline std::string str(Color4B c) {
    char text[24];
    std::snprintf(text, sizeof text, "(%d,%d,%d,%d)", c.r, c.g, c.b, c.a);
    return text;
}

// An 854 x 480 offscreen output (design size, so one design point is one pixel) installed as
// the director's renderer for the life of the test.
class OffscreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        renderer = SdlRenderer::createOffscreen(outputW(), outputH());
        ASSERT_TRUE(renderer);
        Director::getInstance().setDesignResolutionSize(854.f, 480.f);
        Director::getInstance().setRenderer(renderer.get());
        const auto& paths = FileUtils::getInstance().getSearchPaths();
        if (std::find(paths.begin(), paths.end(), scratchDir()) == paths.end()) {
            FileUtils::getInstance().addSearchPath(scratchDir());
        }
    }
    void TearDown() override {
        SpriteFrameCache::getInstance().removeAllSpriteFrames();
        Director::getInstance().reset();
        Director::getInstance().setRenderer(nullptr);
        renderer.reset();
    }
    virtual int outputW() const { return 854; }
    virtual int outputH() const { return 480; }

    // Draws `root` alone on `clear` and reads the frame back.
    Image render(Node& root, Color4B clear = {0, 0, 0, 255}) {
        renderer->beginFrame(clear);
        root.visit(*renderer, DrawState{});
        Image img;
        EXPECT_TRUE(renderer->readPixels(img));
        renderer->endFrame();
        return img;
    }
    // The pixel under design point (x, y) of a 1:1 frame.
    static Color4B at(const Image& img, float x, float y) {
        return pixel(img, int(x), img.height - 1 - int(y));
    }

    std::unique_ptr<SdlRenderer> renderer;
};

}  // namespace testing_render
