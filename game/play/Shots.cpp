// Shots kept for reuse: the monsters', the bosses' and the hero's shots are made while the run
// is set up, each with its flight, and a shot that is done is parked off the layer for the next
// one of its kind, so firing during a run allocates nothing. More are made only when more fly
// at once than ever before in the run.
#include <algorithm>

#include "actions/Actions.h"
#include "anim/Armature.h"
#include "config/GameCfg.h"
#include "play/GameLayer.h"

namespace {

// Enough for what flies at once in the shipped stages: a screen holds a few shooting monsters,
// a boss keeps two or three shots in the air, the hero's ranged shots cross the screen fast.
constexpr size_t kPreparedMonsterShots = 6;
constexpr size_t kPreparedBossShots = 4;
constexpr size_t kPreparedRangedShots = 4;

// Monster and boss shots fly left at kShotSpeed; the hero's shots right, the skill shot
// 1600 at 600 a second, the ranged ones a screen at 1200 a second.
constexpr float kSkillReach = 1600.f, kSkillPace = 600.f, kRangedPace = 1200.f;

}  // namespace

GameLayer::SHOT_KIND GameLayer::shotKindOfLook(uint16_t look) {
    return look == kBoss1ShotLook ? SHOT_BOSS1 : look == kBoss2ShotLook ? SHOT_BOSS2 : SHOT_MONSTER;
}

void GameLayer::prepareShots() {
    auto prepare = [this](SHOT_KIND kind, const char* name, size_t count) {
        for (size_t i = 0; i < count; ++i) takeShot(kind, name);
        for (ShotSlot& slot : shots[kind]) slot.flying = false;
    };
    prepare(SHOT_MONSTER, "monster-01", kPreparedMonsterShots);
    prepare(SHOT_SKILL, kHeroShotArmature, 1);
    const uint16_t boss = stageBossLook();
    if (boss == kBoss1Look) prepare(SHOT_BOSS1, "TEXIAO", kPreparedBossShots);
    if (boss == kBoss2Look) prepare(SHOT_BOSS2, "TXflashball", kPreparedBossShots);
    if (boss != 0) prepare(SHOT_RANGED, kHeroShotArmature, kPreparedRangedShots);
    roleShots.reserve(kPreparedRangedShots);
}

GameLayer::ShotSlot& GameLayer::takeShot(SHOT_KIND kind, const std::string& name) {
    std::vector<ShotSlot>& shelf = shots[kind];
    for (ShotSlot& slot : shelf)
        if (!slot.flying && slot.arm->getName() == name) {
            slot.flying = true;
            return slot;
        }
    ShotSlot& slot = shelf.emplace_back();
    slot.arm = eng::Armature::create(name);
    slot.arm->reserveActions(1);
    slot.flying = true;
    eng::Armature* shot = slot.arm.get();
    if (kind == SHOT_SKILL || kind == SHOT_RANGED) {
        const float distance = kind == SHOT_SKILL ? kSkillReach : cfg->win_size.width;
        const float pace = kind == SHOT_SKILL ? kSkillPace : kRangedPace;
        slot.flight = eng::Sequence::create(
            {eng::MoveBy::create(distance / pace, {distance, 0.f}),
             eng::CallFunc::create([this, shot] { roleBulletOutofsign(shot); })});
    } else {
        const float distance = 1.5f * cfg->win_size.width;
        slot.flight = eng::MoveBy::create(distance / kShotSpeed, {-distance, 0.f});
        // Its record in `enemies`, made blank now and filled at each firing.
        EnemyMap blank;
        slot.entry = blank.extract(blank.emplace(shot, ARM_INFO()).first);
    }
    return slot;
}

bool GameLayer::parkShot(eng::Armature* shot, EnemyMap::node_type entry) {
    for (std::vector<ShotSlot>& shelf : shots)
        for (ShotSlot& slot : shelf) {
            if (slot.arm.get() != shot || !slot.flying) continue;
            shot->stopAllActions();
            shot->removeFromParent();
            shot->resetToSetupPose();
            slot.entry = std::move(entry);
            slot.flying = false;
            return true;
        }
    return false;
}

size_t GameLayer::getShotsMade() const {
    size_t made = 0;
    for (const std::vector<ShotSlot>& shelf : shots) made += shelf.size();
    return made;
}
