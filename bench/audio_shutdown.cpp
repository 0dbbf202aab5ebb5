// Closing the sound at exit on SDL's dummy driver, which headless runs and tests use: the time
// from dropping the audio backend to SDL being shut down. Opening is done outside the timing.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>

#include "audio/SdlAudio.h"

namespace {

void BM_AudioShutdownOnDummyDriver(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (auto _ : state) {
        SDL_Init(SDL_INIT_EVENTS);
        auto audio = eng::SdlAudio::open();
        if (!audio) {
            state.SkipWithError("no mixer on the dummy driver");
            break;
        }
        audio->playEffect("missing.ogg", false, 1.f, 0.f, 1.f);
        SDL_Delay(5);  // the mixer thread is running, as it is after a played stage
        const auto start = std::chrono::steady_clock::now();
        audio.reset();
        SDL_Quit();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_AudioShutdownOnDummyDriver)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
