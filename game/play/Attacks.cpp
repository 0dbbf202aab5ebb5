// The hero's attack requests and swings, the projectiles, and the skill with its cut-in.
#include "play/GameLayer.h"

#include <algorithm>
#include <cfloat>

#include "actions/Actions.h"
#include "anim/Armature.h"
#include "base/Random.h"
#include "config/ContentTables.h"
#include "config/GameCfg.h"
#include "config/PkBlob.h"
#include "config/Sound.h"
#include "config/Tasks.h"
#include "nodes/ProgressTimer.h"
#include "nodes/Sprite.h"
#include "tmx/TMXTiledMap.h"

namespace {
// Value of kind that makes roleFireBullet launch the skill shot; other values, such as the 101
// passed by checkEnemy, launch a ranged shot.
constexpr int kSkillShot = 100;
// Damage for mode 3. attackMonster subtracts it from hp and clamps at 0, so an hp of 500 ends at 0
// and the difference still fits an int.
constexpr int kInstantKill = 1000000000;
}  // namespace

float GameLayer::getAttackReach() const {
    return roleRow ? static_cast<float>(roleRow->reach1) : 0.f;
}

// One press arms two requests: the first is spent on a hit within reach, the second on a ranged
// shot at a boss. A dead hero arms neither, even when on is true.
void GameLayer::setAttacking(bool on) {
    attackRequest1 = attackRequest2 = on && !heroDead();
}

// Turns pending requests into a swing. A timer of exactly 0 means ready; FLT_EPSILON marks it as
// started while adding practically no time.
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
    // The requests are spent by now, so a press made while the same movement is still playing does
    // not start it over.
    if (!attack || isPlaying(movement)) return;
    // A swing is not remembered as the movement to return to. If ACT-04 cuts off ACT-03, the
    // movement saved before ACT-03 stays, and the hero does not fall back into a swing.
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

// Ends a swing once: attackEndPending drops completions that belong to no swing. onRoleHit3
// empties resumeMovement at the hero's death, so nothing here can put a running movement over the
// fall.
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

// Tests the ranged shots against the boss of the stage; ordinary monsters are not looked at here.
// The skill shot is kept apart in skillShot and handled by checkEnemy.
void GameLayer::checkRoleBullet() {
    eng::Armature* boss = boss1Arm ? boss1Arm : boss2Arm;
    if (roleShots.empty() || !boss) return;
    auto entry = enemies.find(boss);
    if (entry == enemies.end()) return;
    const eng::Rect target = getMonBodyRect(boss, entry->second.look());
    for (auto it = roleShots.begin(); it != roleShots.end();) {
        eng::Armature* shot = *it;
        if (boss->getPositionX() < shot->getPositionX()) {  // passed it: finishes its flight
            it = roleShots.erase(it);
            continue;
        }
        // Shots are anchored at the middle of their top edge, so the box reaches 30 to either side
        // and 60 down. A shot at (500, 400) covers x 470 to 530 and y 340 to 400.
        eng::Rect box{shot->getPositionX() - 30.f, shot->getPositionY() - 60.f, 60.f, 60.f};
        if (!box.intersectsRect(target)) {
            ++it;
            continue;
        }
        // Out of the list before the damage is dealt, so a shot counts once. A shot that parkShot
        // does not take back is removed from the layer instead.
        it = roleShots.erase(it);
        if (!parkShot(shot)) {
            shot->stopAllActions();
            removeChild(shot);
        }
        attackMonster(boss, entry->second, getRoleBodyRect(), target, 4);
        // bossHit clears the boss pointer when hp reaches 0. Going on would let the remaining
        // shots strike a boss that has already fallen and count the win again.
        if (!boss1Arm && !boss2Arm) return;  // the boss fell
    }
}

// Works out the damage of a hit, 0 meaning a miss. Mode 2 ignores distance and uses twice the
// attack; the other modes pick the percentage by reach and report through reachIndex which reach
// matched. In mode 2 or on a miss reachIndex keeps the caller's value.
int GameLayer::getRoleAttackMonsterHurt(const ARM_INFO& info, const eng::Rect& monster,
                                        int& reachIndex, int mode) const {
    if (!roleRow) return 0;
    unsigned base = 0;
    if (mode == 2) {
        base = roleRow->atk * 2u * roleRow->hurtPercent2 / 100u;
    } else {
        const unsigned reaches[3] = {roleRow->reach3, roleRow->reach2, roleRow->reach1};
        const unsigned percents[3] = {roleRow->hurtPercent3, roleRow->hurtPercent2,
                                      roleRow->hurtPercent1};
        // Tested in the order reach3, reach2, reach1, and the first rectangle touching the monster
        // wins: index 0 stands for reach3, index 2 for reach1.
        int found = -1;
        for (int i = 0; i < 3 && found < 0; ++i)
            if (getRoleAttRect(static_cast<float>(reaches[i])).intersectsRect(monster)) found = i;
        if (found < 0) return 0;
        base = percents[found] * roleRow->atk / 100u;
        reachIndex = found;
    }
    if (base == 0) return 0;
    // The fraction is cut off: a base of 105 gives 115, not 115.5.
    if (pkBlob->curRole == 1) base = static_cast<unsigned>(base * 1.1);
    // A configured attack replaces the computed one, bonus included. A base of 0 has returned
    // above, so the setting cannot turn a miss into a hit.
    unsigned atk = cfg->role_atk != 0 ? static_cast<unsigned>(cfg->role_atk) : base;
    unsigned def = info.monsterCfg ? info.monsterCfg->def : 0;
    // Defence can lower the damage to a twentieth of the attack at most. Attack 100 against
    // defence 40 gives 60, against defence 98 it gives 5 instead of 2. Comparing atk with def
    // first keeps the unsigned subtraction from wrapping.
    unsigned floor = atk / 20;
    return static_cast<int>(atk > def && atk - def > floor ? atk - def : floor);
}

// Applies one hit and its visible answer. Mode 0 is a requested hit, 1 a repeated hit during
// ACT-04, 2 the skill shot on a boss, 3 an instant kill and 4 a ranged shot with shotDamage. The
// starting index of 100 matches no reach, so modes 2 to 4 show the plain effect.
void GameLayer::attackMonster(eng::Armature* arm, ARM_INFO& info, const eng::Rect& /*heroRect*/,
                              const eng::Rect& monster, int mode) {
    int reachIndex = 100;
    int d = mode == 3   ? kInstantKill
            : mode == 4 ? static_cast<int>(shotDamage)
                        : getRoleAttackMonsterHurt(info, monster, reachIndex, mode);
    // A hit that lands uses up the ranged request too; otherwise the same press could also send a
    // shot at a boss.
    if (d != 0) attackRequest2 = false;
    // Starts the 0.2 second pause checkEnemy keeps between mode 1 hits, so an ACT-04 begun by this
    // hit does not strike the same enemy again in the next frame.
    if (mode == 0 || mode == 2) info.hitTimer = FLT_EPSILON;
    if (d == 0) return;
    info.hp = std::max(info.hp - d, 0);
    if (info.bloodBar && info.monsterCfg && info.monsterCfg->hp)
        info.bloodBar->setPercentage(float(info.hp) / float(info.monsterCfg->hp) * 100.f);
    const uint16_t look = info.look();
    if (isBossLook(look)) {
        skillShot = nullptr;  // the skill shot flies on, spent
        PLAY_roleEffectAttack2(monster, d, reachIndex, mode);
        bossHit(arm, info);
        if (info.hp == 0) {
            ++killCount;
            CONFIG::incTaskCompleteCount(CONFIG::TASK_KILL, look);
            removeBloodBar(info);
            roleWin();
        } else {
            hurtNumsAction(arm, static_cast<unsigned>(d), 100.f, 200.f);
        }
        CONFIG::playEffect("music/monster.ogg");
        return;
    }
    if (!isMonsterLook(look)) return;
    CONFIG::playEffect("music/monster.ogg");
    arm->getAnimation()->play("Hit", -1, 0);
    arm->getAnimation()->setMovementEventCallFunc(nullptr);
    PLAY_roleEffectAttack2(monster, d, reachIndex, mode);
    if (info.hp == 0) {
        CONFIG::incTaskCompleteCount(CONFIG::TASK_KILL, look);
        arm->getAnimation()->setSpeedScale(cfg->monster_hit_speed_scale);
        eng::Vec2 fly{800.f + static_cast<float>(BASE::rand48() % 800),
                      500.f + static_cast<float>(BASE::rand48() % 500)};
        arm->stopAllActions();
        // Must come before flyOff is used: it builds the actions if the enemy has none yet. The
        // prepared move has an empty delta, and the random one is put in just before it runs.
        prepareHitAnswers(arm, info);
        info.flyOff->setDelta(fly);
        arm->runAction(info.flyOff);
        if (cfg->monster_hit_rotate) {
            // Spin about the middle: shift the anchor without moving the picture.
            const eng::Size& size = arm->getContentSize();
            arm->setAnchorPoint({0.5f, 0.5f});
            // Enemies are anchored at their top edge, so moving the anchor to the middle would
            // raise the picture by half its height. With height 200 and scale 0.5 the position
            // goes down by 50 to make up for it.
            arm->setPositionY(arm->getPositionY() - 0.5f * size.height * arm->getScaleY());
            arm->runAction(info.spin);
        }
        removeBloodBar(info);
        ++killCount;
        arm->setTag(kKilledTag);
        // Kills by requested or repeated hits charge the skill; those made by the rush or the
        // skill shot, mode 3, do not.
        if (mode == 0 || mode == 1) events.skillCharged();
        return;
    }
    hurtNumsAction(arm, static_cast<unsigned>(d), 100.f, 200.f);
    prepareHitAnswers(arm, info);
    // Both still running: the engine runs a copy of one.
    const auto& idle = info.knockBacks[0]->getTarget() ? info.knockBacks[1] : info.knockBacks[0];
    arm->runAction(idle);
}

// Builds the enemy's reaction moves once, with flyOff as the mark that they exist. createEnemy
// calls it early for monsters, and attackMonster calls it again before using them.
void GameLayer::prepareHitAnswers(eng::Armature* arm, ARM_INFO& info) {
    if (info.flyOff) return;
    arm->reserveActions(3);  // knock-backs of hits in quick succession, or flying off and spinning
    for (auto& knockBack : info.knockBacks)
        knockBack = eng::Sequence::create(
            {eng::MoveBy::create(cfg->hit_fly_time, {cfg->hit_fly_dist, 0.f}),
             eng::CallFunc::create([this, arm] { monsterHitBackward(arm); })});
    info.flyOff = eng::MoveBy::create(cfg->monster_hit_dura, {});
    info.spin = eng::RotateBy::create(cfg->monster_hit_dura, 2160.f);
}

// Runs at the end of a knock-back. The push may have carried the enemy onto another fragment, so
// the ground is looked up in the last fragment that starts at or left of it: with starts at 0,
// 1000 and 2000, an enemy at 1300 uses the second.
void GameLayer::monsterHitBackward(eng::Armature* arm) {
    auto entry = enemies.find(arm);
    if (entry == enemies.end()) return;
    eng::TMXTiledMap* map = curMap;
    for (const auto& f : fragments)
        if (f->getPositionX() <= arm->getPositionX()) map = f.get();
    if (map) tuneEnemyPos(map, arm, entry->second.look());
    arm->getAnimation()->play("Act", -1, 1);
}

void GameLayer::PLAY_roleEffectAttack2(const eng::Rect& monster, int /*damage*/, int reachIndex,
                                       int mode) {
    // Index 0 or 1, a touch within reach3 or reach2, earns the stronger swing and its extra
    // effect; 2 and the untouched 100 do not.
    const bool perfect = reachIndex == 0 || reachIndex == 1 || reachIndex < 0;
    // In mode 0 this also spends attackRequest1 and starts attackTimer, so enemies visited later
    // in the same checkEnemy pass do not get a mode 0 hit from the same press.
    playAttack(perfect ? "ACT-04" : "ACT-03");
    eng::Vec2 centre{monster.getMidX(), monster.getMidY() - (mode == 4 ? 50.f : 0.f)};
    attackEffectArm->setPosition(centre);
    attackEffectArm->getAnimation()->play(perfect ? "TX-lufyact-perfect" : "TX-lufyact", -1, 0);
    if (!perfect) return;
    CONFIG::playEffect("music/luffy-perfect.ogg");
    perfectEffectArm->setPosition(roleArm->getPosition() + eng::Vec2(150.f, -20.f));
    perfectEffectArm->getAnimation()->play("TX-lufyact-04", -1, 0);
}

void GameLayer::roleFireBullet(int kind) {
    ShotSlot& slot = takeShot(kind == kSkillShot ? SHOT_SKILL : SHOT_RANGED, kHeroShotArmature);
    const std::shared_ptr<eng::Armature>& shot = slot.arm;
    shot->setAnchorPoint({0.5f, 1.f});
    shot->setScale(cfg->scale);
    shot->setPosition(roleArm->getPosition() +
                      eng::Vec2(3.f * heroMotion.width, -0.1f * roleScale * heroMotion.height));
    shot->getAnimation()->play(pkBlob->curRole == 0 ? "TX-lufyactyuan" : "TX-zoroactyuan", -1, 1);
    shot->runAction(slot.flight);
    // The two kinds are tracked apart because they hit differently: checkEnemy lets the skill shot
    // pass through monsters, while checkRoleBullet spends a ranged shot on the boss.
    if (kind == kSkillShot)
        skillShot = shot.get();
    else
        roleShots.push_back(shot.get());
    addChild(shot, 2);
}

// Forgets the shot in both places before it is parked or removed, so the hit tests no longer see a
// shot that is out of play.
void GameLayer::roleBulletOutofsign(eng::Node* node) {
    auto* shot = static_cast<eng::Armature*>(node);
    std::erase(roleShots, shot);
    if (skillShot == shot) skillShot = nullptr;
    if (!parkShot(shot)) removeChild(node);
}

void GameLayer::fireSkill() {
    if (heroDead()) return;
    skillPending = true;
    // In the air or in a swing the skill waits for the next landing.
    if (!isPlaying("RUN")) return;
    // The same nodes are shown again by fireSkillEnd. A node added to one list has to be added to
    // the other, or it stays hidden after the cut-in.
    for (eng::Node* n : std::initializer_list<eng::Node*>{
             roleArm, shadowSprite, bloodBar, bloodBg, attackAreaSprite, attackEffectArm,
             perfectEffectArm, speedLineArm, roleSmokeArm})
        n->setVisible(false);
    events.skillFired();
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
