// Drawing cost of 2,000 sprites of one sheet per 854 x 480 frame: with SDL's software renderer
// on an offscreen surface, and in a real window when a display is available (run it under
// Xvfb for the window figure). Reported per frame.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "core/Director.h"
#include "core/Node.h"
#include "core/Scene.h"
#include "nodes/Sprite.h"
#include "render/NullRenderer.h"
#include "render/SdlRenderer.h"
#include "render/SpriteFrame.h"

namespace {

using namespace eng;

constexpr int kSprites = 2000;

// A 256 x 256 sheet of sixteen 64 x 64 round, soft-edged pictures of different colours.
Image makeSheet() {
    Image img;
    img.width = img.height = 256;
    img.rgba.resize(256 * 256 * 4);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            int cell = (y / 64) * 4 + x / 64;
            float dx = float(x % 64) - 31.5f, dy = float(y % 64) - 31.5f;
            float d = std::sqrt(dx * dx + dy * dy);
            uint8_t* p = &img.rgba[(size_t(y) * 256 + x) * 4];
            p[0] = uint8_t(40 + cell * 13);
            p[1] = uint8_t(200 - cell * 9);
            p[2] = uint8_t(90 + cell * 7);
            p[3] = uint8_t(d < 28.f ? 255 : d < 32.f ? (32.f - d) * 60.f : 0);
        }
    }
    return img;
}

// The sheet as a blended SDL texture of `renderer`, in the surface's own pixel order as the
// engine uploads its pictures.
SDL_Texture* sdlSheet(SDL_Renderer* renderer) {
    const Image sheet = makeSheet();
    std::vector<uint8_t> argb(sheet.rgba.size());
    SDL_ConvertPixels(sheet.width, sheet.height, SDL_PIXELFORMAT_RGBA32, sheet.rgba.data(),
                      sheet.width * 4, SDL_PIXELFORMAT_ARGB8888, argb.data(), sheet.width * 4);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, sheet.width, sheet.height);
    SDL_UpdateTexture(texture, nullptr, argb.data(), sheet.width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

// A scene of sprites scattered over the screen, each showing one frame of the sheet; turned
// at random when `rotated` (upright sprites take the software renderer's blit path).
std::shared_ptr<Scene> makeScene(Renderer& renderer, bool rotated) {
    auto sheet = renderer.createTexture(makeSheet());
    std::vector<std::shared_ptr<SpriteFrame>> frames;
    for (int i = 0; i < 16; ++i) {
        frames.push_back(
            SpriteFrame::create(sheet, Rect(float(i % 4 * 64), float(i / 4 * 64), 64, 64)));
    }
    auto scene = Scene::create();
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(0.f, 854.f), y(0.f, 480.f), turn(0.f, 360.f);
    for (int i = 0; i < kSprites; ++i) {
        auto s = Sprite::createWithSpriteFrame(frames[size_t(i) % frames.size()]);
        const float px = x(rng);  // one draw after the other: argument order is unspecified
        const float py = y(rng);
        s->setPosition(px, py);
        if (rotated) s->setRotation(turn(rng));
        scene->addChild(s);
    }
    return scene;
}

// Keeps the triangles a scene draws.
struct TriangleRecorder : NullRenderer {
    void drawTriangles(const Texture*, const Vertex* v, int count, BlendMode) override {
        vertices.insert(vertices.end(), v, v + count);
    }
    std::vector<Vertex> vertices;
};

void drawFrames(benchmark::State& state, SdlRenderer& renderer) {
    Director::getInstance().setDesignResolutionSize(854.f, 480.f);
    Director::getInstance().setRenderer(&renderer);
    auto scene = makeScene(renderer, state.range(0) != 0);
    for (auto _ : state) {
        renderer.beginFrame({0, 0, 0, 255});
        scene->visit(renderer, DrawState{});
        renderer.endFrame();
    }
    state.counters["draw_calls"] = renderer.getDrawCalls();
    state.SetLabel(renderer.getDriverName());
    Director::getInstance().setRenderer(nullptr);
}

void BM_SoftwareOffscreen2000Sprites(benchmark::State& state) {
    auto renderer = SdlRenderer::createOffscreen(854, 480);
    if (!renderer) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    drawFrames(state, *renderer);
}
BENCHMARK(BM_SoftwareOffscreen2000Sprites)
    ->ArgName("rotated")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// The floor for the offscreen figure: the same sprites at the same places drawn by a bare
// SDL_RenderCopyF loop on the same kind of surface, with no engine in between. Target: the
// engine's upright figure at most 1.1 times this.
void BM_RawRenderCopyOffscreen2000Sprites(benchmark::State& state) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 854, 480, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        state.SkipWithError("no software renderer");
        return;
    }
    SDL_Texture* texture = sdlSheet(renderer);
    struct Copy {
        SDL_Rect source;
        SDL_FRect destination;
    };
    std::vector<Copy> copies;
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(0.f, 854.f), y(0.f, 480.f);
    for (int i = 0; i < kSprites; ++i) {
        const int frame = i % 16;
        const float px = x(rng);
        const float py = y(rng);
        copies.push_back(
            {{frame % 4 * 64, frame / 4 * 64, 64, 64}, {px - 32.f, 480.f - py - 32.f, 64.f, 64.f}});
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const Copy& c : copies) SDL_RenderCopyF(renderer, texture, &c.source, &c.destination);
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_RawRenderCopyOffscreen2000Sprites)->Unit(benchmark::kMillisecond);

void BM_Window2000Sprites(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY: run under Xvfb for the window figure");
        return;
    }
    auto renderer = SdlRenderer::createWindow("bench", 854, 480, false);
    if (!renderer) {
        state.SkipWithError("no window");
        return;
    }
    drawFrames(state, *renderer);
}
// Real time: a GPU driver (or Mesa's threads under Xvfb) works outside this thread.
BENCHMARK(BM_Window2000Sprites)
    ->ArgName("rotated")
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The rotated sprites against SDL itself in one run: each iteration draws the frame through
// the engine (its software canvas) and then the same triangles through SDL_RenderGeometry of
// SDL's software renderer on a surface of the same kind, timing both. sdlOverOurs is how many
// times longer SDL takes (target: at least 3).
void BM_Rotated2000SpritesAgainstSdlGeometry(benchmark::State& state) {
    auto renderer = SdlRenderer::createOffscreen(854, 480);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 854, 480, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer || !sdl) {
        state.SkipWithError("no software renderer");
        return;
    }
    Director::getInstance().setDesignResolutionSize(854.f, 480.f);
    Director::getInstance().setRenderer(renderer.get());
    auto scene = makeScene(*renderer, true);
    // The same triangles for SDL, caught on their way to a renderer and put in pixels.
    TriangleRecorder recorder;
    scene->visit(recorder, DrawState{});
    SDL_Texture* texture = sdlSheet(sdl);
    std::vector<SDL_Vertex> vertices;
    for (const Vertex& v : recorder.vertices)
        vertices.push_back({{v.pos.x, 480.f - v.pos.y},
                            {v.color.r, v.color.g, v.color.b, v.color.a},
                            {v.uv.x, v.uv.y}});
    using Clock = std::chrono::steady_clock;
    double ours = 0.0, theirs = 0.0;
    for (auto _ : state) {
        const auto start = Clock::now();
        renderer->beginFrame({0, 0, 0, 255});
        scene->visit(*renderer, DrawState{});
        renderer->endFrame();
        const auto middle = Clock::now();
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        SDL_RenderGeometry(sdl, texture, vertices.data(), int(vertices.size()), nullptr, 0);
        SDL_RenderPresent(sdl);
        const auto end = Clock::now();
        ours += std::chrono::duration<double, std::milli>(middle - start).count();
        theirs += std::chrono::duration<double, std::milli>(end - middle).count();
    }
    const double n = double(state.iterations());
    state.counters["oursMs"] = ours / n;
    state.counters["sdlGeometryMs"] = theirs / n;
    state.counters["sdlOverOurs"] = theirs / ours;
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    Director::getInstance().setRenderer(nullptr);
}
BENCHMARK(BM_Rotated2000SpritesAgainstSdlGeometry)->Unit(benchmark::kMillisecond)->Iterations(12);

}  // namespace

BENCHMARK_MAIN();
