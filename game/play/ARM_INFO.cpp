/*
 * Builds an enemy's record from its table row, attaches its nodes to the parent, and orders
 * armatures for the enemy map. The row's look decides the extras: a blood bar and shadow below
 * 9001, a wider bar and a running start for the two bosses.
 */
#include "play/ARM_INFO.h"

#include "anim/Armature.h"
#include "base/CocoUtilScreen.h"
#include "config/ContentTables.h"
#include "nodes/ProgressTimer.h"
#include "nodes/Sprite.h"

ARM_INFO::ARM_INFO(uint16_t monsterId, eng::Node* parent, const std::shared_ptr<eng::Armature>& arm,
                   ARM_STATE initialState)
    : state(initialState), monsterCfg(CONFIG::getMonsterCfg(monsterId)) {
    static uint32_t lastSerial = 0;
    // Numbers start at 1, so 0 is left to blank records.
    serial = ++lastSerial;
    if (monsterCfg) hp = static_cast<int>(monsterCfg->hp);
    uint16_t kind = look();
    // Without a row the look is 0, which would pass the range test, so the row is checked too.
    if (monsterCfg && kind < 9001) {
        bloodBar = CocoUtil::createProgressTimer(parent, 2, "blood_bg.png", "blood_fg.png",
                                                 arm->getPosition(), {0.f, 0.f});
        if (isBossLook(kind)) {
            // A monster's bar over a boss many times its size reads as a speck: the boss's
            // spans most of its body, so its life left shows at a glance.
            constexpr float kBossBarScale = 3.f;
            bloodBar->setScaleX(kBossBarScale);
            // The bar's user data holds a second node, widened by the same factor to keep matching
            // it.
            static_cast<eng::Node*>(bloodBar->getUserData())->setScaleX(kBossBarScale);
        }
        auto s = eng::Sprite::createWithSpriteFrameName("shadow.png");
        s->setAnchorPoint({0.5f, 1.f});
        s->setPosition(arm->getPosition() + CONFIG::getShadowOffset(kind));
        shadow = s.get();
        parent->addChild(s, 2);
    }
    if (kind == kBoss1Look) {
        arm->setScale(1.f);
        arm->getAnimation()->play("act02", -1, 1);
        arm->getAnimation()->play("run", -1, 1);
    } else if (kind == kBoss2Look) {
        arm->setScale(1.f);
        arm->getAnimation()->play("run", -1, 1);
    }
    parent->addChild(arm, 2);
}

uint16_t ARM_INFO::look() const {
    return monsterCfg ? monsterCfg->look : 0;
}

// Null counts as 0. The map takes equal numbers for the same key.
bool MadeEarlier::operator()(const eng::Armature* a, const eng::Armature* b) const {
    return (a ? a->getCreationNumber() : 0) < (b ? b->getCreationNumber() : 0);
}
