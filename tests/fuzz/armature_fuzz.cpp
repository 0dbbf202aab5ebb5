// libFuzzer entry for armature files (".ExportJson"): whatever the parser accepts must build an
// armature that plays every movement, advances and draws without faults.
#include <cstddef>
#include <cstdint>
#include <string>

#include "anim/Armature.h"
#include "anim/ArmatureAnimation.h"
#include "anim/ArmatureData.h"
#include "anim/ArmatureDataParser.h"
#include "platform/Log.h"
#include "render/NullRenderer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The static initialiser runs on the first input only and swaps in a sink that drops all log
    // lines for the rest of the process.
    static bool quiet = [] {
        eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
        return true;
    }();
    (void)quiet;
    std::string error;
    auto parsed = eng::ArmatureDataParser::parse(
        std::string(reinterpret_cast<const char*>(data), size), &error);
    // A refused input is a normal outcome; only accepted data goes on to be played.
    if (!parsed) return 0;
    auto armature = std::make_shared<eng::Armature>(parsed);
    eng::NullRenderer renderer;
    auto* animation = armature->getAnimation();
    int movements = animation->getMovementCount();
    // The range deliberately includes -1 and the count itself, one index beyond each end, and
    // stops after index 7 to bound the time per input.
    for (int i = -1; i <= movements && i < 8; ++i) {
        // The last argument varies with the index: -1 gives -2, 0 gives -1, 1 gives 0 and 2 gives
        // 1.
        animation->playWithIndex(i, -1, i % 3 - 1);
        for (float dt : {0.f, 1.f / 60, 0.5f, 7.f, -1.f}) armature->update(dt);
        armature->visit(renderer, eng::DrawState{});
        (void)armature->getBoundingBox();
    }
    for (const auto& m : parsed->movements) animation->play(m.name);
    armature->update(1.f / 60);
    return 0;
}
