// One drawn frame of stage 1 on the offscreen software renderer (854 x 480), as a headless run
// with --draw-every or a screenshot draws it: the fight's step and the whole scene drawn (sea,
// mid-ground, tile layers, coins, hero, HUD). The hero jumps whenever it lands and every
// revival screen is tapped away; the run starts again when the stage is won. allocationsPerFrame
// counts heap allocations per drawn frame of the run itself (HeapCounter.h; target: none).
// Each frame is followed by its reference, timed apart: an opaque full-screen copy and one
// blended full screen with SDL's own blitters; frameOverReference is the ratio (target: 3).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "BenchGameEnv.h"
#include "RunningFrameAllocations.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "fight/GameCtrl.h"
#include "fight/PauseUI.h"
#include "play/GameLayer.h"
#include "render/SdlRenderer.h"

namespace {

// The floor a drawn frame is held to: a whole screen copied, then a whole screen blended.
struct ScreenReference {
    ScreenReference() {
        for (SDL_Surface** s : {&screen, &opaque, &blended})
            *s = SDL_CreateRGBSurfaceWithFormat(0, 854, 480, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 854; ++x) {
                const uint32_t c = uint32_t(x * 7 + y * 13) & 0xffffff;
                static_cast<uint32_t*>(opaque->pixels)[y * 854 + x] = 0xff000000u | c;
                static_cast<uint32_t*>(blended->pixels)[y * 854 + x] =
                    (uint32_t(1 + (x + y) % 254) << 24) | (c ^ 0x5a5a5a);
            }
        SDL_SetSurfaceBlendMode(opaque, SDL_BLENDMODE_NONE);
        SDL_SetSurfaceBlendMode(blended, SDL_BLENDMODE_BLEND);
    }
    ~ScreenReference() {
        for (SDL_Surface* s : {screen, opaque, blended}) SDL_FreeSurface(s);
    }
    void draw() {
        SDL_BlitSurface(opaque, nullptr, screen, nullptr);
        SDL_BlitSurface(blended, nullptr, screen, nullptr);
    }
    SDL_Surface *screen = nullptr, *opaque = nullptr, *blended = nullptr;
};

void BM_FightFrameDrawnOffscreen(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    auto renderer = eng::SdlRenderer::createOffscreen(854, 480);
    eng::Director& director = eng::Director::getInstance();
    director.setRenderer(renderer.get());
    auto dir = setUpGameForBench("fight-frame-drawn");
    GameCtrl* ctrl = GameCtrl::getInstance();
    auto start = [&] {
        director.runWithScene(ctrl->createFightScene(1));
        while (!ctrl->running) director.mainLoop(false);
    };
    start();
    RunningFrameAllocations counted;
    ScreenReference reference;
    reference.draw();
    using Clock = std::chrono::steady_clock;
    double frameMs = 0.0, referenceMs = 0.0;
    for (auto _ : state) {
        const auto begin = Clock::now();
        counted.step(true);
        const auto middle = Clock::now();
        reference.draw();
        const auto end = Clock::now();
        frameMs += std::chrono::duration<double, std::milli>(middle - begin).count();
        referenceMs += std::chrono::duration<double, std::milli>(end - middle).count();
        if (auto* ui = director.getRunningScene()->getChildByTag<PauseUI>(GameCtrl::TAG_PAUSE_UI)) {
            state.PauseTiming();
            if (ui->getMode() == PAUSE_WIN) {
                director.reset();
                start();
            } else {
                keepPlaying(*ui);
            }
            state.ResumeTiming();
        } else if (ctrl->gameLayer->getRoleState() & ROLE_GROUNDED) {
            ctrl->onCmd(CMD_JUMP);
        }
    }
    state.counters["drawCalls"] = renderer->getDrawCalls();
    state.counters["allocationsPerFrame"] = counted.perFrame();
    state.counters["referenceMs"] = referenceMs / double(state.iterations());
    state.counters["frameOverReference"] = frameMs / referenceMs;
    director.reset();
    director.setRenderer(nullptr);
    renderer.reset();
    eng::Audio::setInstance(nullptr);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FightFrameDrawnOffscreen)->Unit(benchmark::kMillisecond)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
