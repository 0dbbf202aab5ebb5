// The hero's attack requests and swings, the projectiles, and the skill with its cut-in.
#include "play/GameLayer.h"

#include <cfloat>

#include "actions/Actions.h"
#include "anim/Armature.h"
#include "config/GameCfg.h"
#include "config/PkBlob.h"
#include "config/Sound.h"
#include "fight/GameCtrl.h"
#include "fight/PkStatusLayer.h"
#include "nodes/ProgressTimer.h"
#include "nodes/Sprite.h"

namespace {
constexpr int kSkillShot = 100;
}  // namespace

void GameLayer::setAttacking(bool on) {
    attackRequest1 = attackRequest2 = on;
}

void GameLayer::playAttack(const char* movement) {
    bool attack = false;
    if (attackTimer == 0.f && attackRequest1) {
        attackRequest1 = false;
        attackTimer = FLT_EPSILON;
        attack = true;
    }
    if (attack2Timer == 0.f && attackRequest2) {
        attackRequest2 = false;
        attack2Timer = FLT_EPSILON;
        attack = true;
    }
    if (!attack || isPlaying(movement)) return;
    if (!isPlaying("ACT-03") && !isPlaying("ACT-04"))
        resumeMovement = roleArm->getAnimation()->getCurrentMovementID();
    CONFIG::playEffect("music/Attack.ogg");
    STOP_ALL_ACTIONS(roleArm);
    roleArm->getAnimation()->setMovementEventCallFunc(
        [this](eng::Armature* arm, eng::MovementEventType type, const std::string& id) {
            lufyAttackEnd(arm, type, id);
        });
    roleArm->getAnimation()->play(movement, -1, 0);
    attackEndPending = true;
}

void GameLayer::lufyAttackEnd(eng::Armature* arm, eng::MovementEventType type,
                              const std::string& /*id*/) {
    if (type != eng::COMPLETE || !attackEndPending) return;
    if (!resumeMovement.empty()) {
        arm->stopAllActions();
        arm->getAnimation()->play(resumeMovement, -1, 1);
        arm->getAnimation()->setMovementEventCallFunc(nullptr);
    }
    attackEndPending = false;
}

void GameLayer::checkRoleBullet() {
    // Ranged shots fly only at a boss, and bosses come with the enemies (see Bosses.cpp).
}

void GameLayer::roleFireBullet(int kind) {
    auto shot = eng::Armature::create("TX-lufyact");
    shot->setAnchorPoint({0.5f, 1.f});
    shot->setScale(cfg->scale);
    shot->setPosition(roleArm->getPosition() +
                      eng::Vec2(3.f * roleWidth, -0.1f * roleScale * roleHeight));
    shot->getAnimation()->play(pkBlob->curRole == 0 ? "TX-lufyactyuan" : "TX-zoroactyuan", -1, 1);
    float distance = kind == kSkillShot ? 1600.f : cfg->win_size.width;
    float pace = kind == kSkillShot ? 600.f : 1200.f;  // points per second
    eng::Armature* raw = shot.get();
    shot->runAction(
        eng::Sequence::create({eng::MoveBy::create(distance / pace, {distance, 0.f}),
                               eng::CallFunc::create([this, raw] { roleBulletOutofsign(raw); })}));
    if (kind == kSkillShot)
        skillShot = raw;
    else
        roleShots.insert(raw);
    addChild(shot, 2);
}

void GameLayer::roleBulletOutofsign(eng::Node* node) {
    auto* shot = static_cast<eng::Armature*>(node);
    roleShots.erase(shot);
    if (skillShot == shot) skillShot = nullptr;
    removeChild(node);
}

void GameLayer::fireSkill() {
    skillPending = true;
    // In the air or in a swing the skill waits for the next landing.
    if (!isPlaying("RUN")) return;
    GameCtrl* ctrl = GameCtrl::getInstance();
    if (ctrl->hud) ctrl->hud->updateSkillTimer(100);
    for (eng::Node* n : std::initializer_list<eng::Node*>{
             roleArm, shadowSprite, bloodBar, bloodBg, attackAreaSprite, attackEffectArm,
             perfectEffectArm, speedLineArm, roleSmokeArm})
        n->setVisible(false);
    ctrl->pause(PAUSE_SKILL);
    skillPending = false;
}

void GameLayer::fireSkillEnd() {
    for (eng::Node* n : std::initializer_list<eng::Node*>{
             roleArm, shadowSprite, bloodBar, bloodBg, attackAreaSprite, attackEffectArm,
             perfectEffectArm, speedLineArm, roleSmokeArm})
        n->setVisible(true);
    roleFireBullet(kSkillShot);
}

void GameLayer::fireSkillEndClearMonster() {
    fireSkillEnd();
}
