#pragma once

// The sprite sheet and armature files the fight shows before its game layer exists (the
// loading cover's hero, the ready-go, the HUD). The loading scene will preload them; until
// then the fight loads what is missing itself.
namespace FightAssets {

// Loads whatever of them is not loaded yet; cheap when everything is.
void ensureLoaded();

}  // namespace FightAssets
