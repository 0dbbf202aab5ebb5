// One frame of a running fight through the director, headless and undrawn: the controller's
// loop (hero step, terrain test, fragment streaming, camera, HUD, backdrop schedules). Stage 5
// ends in its looping transition fragment, so the run lasts as long as the benchmark asks; the
// hero jumps whenever it lands, and every revival screen is tapped away at once.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "BenchGameEnv.h"
#include "audio/Audio.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "fight/GameCtrl.h"
#include "fight/PauseUI.h"
#include "play/GameLayer.h"

namespace {

void BM_FightFrame(benchmark::State& state) {
    auto dir = setUpGameForBench("fight-frame");

    eng::Director& director = eng::Director::getInstance();
    GameCtrl* ctrl = GameCtrl::getInstance();
    director.runWithScene(ctrl->createFightScene(5));
    while (!ctrl->running) director.mainLoop(false);
    ctrl->giftOneThirdShown = ctrl->giftTwoThirdsShown = 1;
    for (auto _ : state) {
        director.mainLoop(false);
        if (auto* ui = director.getRunningScene()->getChildByTag<PauseUI>(GameCtrl::TAG_PAUSE_UI))
            keepPlaying(*ui);
        else if (ctrl->gameLayer->getRoleState() & ROLE_GROUNDED)
            ctrl->onCmd(CMD_JUMP);
    }
    state.counters["heroX"] = ctrl->gameLayer->getRoleX();
    state.counters["revivals"] = ctrl->reviveCount;
    director.reset();
    eng::Audio::setInstance(nullptr);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FightFrame)->Unit(benchmark::kMicrosecond)->Iterations(20000);

}  // namespace

BENCHMARK_MAIN();
