// One run frame on a fragment with 100,000 objects in its "block" group against the same
// frame on a fragment with the shipped count: the hero's terrain tests look only at the
// objects near it, so the two should cost about the same.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "BenchGameEnv.h"
#include "config/GameCfg.h"
#include "fight/GameCtrl.h"
#include "play/GameLayer.h"

namespace {

constexpr float kDt = 1.f / 60.f;
constexpr int kTiles = 2000;  // 64,000 px wide

// A flat fragment: ground along the whole width at the bottom and `objects` small blocks
// buried under it (solid, never met by a running hero, but tested every frame).
std::string writeFragment(const std::filesystem::path& dir, int objects) {
    const std::string name = "bench_" + std::to_string(objects) + ".tmx";
    std::ofstream f(dir / name);
    f << "<?xml version=\"1.0\"?>\n<map version=\"1.8\" orientation=\"orthogonal\" width=\""
      << kTiles << "\" height=\"15\" tilewidth=\"32\" tileheight=\"32\">\n"
      << "<objectgroup id=\"1\" name=\"block\">\n"
      << "<object id=\"1\" x=\"0\" y=\"384\" width=\"" << kTiles * 32 << "\" height=\"64\"/>\n";
    for (int i = 1; i < objects; ++i)
        f << "<object id=\"" << i + 1 << "\" x=\"" << (i * 7919) % (kTiles * 32)
          << "\" y=\"448\" width=\"16\" height=\"16\"/>\n";
    f << "</objectgroup>\n</map>\n";
    return name;
}

void BM_RunFrameOnFragment(benchmark::State& state) {
    auto dir = setUpGameForBench("terrain");
    eng::FileUtils::getInstance().addSearchPath(dir.string());
    const std::string name = writeFragment(dir, static_cast<int>(state.range(0)));
    GameCtrl::getInstance()->stageLength = 0.f;
    auto layer = GameLayer::create(1, {name}, *GameCtrl::getInstance());
    layer->reset();
    layer->setRolePos({100.f, 64.f + 32.f + cfg->role_height});
    float cameraX = 0.f;
    for (auto _ : state) {
        float dx = layer->updateRole(kDt);
        cameraX += dx;
        layer->updateTmx(cameraX);
        if (layer->getRoleX() > kTiles * 32 - 1000) layer->setRolePos({100.f, layer->getRoleY()});
        benchmark::DoNotOptimize(dx);
    }
    state.counters["heroY"] = layer->getRoleY();
    layer.reset();
    eng::Audio::setInstance(nullptr);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RunFrameOnFragment)->Arg(13)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
