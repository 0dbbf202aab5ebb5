// A whole won stage played headless as tests and replays play one: `brindleway --headless
// --stage 1 --input RUN --frames N`, through the desktop host (start-up, the run, the report,
// shut-down), where RUN is the recording of the autoplay pilot winning the stage and N the
// frames it took, made once before the timing (so the input wins whatever the stage's
// content). Drawn only where someone looks (the last frame) or, with draw_every, every frame.
// framesPerRun is N; realTimeFactor is the game time played over the time it took (at least
// 300 is the target); won is 1 when the replay ended on the win screen.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "HeadlessHostRun.h"
#include "config/PkBlob.h"
#include "fight/PauseMode.h"

namespace {

namespace fs = std::filesystem;

void BM_HeadlessStageRun(benchmark::State& state) {
    const fs::path dir =
        fs::temp_directory_path() / ("brindleway-bench-headless-run-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);

    // The record is read once per process: each run starts from the same one, or the gifts
    // and prizes of the runs before would change the run the recording was made in.
    desktop::Options warmUp = headlessStage(dir, 1);
    warmUp.frames = 1;
    desktop::DesktopHost(warmUp).run();
    const PK_BLOB fresh = *pkBlob;

    desktop::Options pilot = headlessStage(dir, 1);
    pilot.autoplay = true;
    pilot.frames = 60 * 600;
    pilot.record = (dir / "run.txt").string();
    desktop::DesktopHost(pilot).run();
    const nlohmann::json recorded = readReport(pilot);
    if (recorded.value("pauseMode", 0) != PAUSE_WIN) {
        state.SkipWithError("the pilot did not win the stage to record");
        return;
    }
    const long frames = recorded.value("frames", 0L);

    double seconds = 0.0;
    bool won = true;
    for (auto _ : state) {
        *pkBlob = fresh;
        desktop::Options o = headlessStage(dir, 1);
        o.frames = frames;
        o.drawEvery = state.range(0) != 0;
        o.input = pilot.record;
        const TimedRun run = timedRun(o);
        if (run.status != 0) state.SkipWithError("the run failed");
        seconds += run.seconds;
        won = won && readReport(o).value("pauseMode", 0) == PAUSE_WIN;
    }
    state.counters["framesPerRun"] = static_cast<double>(frames);
    state.counters["realTimeFactor"] =
        static_cast<double>(frames) / 60.0 * static_cast<double>(state.iterations()) / seconds;
    state.counters["won"] = won;
    fs::remove_all(dir);
}
BENCHMARK(BM_HeadlessStageRun)
    ->ArgName("draw_every")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
