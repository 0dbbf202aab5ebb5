// Advancing 100 armatures of 10 bones by one frame: every bone keyed, a frame event per lap.
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "anim/Armature.h"
#include "anim/ArmatureData.h"
#include "anim/ArmatureDataManager.h"
#include "anim/ArmatureDataParser.h"

namespace {

// Builds the JSON of a chain of bones: b0 has no parent, and b1 to b9 each name the bone before.
// All ten tracks have keys at frames 0, 10, 20, 30 and 40, while the "step" event belongs to the
// movement and so appears once.
std::string tenBoneArmature() {
    std::string bones, tracks;
    for (int i = 0; i < 10; ++i) {
        std::string name = std::string("b") + std::to_string(i);
        std::string parent = i ? "\"parent\": \"b" + std::to_string(i - 1) + "\", " : "";
        bones += (i ? ", " : "") + std::string("{\"name\": \"") + name + "\", " + parent +
                 "\"x\": 12, \"displays\": [{\"frame\": \"bench/part.png\", \"size\": [24, 24]}]}";
        tracks +=
            (i ? ", " : "") + std::string("\"") + name +
            "\": [{\"frame\": 0}, {\"frame\": 10, \"rotation\": 30, \"tween\": \"easeInOut\"},"
            " {\"frame\": 20, \"y\": 8, \"scaleX\": 1.2}, {\"frame\": 30, \"opacity\": 200},"
            " {\"frame\": 40}]";
    }
    return "{\"name\": \"bench\", \"bones\": [" + bones +
           "], \"movements\": [{\"name\": \"RUN\", " +
           "\"duration\": 40, \"loop\": true, \"bones\": {" + tracks +
           "}, \"events\": [{\"frame\": 20, \"name\": \"step\"}]}]}";
}

// Parsing and creating the armatures stay outside the timed loop, so one iteration is 100 updates.
// The data is registered first because create() is given only its name, which must match the one
// in the JSON.
void BM_AdvanceHundredArmatures(benchmark::State& state) {
    std::string error;
    auto data = eng::ArmatureDataParser::parse(tenBoneArmature(), &error);
    if (!data) {
        state.SkipWithError(error.c_str());
        return;
    }
    eng::ArmatureDataManager::getInstance().addArmatureData(data);
    std::vector<std::shared_ptr<eng::Armature>> armatures;
    int events = 0;
    for (int i = 0; i < 100; ++i) {
        auto a = eng::Armature::create("bench");
        a->getAnimation()->setFrameEventCallFunc(
            [&events](eng::Bone*, const std::string&, int, int) { ++events; });
        a->getAnimation()->play("RUN");
        // With 100 armatures over 40 frames, starts 0 to 19 are used three times and 20 to 39
        // twice, so the events do not all fall in the same iteration.
        a->getAnimation()->gotoAndPlay(i % 40);  // spread over the lap
        armatures.push_back(a);
    }
    for (auto _ : state) {
        for (auto& a : armatures) a->update(1.f / 60.f);
        // Makes the compiler treat memory as read here, so it cannot drop the updates' writes.
        benchmark::ClobberMemory();
    }
    // Keeps the count used, since nothing else reads it.
    benchmark::DoNotOptimize(events);
}
BENCHMARK(BM_AdvanceHundredArmatures)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
