// Enemies, traps and shots of the "enemy" groups: placement and the enemy pass of each hero step.
// For now monsters and traps stand where the map puts them, on the nearest block, and are
// cleared once left behind; they neither wake up, hurt the hero nor take hits yet, and bosses
// are not created.
#include "play/GameLayer.h"

#include <string>

#include "anim/Armature.h"
#include "config/ContentTables.h"
#include "config/GameCfg.h"
#include "tmx/TMXObjectGroup.h"
#include "tmx/TMXTiledMap.h"

namespace {

constexpr uint16_t kSpikeTrap = 10002;
constexpr uint16_t kIronBall = 10001;

// Armature of a look, its first movement, and how high its position stands above the block.
struct EnemyLook {
    const char* armature = nullptr;
    const char* movement = nullptr;
    int loop = 0;  // the movement loops (monsters) or plays once (traps)
    float standOffset = 0.f;
};

EnemyLook lookOf(uint16_t look) {
    switch (look) {
        case 1:
            return {"monster-01", "Standby", 1, 80.f};
        case 2:
            return {"monster-02", "Standby", 1, 95.f};
        case 3:
            return {"monster-03", "Standby", 1, 120.f};
        case 4:
            return {"monster-04", "Standby", 1, 105.f};
        case kIronBall:
            return {"XIANJIN", "TIEQIU", 0, 55.f};
        case kSpikeTrap:
            return {"XIANJIN", "DICI", 0, 55.f};
        default:
            return {};
    }
}

}  // namespace

void GameLayer::createEnemy(eng::TMXTiledMap* map) {
    eng::TMXObjectGroup* group = map->getObjectGroup("enemy");
    if (!group) return;
    for (const eng::ValueMap& o : group->getObjects()) {
        auto id = static_cast<uint16_t>(eng::valueAt(o, "name").asInt());
        const MONSTER_CFG* row = CONFIG::getMonsterCfg(id);
        if (!row) continue;
        EnemyLook look = lookOf(row->look);
        if (!look.armature) continue;  // bosses and figures come with their own fights
        auto arm = eng::Armature::create(look.armature);
        arm->setScale(cfg->scale);
        arm->setAnchorPoint({0.5f, 1.f});
        float x = map->getPositionX() + eng::valueAt(o, "x").asFloat();
        float y = eng::valueAt(o, "y").asFloat();
        float top = getBlockTopNearest(map, x - 10.f, x + 10.f, y);
        arm->setPosition(x, top + look.standOffset);
        arm->getAnimation()->play(look.movement, -1, look.loop);
        ARM_INFO info;
        info.monsterId = id;
        info.look = row->look;
        info.row = row;
        info.hp = row->hp;
        enemies.emplace(arm.get(), info);
        addChild(arm, 2);
    }
}

void GameLayer::checkEnemy(const eng::Rect& /*rect*/, float /*dt*/) {
    float hx = getRoleX();
    for (auto it = enemies.begin(); it != enemies.end();) {
        eng::Armature* arm = it->first;
        if (hx - arm->getPositionX() > cfg->win_size.width) {  // left behind
            removeChild(arm);
            it = enemies.erase(it);
        } else {
            ++it;
        }
    }
}
