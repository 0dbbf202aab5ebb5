// Whole stages drawn frame by frame: `brindleway --headless --autoplay --draw-every --stage N`
// through the desktop host (start-up, every frame of the pilot's run drawn on the software
// canvas, the report), from a fixed seed and start time. realTimeFactor is the stage's play time at
// 60 frames per second over the time it took: its ratio to real time (target: at least 50;
// BM_AutoplayHost in autoplay_stage.cpp gives the same runs undrawn).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

#include "HeadlessHostRun.h"

namespace {

namespace fs = std::filesystem;

void BM_DrawnStage(benchmark::State& state) {
    const fs::path dir =
        fs::temp_directory_path() / ("brindleway-bench-drawn-" + std::to_string(::getpid()));
    long frames = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        fs::remove_all(dir);
        desktop::Options o = headlessStage(dir, static_cast<int>(state.range(0)));
        o.autoplay = true;
        o.drawEvery = true;
        // The same run every time: with the clock's seed stage 10 took 3,900-5,200 frames.
        fixSeed(o, dir);
        o.frames = 60 * 600;
        seconds += timedRun(o).seconds;
        frames += readReport(o).value("frames", 0L);
    }
    state.counters["framesPerStage"] = static_cast<double>(frames) / state.iterations();
    state.counters["realTimeFactor"] = static_cast<double>(frames) / 60.0 / seconds;
    fs::remove_all(dir);
}
BENCHMARK(BM_DrawnStage)->Arg(1)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
