// The two bosses of the boss stages: their armatures, the smoke they raise while they keep pace
// with the hero, and their fights.
#include "play/GameLayer.h"

#include "anim/Armature.h"

void GameLayer::createBossArm() {
    // Bosses stand in the "enemy" group of a boss stage's last fragment and come with the
    // enemies; without them boss1Arm and boss2Arm stay null and no boss step runs.
}

void GameLayer::handleBossSmoke(eng::Armature* /*boss*/, float /*xSpeed*/, float /*dx*/,
                                float /*dy*/, float /*dt*/) {}
