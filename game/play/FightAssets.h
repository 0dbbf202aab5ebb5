#pragma once

// Registering the armature sets a run shows. The fight's sprite sheet and the armatures of its
// loading cover, ready-go and HUD are preloaded by the loading scene before any fight.
#include <span>

namespace FightAssets {

// One armature set: its sheet picture, the sheet and the export file.
struct ArmatureFiles {
    const char* png;
    const char* plist;
    const char* exportJson;
};

// Loads the sets not loaded yet; cheap when every one is.
void ensureLoaded(std::span<const ArmatureFiles> sets);

}  // namespace FightAssets
