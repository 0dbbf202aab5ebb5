// Whole stages played by the autoplay pilot headless. BM_AutoplayHost runs them as
// `brindleway --headless --autoplay --stage N --input SEED` does (a script of only a seed and
// a start time, so every run is the same): start-up, loading cover, ready-go, the
// run with the pilot's look-ahead and plans, to the end of the stage (only the last frame is
// drawn). BM_AutoplayFight times the fight alone through the director, from the new fight
// scene to the win screen, without a renderer. realTimeFactor is the stage's play time at 60
// frames per second over the time it took; won is 1 when the pilot won. BM_AutoplayFight also
// counts heap allocations (of every thread: a background picture load counts too) per frame
// of the run itself, while the hero runs and no screen is up: the game's frame
// (allocationsPerFrame) and the pilot's look-ahead before it (pilotAllocationsPerFrame), and
// the share of the time the pilot takes (pilotShare).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "BenchGameEnv.h"
#include "HeadlessHostRun.h"
#include "RunningFrameAllocations.h"
#include "base/Random.h"
#include "config/GameCfg.h"
#include "config/PkBlob.h"
#include "core/Director.h"
#include "core/EventDispatcher.h"
#include "fight/GameCtrl.h"
#include "fight/PauseMode.h"
#include "host/Autoplay.h"

namespace {

namespace fs = std::filesystem;

void BM_AutoplayHost(benchmark::State& state) {
    const fs::path dir =
        fs::temp_directory_path() / ("brindleway-bench-autoplay-" + std::to_string(::getpid()));
    long frames = 0;
    double seconds = 0.0;
    int won = 0;
    for (auto _ : state) {
        fs::remove_all(dir);
        desktop::Options o = headlessStage(dir, static_cast<int>(state.range(0)));
        o.autoplay = true;
        o.frames = 60 * 600;
        fixSeed(o, dir);
        seconds += timedRun(o).seconds;
        const auto report = readReport(o);
        frames += report.value("frames", 0L);
        won = report.value("pauseMode", 0) == PAUSE_WIN;
    }
    state.counters["framesPerStage"] = static_cast<double>(frames) / state.iterations();
    state.counters["realTimeFactor"] = static_cast<double>(frames) / 60.0 / seconds;
    state.counters["won"] = won;
    fs::remove_all(dir);
}
BENCHMARK(BM_AutoplayHost)->DenseRange(1, 10)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_AutoplayFight(benchmark::State& state) {
    auto dir = setUpGameForBench("autoplay-fight");
    eng::Director& director = eng::Director::getInstance();
    GameCtrl* ctrl = GameCtrl::getInstance();
    long frames = 0, pilotAllocations = 0;
    RunningFrameAllocations counted;
    double seconds = 0.0, pilotSeconds = 0.0;
    int won = 0;
    // Every run of every stage starts from the record of the first set-up (the record is read
    // once per process, and the runs before would leave their prizes in it).
    static const PK_BLOB fresh = *pkBlob;
    for (auto _ : state) {
        *pkBlob = fresh;
        BASE::seedRandom(1);  // the same gifts and shots every time
        host::Autoplay autoplay;
        auto press = [&](eng::KeyCode key) {
            director.getEventDispatcher().dispatchKeyPressed(key);
            director.getEventDispatcher().dispatchKeyReleased(key);
        };
        const auto start = std::chrono::steady_clock::now();
        director.runWithScene(ctrl->createFightScene(static_cast<unsigned>(state.range(0))));
        for (long f = 0; f < 60 * 600 && !autoplay.finished(); ++f, ++frames) {
            const bool running = isRunningFrame();
            const long before = heapAllocations();
            const auto pilotStart = std::chrono::steady_clock::now();
            autoplay.beforeFrame(press, [](eng::KeyCode) {});
            pilotSeconds +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - pilotStart)
                    .count();
            if (running) pilotAllocations += heapAllocations() - before;
            counted.step(false);
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        won = ctrl->getPauseMode() == PAUSE_WIN;
        director.reset();
    }
    state.counters["framesPerStage"] = static_cast<double>(frames) / state.iterations();
    state.counters["realTimeFactor"] = static_cast<double>(frames) / 60.0 / seconds;
    state.counters["won"] = won;
    state.counters["allocationsPerFrame"] = counted.perFrame();
    state.counters["pilotShare"] = pilotSeconds / seconds;
    state.counters["pilotAllocationsPerFrame"] =
        counted.frames ? static_cast<double>(pilotAllocations) / counted.frames : 0.0;
    eng::Audio::setInstance(nullptr);
    fs::remove_all(dir);
}
BENCHMARK(BM_AutoplayFight)->DenseRange(1, 10)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
