// One drawn frame of stage 1 on the offscreen software renderer (854 x 480), as a headless run
// with --draw-every or a screenshot draws it: the fight's step and the whole scene drawn (sea,
// mid-ground, tile layers, coins, hero, HUD). The hero jumps whenever it lands and every
// revival screen is tapped away; the run starts again when the stage is won. allocationsPerFrame
// counts heap allocations per drawn frame of the run itself (HeapCounter.h; target: none).
#include <benchmark/benchmark.h>

#include <SDL.h>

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
    for (auto _ : state) {
        counted.step(true);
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
    director.reset();
    director.setRenderer(nullptr);
    renderer.reset();
    eng::Audio::setInstance(nullptr);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FightFrameDrawnOffscreen)->Unit(benchmark::kMillisecond)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
