// Start-up to the first drawn frame: the application's launch (search paths, tuning, tables,
// saved record, audio preload, the first fight scene with its HUD) and one frame drawn on the
// offscreen SDL renderer. Every cache is emptied before each launch, so each iteration reads
// and decodes what a fresh process would.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "anim/ArmatureDataManager.h"
#include "app/GameApplication.h"
#include "audio/Audio.h"
#include "audio/SilentAudio.h"
#include "core/Director.h"
#include "platform/FileUtils.h"
#include "render/SdlRenderer.h"
#include "render/SpriteFrameCache.h"
#include "render/TextureCache.h"

namespace {

void BM_FightStartup(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    auto renderer = eng::SdlRenderer::createOffscreen(854, 480);
    auto dir = std::filesystem::temp_directory_path() / "brindleway-bench-fight-startup";
    std::filesystem::create_directories(dir);
    eng::Audio::setInstance(std::make_unique<eng::SilentAudio>());
    eng::Director& director = eng::Director::getInstance();
    director.setRenderer(renderer.get());
    for (auto _ : state) {
        state.PauseTiming();
        director.reset();
        eng::ArmatureDataManager::getInstance().removeAll();
        eng::SpriteFrameCache::getInstance().removeAllSpriteFrames();
        eng::TextureCache::getInstance().removeAllTextures();
        auto& files = eng::FileUtils::getInstance();
        files.setAssetRoot(BRINDLEWAY_ASSETS_DIR);
        files.setSearchPaths({});
        files.setWritablePath(dir.string());
        state.ResumeTiming();

        GameApplication app;
        app.setStartStage(1);
        app.applicationDidFinishLaunching();
        director.mainLoop(true);
    }
    director.reset();
    director.setRenderer(nullptr);
    renderer.reset();
    eng::Audio::setInstance(nullptr);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FightStartup)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
