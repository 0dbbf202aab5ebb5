// One busy frame of a run, headless and without drawing: the hero step with 30 live monsters
// in its pass, 20 coins flying to the hero and all four fruit effects running, then the frame
// of the scene's actions and animations. The hero is held in place (and the coins set back)
// each frame so the crowd stays the same size. Also counts heap allocations per steady frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "BenchGameEnv.h"
#include "HeapCounter.h"
#include "anim/Armature.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "fight/GameCtrl.h"
#include "nodes/Sprite.h"
#include "play/GameLayer.h"

namespace {

constexpr float kDt = 1.f / 60.f;
constexpr float kHeroX = 2000.f;

void BM_PlayCrowdFrame(benchmark::State& state) {
    auto dir = setUpGameForBench("play-crowd");
    GameCtrl::getInstance()->stageLength = 0.f;
    auto layer = GameLayer::create(5, CONFIG::getDungeonTmx(5).tmx, *GameCtrl::getInstance());
    auto scene = eng::Scene::create();
    scene->addChild(layer);
    auto& director = eng::Director::getInstance();
    director.runWithScene(scene);
    layer->reset();
    layer->setRolePos({kHeroX, 300.f});

    // Thirty monsters that do not shoot (looks 2 and 4), awake just behind the hero, out of
    // reach of its body and of the rush.
    for (int i = 0; i < 30; ++i) {
        auto arm = eng::Armature::create(i % 2 ? "monster-02" : "monster-04");
        arm->setScale(cfg->scale);
        arm->setAnchorPoint({0.5f, 1.f});
        arm->setPosition(kHeroX - 150.f - 15.f * float(i), 200.f);
        layer->enemies.emplace(arm.get(), ARM_INFO(i % 2 ? 2 : 4, layer.get(), arm, ARM_WAITING));
    }
    // Twenty coins flying in from ahead.
    std::vector<std::pair<eng::Sprite*, eng::Vec2>> coins;
    for (int i = 0; i < 20; ++i) {
        auto coin = eng::Sprite::createWithSpriteFrameName("shadow.png");
        eng::Vec2 from{kHeroX + 300.f + 20.f * float(i), 100.f + 10.f * float(i)};
        coin->setPosition(from);
        layer->freeCoins.push_back({coin.get(), 1});
        coins.emplace_back(coin.get(), from);
        layer->addChild(coin, 2);
    }
    for (FRUIT_EFFECT k : {FRUIT_COVER, FRUIT_GOLDEN, FRUIT_RUSH, FRUIT_MAGNET})
        layer->changeFruitStatus(k, FRUIT_ACTIVE);

    auto frame = [&] {
        layer->updateRole(kDt);
        layer->updateTmx(kHeroX - cfg->role_offset_x);
        director.mainLoop(false);
        layer->setRolePos({kHeroX, layer->getRoleY()});
        for (auto& [coin, from] : coins) coin->setPosition(from);
        layer->heroMotion.rushTimer = layer->magnetTimer =
            GameLayer::kTimerStart;  // the effects go on
        if (layer->getFruitStatus(FRUIT_GOLDEN) == FRUIT_IDLE)
            layer->changeFruitStatus(FRUIT_GOLDEN, FRUIT_ACTIVE);
    };
    for (int i = 0; i < 120; ++i) frame();  // reach the steady state

    long allocations = 0, frames = 0;
    for (auto _ : state) {
        long before = heapAllocations();
        frame();
        allocations += heapAllocations() - before;
        ++frames;
    }
    size_t awake = 0;
    for (auto& [arm, info] : layer->enemies) awake += info.state == 2;
    state.counters["allocs_per_frame"] = double(allocations) / double(frames);
    state.counters["enemies_awake"] = double(awake);
    state.counters["flying_coins"] = double(layer->freeCoins.size());
    director.reset();
    layer.reset();
    eng::Audio::setInstance(nullptr);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PlayCrowdFrame)->Unit(benchmark::kMicrosecond)->Iterations(5000);

}  // namespace

BENCHMARK_MAIN();
