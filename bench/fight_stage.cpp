// A whole fight of stage 1 simulated headless through the director, from the new fight scene
// (loading cover, ready-go) to the win screen, undrawn. The hero jumps whenever it lands and
// every revival screen is tapped away. The counter realTimeFactor is the stage's play time
// at 60 frames per second over the time it took to simulate; allocationsPerFrame counts heap
// allocations (HeapCounter.h counts every malloc, calloc and realloc) per frame of the run
// itself, while the hero runs and no screen is up (target: none).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "BenchGameEnv.h"
#include "RunningFrameAllocations.h"
#include "audio/Audio.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "fight/GameCtrl.h"
#include "fight/PauseUI.h"
#include "play/GameLayer.h"

namespace {

constexpr long kMaxFrames = 60 * 600;

void BM_FightStage(benchmark::State& state) {
    auto dir = setUpGameForBench("fight-stage");

    eng::Director& director = eng::Director::getInstance();
    GameCtrl* ctrl = GameCtrl::getInstance();
    long frames = 0;
    RunningFrameAllocations counted;
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        director.runWithScene(ctrl->createFightScene(1));
        bool won = false;
        for (long f = 0; f < kMaxFrames && !won; ++f, ++frames) {
            counted.step(false);
            if (auto* ui =
                    director.getRunningScene()->getChildByTag<PauseUI>(GameCtrl::TAG_PAUSE_UI)) {
                won = ui->getMode() == PAUSE_WIN;
                if (!won) keepPlaying(*ui);
            } else if (ctrl->running && !ctrl->frozen &&
                       (ctrl->gameLayer->getRoleState() & ROLE_GROUNDED)) {
                ctrl->onCmd(CMD_JUMP);
            }
        }
        if (!won) state.SkipWithError("the stage was not won");
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        director.reset();
    }
    state.counters["framesPerStage"] = static_cast<double>(frames) / state.iterations();
    state.counters["realTimeFactor"] = static_cast<double>(frames) / 60.0 / seconds;
    state.counters["allocationsPerFrame"] = counted.perFrame();
    eng::Audio::setInstance(nullptr);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FightStage)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
