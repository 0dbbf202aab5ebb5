#pragma once

// The sprite sheet and armature files the fight shows before its game layer exists (the
// loading cover's hero, the ready-go, the HUD). The loading scene will preload them; until
// then the fight loads what is missing itself.
#include <span>

namespace FightAssets {

// One armature set: its sheet picture, the sheet and the export file.
struct ArmatureFiles {
    const char* png;
    const char* plist;
    const char* exportJson;
};

// Loads whatever of them is not loaded yet; cheap when everything is.
void ensureLoaded();
// Loads the sets not loaded yet, and the fight's sprite sheet if it is missing.
void ensureLoaded(std::span<const ArmatureFiles> sets);

}  // namespace FightAssets
