/*
 * Loads the fight's sprite sheet and its armature sets on demand. The overload without arguments
 * hands the built-in table to the one taking a span, which asks the engine's caches before adding,
 * so a repeated call adds nothing twice.
 */
#include "fight/FightAssets.h"

#include "anim/ArmatureDataManager.h"
#include "render/SpriteFrameCache.h"

namespace FightAssets {

namespace {

constexpr ArmatureFiles kCoverArmatures[] = {
    {"lufy00.png", "lufy00.plist", "lufy0.ExportJson"},
    {"Zoro000.png", "Zoro000.plist", "Zoro00.ExportJson"},
    {"ScreenTX0.png", "ScreenTX0.plist", "ScreenTX.ExportJson"},
    {"TX-readygo0.png", "TX-readygo0.plist", "TX-readygo.ExportJson"},
    {"TX-lufyact0.png", "TX-lufyact0.plist", "TX-lufyact.ExportJson"},
};

}  // namespace

void ensureLoaded() {
    ensureLoaded(kCoverArmatures);
}

void ensureLoaded(std::span<const ArmatureFiles> sets) {
    auto& frames = eng::SpriteFrameCache::getInstance();
    if (!frames.isSpriteFramesWithFileLoaded("fight.plist"))
        frames.addSpriteFramesWithFile("fight.plist");
    auto& arms = eng::ArmatureDataManager::getInstance();
    // The export file's name alone decides whether a set counts as loaded; its picture and sheet
    // are not checked separately.
    for (const ArmatureFiles& f : sets)
        if (!arms.isArmatureFileInfoLoaded(f.exportJson))
            arms.addArmatureFileInfo(f.png, f.plist, f.exportJson);
}

}  // namespace FightAssets
