// Start-up as a player meets it: the game binary executed with `--headless --stage 1 --frames 1`
// (a fresh process: dynamic linking, assets, tables, the first fight frame drawn, the report)
// on a profile made by a first run, timed from the exec to the exit. The reference is the same
// binary asked for its version, the cost of starting the process at all. msToFirstFightFrame is
// the best of the runs (the machine is shared; target: within 35), overReference its ratio to
// the bare start.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Milliseconds from the exec of the game with `args` to its exit.
double runGame(std::vector<std::string> args) {
    args.insert(args.begin(), BRINDLEWAY_GAME_BINARY);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    int status = -1;
    if (posix_spawn(&child, argv[0], &quiet, nullptr, argv.data(), environ) == 0)
        waitpid(child, &status, 0);
    const auto end = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&quiet);
    return std::chrono::duration<double, std::milli>(end - start).count();
}

void BM_ExecToFirstFightFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const fs::path dir =
        fs::temp_directory_path() / ("brindleway-bench-exec-" + std::to_string(::getpid()));
    const std::vector<std::string> fight = {"--headless",
                                            "--stage",
                                            "1",
                                            "--frames",
                                            "1",
                                            "--data-dir",
                                            (dir / "data").string(),
                                            "--assets",
                                            BRINDLEWAY_ASSETS_DIR};
    runGame(fight);  // the profile exists from here on, as on a player's machine
    double best = 1e9, bestReference = 1e9;
    for (auto _ : state) {
        best = std::min(best, runGame(fight));
        bestReference = std::min(bestReference, runGame({"--version"}));
    }
    state.counters["msToFirstFightFrame"] = best;
    state.counters["msBareStart"] = bestReference;
    state.counters["overReference"] = best / bestReference;
    fs::remove_all(dir);
}
BENCHMARK(BM_ExecToFirstFightFrame)->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace

BENCHMARK_MAIN();
