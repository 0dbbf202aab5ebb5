// One frame of a run on a shipped stage, headless: the hero step (timers, motion, terrain test,
// coins) and the fragment streaming with the camera following. Stage 5 ends in its looping
// transition fragment, so the run goes on for as many frames as the benchmark asks; the hero
// jumps whenever it lands and is put back over the track when it falls into a gap.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>

#include "BenchGameEnv.h"
#include "audio/Audio.h"
#include "config/ContentTables.h"
#include "config/GameCfg.h"
#include "fight/GameCtrl.h"
#include "play/GameLayer.h"

namespace {

constexpr float kDt = 1.f / 60.f;

void BM_PlayFrame(benchmark::State& state) {
    auto dir = setUpGameForBench("play");
    GameCtrl::getInstance()->stageLength = 0.f;

    auto layer = GameLayer::create(5, CONFIG::getDungeonTmx(5).tmx, *GameCtrl::getInstance());
    layer->reset();
    float cameraX = 0.f;
    for (auto _ : state) {
        float dx = layer->updateRole(kDt);
        float x = layer->getRoleX();
        if (x >= cfg->role_offset_x) cameraX += dx;
        layer->updateTmx(cameraX);
        if (layer->getRoleState() & ROLE_GROUNDED) layer->keyUP();
        if (layer->getRoleY() < -cfg->role_dead_y || cameraX - x > cfg->role_dead_x)
            layer->setRolePos({cameraX + cfg->role_offset_x, 400.f});
        benchmark::DoNotOptimize(dx);
    }
    state.counters["heroX"] = layer->getRoleX();
    layer.reset();
    eng::Audio::setInstance(nullptr);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMicrosecond)->Iterations(20000);

}  // namespace

BENCHMARK_MAIN();
