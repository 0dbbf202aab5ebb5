/*
 * Registers with the shared armature manager each set whose export file it does not report as
 * loaded, skipping the rest.
 */
#include "play/FightAssets.h"

#include "anim/ArmatureDataManager.h"

namespace FightAssets {

void ensureLoaded(std::span<const ArmatureFiles> sets) {
    auto& arms = eng::ArmatureDataManager::getInstance();
    for (const ArmatureFiles& f : sets)
        if (!arms.isArmatureFileInfoLoaded(f.exportJson))
            arms.addArmatureFileInfo(f.png, f.plist, f.exportJson);
}

}  // namespace FightAssets
