// A whole headless run as tests, replays and soak runs make it: `brindleway --headless
// --stage 1 --frames 5500` with a script that jumps every 25 frames, through the desktop host
// (start-up, the run, the report, shut-down). Drawn only where someone looks (the last frame)
// or, with draw_every, every frame as before. The counter realTimeFactor is the game time
// played over the time it took; the target is at least 300.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "desktop/DesktopHost.h"

namespace {

constexpr long kFrames = 5500;

void BM_HeadlessStageRun(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto dir = std::filesystem::temp_directory_path() / "brindleway-bench-headless-run";
    std::filesystem::create_directories(dir);
    {
        std::ofstream script(dir / "jumps.txt");
        script << "seed 42\ntime 1766476800\n";
        for (long f = 300; f < kFrames; f += 25) script << f << " key space\n";
    }
    double seconds = 0.0;
    for (auto _ : state) {
        desktop::Options o;
        o.headless = true;
        o.stage = 1;
        o.frames = kFrames;
        o.drawEvery = state.range(0) != 0;
        o.assets = BRINDLEWAY_ASSETS_DIR;
        o.dataDir = (dir / "data").string();
        o.input = (dir / "jumps.txt").string();
        o.report = (dir / "report.json").string();
        const auto start = std::chrono::steady_clock::now();
        if (desktop::DesktopHost(o).run() != 0) state.SkipWithError("the run failed");
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["realTimeFactor"] =
        double(kFrames) / 60.0 * double(state.iterations()) / seconds;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_HeadlessStageRun)
    ->ArgName("draw_every")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
