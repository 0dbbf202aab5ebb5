// Enemies, traps and shots of the "enemy" groups: placement, standby and activation as they
// come on screen, the monsters' shots, the iron ball, contact damage to the hero and the
// hero's death by a hit, and the removal of whatever is left behind.
#include "play/GameLayer.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

#include "actions/Actions.h"
#include "anim/Armature.h"
#include "config/ContentTables.h"
#include "config/GameCfg.h"
#include "config/Tasks.h"
#include "core/Director.h"
#include "nodes/ProgressTimer.h"
#include "nodes/Sprite.h"
#include "platform/Log.h"
#include "tmx/TMXObjectGroup.h"
#include "tmx/TMXTiledMap.h"

namespace {

const eng::Vec2 kParked{-1000.f, -1000.f};
// The look whose enemies get a smoke trail, a roll and a bounce.
constexpr uint16_t kIronBall = 10001;
constexpr eng::Color3B kRed{255, 0, 0};

}  // namespace

std::string GameLayer::get_Armname_By_MonsterID(uint16_t monsterId) {
    const MONSTER_CFG* row = CONFIG::getMonsterCfg(monsterId);
    return row ? CONFIG::getMonsterLook(row->look).armature : std::string();
}

// Turns a fragment's "enemy" objects into armatures with a record in enemies. They start as
// ARM_WAITING, and checkEnemy wakes them as the hero comes near.
void GameLayer::createEnemy(eng::TMXTiledMap* map) {
    eng::TMXObjectGroup* group = map->getObjectGroup("enemy");
    if (!group) return;
    for (const eng::ValueMap& o : group->getObjects()) {
        std::string idText = eng::valueAt(o, "name").asString();
        // A name that is not a number gives id 0 and is then judged by the table lookup like any
        // other id.
        auto id = static_cast<uint16_t>(std::strtoul(idText.c_str(), nullptr, 10));
        const MONSTER_CFG* row = CONFIG::getMonsterCfg(id);
        if (!row) {  // a map object naming no monster of the table is left out
            eng::logWarning("play", "map enemy \"" + idText + "\" names no monster; left out");
            continue;
        }
        std::string name = get_Armname_By_MonsterID(id);
        if (isBossLook(row->look)) {
            if (bossCreated) continue;  // one boss per run
            bossCreated = true;
        }
        auto arm = eng::Armature::create(name);
        arm->setScale(cfg->scale);
        // Anchored at the middle of the top edge. standOffset, the body rectangles, shotStart and
        // the anchor shift in attackMonster build on this.
        arm->setAnchorPoint({0.5f, 1.f});
        float ox = eng::valueAt(o, "x").asFloat();
        float oy = eng::valueAt(o, "y").asFloat();
        const LESSON_PLACES& lessons = CONFIG::lessonPlaces();
        if (stageId == 0 && ox > lessons.attackWindowFrom && ox < lessons.attackWindowTo) {
            tutorialMonsterA = arm.get();
            arm->getAnimation()->playWithIndex(0, -1, 1);
            arm->stopAllActions();
        }
        // Compared in layer coordinates, with the map's x added, whereas the attack window above
        // is measured within the map.
        if (stageId == 0 && ox + map->getPositionX() == lessons.skillMonsterX)
            tutorialMonsterB = arm.get();
        // The position has to be set first, because tuneEnemyPos searches for ground around it.
        arm->setPosition(map->getPosition() + eng::Vec2(ox, oy));
        tuneEnemyPos(map, arm.get(), row->look);
        auto [entry, added] = enemies.emplace(arm.get(), ARM_INFO(id, this, arm, ARM_WAITING));
        // Actions are built while the fragment is being filled; the same calls made later, at a
        // hit or an activation, then return at once.
        if (isMonsterLook(row->look)) prepareHitAnswers(arm.get(), entry->second);
        if (row->look == kIronBall) prepareIronBall(arm.get(), entry->second);
        if (isBossLook(row->look)) prepareBossSteps(arm.get());
    }
    if (tutorialMonsterB) {
        tutorialMonsterB->getAnimation()->playWithIndex(0, -1, 1);
        tutorialMonsterB->stopAllActions();
    }
}

// Stands the enemy on the block top nearest its height, searched in a strip 10 to either side: for
// x 500, from 490 to 510. standOffset then lifts the top anchor above the ground.
void GameLayer::tuneEnemyPos(eng::TMXTiledMap* map, eng::Armature* arm, uint16_t look) {
    float x = arm->getPositionX();
    float top = getBlockTopNearest(map, x - 10.f, x + 10.f, arm->getPositionY());
    arm->setPositionY(top + CONFIG::getMonsterLook(look).standOffset);
}

eng::Rect GameLayer::getMonBodyRect(eng::Armature* arm, uint16_t look) const {
    const eng::Rect& body = CONFIG::getMonsterLook(look).body;
    return {arm->getPositionX() + body.origin.x, arm->getPositionY() + body.origin.y,
            body.size.width, body.size.height};
}

// The bar's background is reached through the bar's user data, so it has to go before the bar. The
// pointers are cleared, which makes a second call harmless, for instance when a killed enemy is
// later left behind.
void GameLayer::removeBloodBar(ARM_INFO& info) {
    if (info.bloodBar) {
        if (auto* bg = static_cast<eng::Node*>(info.bloodBar->getUserData()))
            bg->removeFromParent();
        info.bloodBar->removeFromParent();
        info.bloodBar = nullptr;
    }
    if (info.shadow) {
        info.shadow->removeFromParent();
        info.shadow = nullptr;
    }
}

// Visits the enemies in a fixed order of tests: removal, waking, bar and shadow, rush, skill shot,
// ACT-04, ranged shot, requested hit, contact. The first form of attack that applies ends the
// visit, so an enemy struck by rush, skill or ACT-04 does not hurt the hero in that frame.
void GameLayer::checkEnemy(const eng::Rect& rect, float dt) {
    const float hx = getRoleX();
    const eng::Rect body = getRoleBodyRect();
    // Read once before the loop: an ACT-04 that starts during this pass begins its repeated hits
    // in the next one.
    const bool finishing = isPlaying("ACT-04");
    const bool protectedByFruit =
        fruitStatus[FRUIT_GOLDEN] == FRUIT_ACTIVE || fruitStatus[FRUIT_RUSH] == FRUIT_ACTIVE;
    for (auto it = enemies.begin(); it != enemies.end();) {
        eng::Armature* arm = it->first;
        ARM_INFO& info = it->second;
        // Left behind; a live boss never is: the stage ends only with its fall, and its
        // cycle brings it back ahead of the hero.
        if (hx - arm->getPositionX() > cfg->win_size.width &&
            !(isBossLook(info.look()) && info.hp > 0)) {
            if (arm == boss1Arm) boss1Arm = nullptr;
            if (arm == boss2Arm) boss2Arm = nullptr;
            // The tutorial's monsters too: a later fragment's enemies would touch them.
            if (arm == tutorialMonsterA) tutorialMonsterA = nullptr;
            if (arm == tutorialMonsterB) tutorialMonsterB = nullptr;
            // The iron ball's smoke is a separate child whose repeating action uses the ball's
            // pointer. It has to stop before the ball goes.
            if (info.companion) {
                info.companion->stopAllActions();
                info.companion->removeFromParent();
            }
            removeBloodBar(info);
            const bool shot = isShotLook(info.look());
            // Fetched before extract, which makes the old iterator unusable.
            auto next = std::next(it);
            // The record is taken out whole, so that a shot can be parked together with it and
            // fireBullet can fill both again. Others, and shots that parkShot refuses, leave the
            // layer.
            EnemyMap::node_type record = enemies.extract(it);
            if (!shot || !parkShot(arm, std::move(record))) removeChild(arm);
            it = next;
            continue;
        }
        // Advanced here because the tests below leave through many continues; one that forgot to
        // advance would loop for ever.
        ++it;
        const uint16_t look = info.look();
        if (info.state != ARM_ACTIVATED) activateEnemy(arm, info);
        setBloodBarPos(arm, info.bloodBar, 0.f, 20.f);
        if (info.shadow)
            info.shadow->setPosition(arm->getPosition() + CONFIG::getShadowOffset(look));
        // A struck enemy stays in the map while it flies off, but no longer fights. It is removed
        // once it is left behind.
        if (info.hp == 0) continue;
        const eng::Rect monster = getMonBodyRect(arm, look);
        const float ax = arm->getPositionX();
        const bool struckOff = arm->getTag() == kKilledTag;

        // Instant kills by the rush, then the skill shot passing through.
        if (heroMotion.rushTimer != 0.f && isMonsterLook(look) && hx < ax && ax - hx < 250.f &&
            !struckOff) {
            attackMonster(arm, info, rect, monster, 3);
            continue;
        }
        // The shot hits what lies less than 150 ahead of it: at x 500 an enemy at 600 is hit, one
        // at 650 is not. Monsters die at once and the shot goes on; a boss takes mode 2 damage,
        // and attackMonster then clears skillShot.
        if (skillShot && skillShot->getPositionX() < ax && ax - skillShot->getPositionX() < 150.f &&
            !struckOff) {
            if (isMonsterLook(look))
                attackMonster(arm, info, rect, monster, 3);
            else if (isBossLook(look))
                attackMonster(arm, info, rect, monster, 2);
            continue;
        }

        if (finishing && isAttackableLook(look)) {
            // Hits again after at least 0.2 seconds. At a dt of 0.03 the timer passes 0.2 on the
            // seventh frame and is reset, and the eighth frame strikes again.
            if (info.hitTimer == 0.f) attackMonster(arm, info, rect, monster, 1);
            info.hitTimer += dt;
            if (info.hitTimer >= 0.2f) info.hitTimer = 0.f;
            continue;
        }
        // A press made while the boss is outside reach1 becomes a ranged shot. Within reach1 the
        // test fails and the request can become a mode 0 hit below.
        if (isBossLook(look) && events.bossAlertOver() && attack2Timer == 0.f && attackRequest2 &&
            roleRow &&
            !getRoleAttRect(static_cast<float>(roleRow->reach1)).intersectsRect(monster)) {
            roleFireBullet(101);
            continue;
        }
        if (isAttackableLook(look) && attackTimer == 0.f && attackRequest1)
            attackMonster(arm, info, rect, monster, 0);
        // hp is tested a second time because the hit just above may have killed the enemy, which
        // must then not hurt the hero.
        if (info.hp == 0 || !body.intersectsRect(monster) || hurtFlashTimer != 0.f ||
            protectedByFruit)
            continue;
        if (isMonsterLook(look)) {
            onRoleHit3(info, arm);
        } else if (isTrapOrShotLook(look)) {
            onRoleHit3(info, arm);
            // fireBullet counted this shot as avoided when it left, so a touch takes the count
            // back.
            if (look == kBoss1ShotLook) CONFIG::decAvoidBossAtk(kBoss1Look);
            if (look == kBoss2ShotLook) CONFIG::decAvoidBossAtk(kBoss2Look);
        }
    }
}

// Two stages: standby once the enemy is on screen, activation once it is within the activeDist of
// its row. It is tried again each frame until the state is ARM_ACTIVATED.
void GameLayer::activateEnemy(eng::Armature* arm, ARM_INFO& info) {
    if (info.state == ARM_ACTIVATED) return;
    float dx = arm->getPositionX() - getRoleX();
    // The hero stands at role_offset_x on the screen. With an offset of 200 and a width of 960, an
    // enemy 700 ahead is on screen at 900, and one 800 ahead is not yet.
    if (dx + cfg->role_offset_x > cfg->win_size.width) return;  // not on screen yet
    if (info.state == ARM_WAITING) {
        info.state = ARM_STANDING_BY;
        playStandby(arm, info);
    }
    if (!info.monsterCfg || dx > static_cast<float>(info.monsterCfg->activeDist)) return;
    const uint16_t look = info.look();
    const MONSTER_LOOK& shown = CONFIG::getMonsterLook(look);
    if (look == kBoss1Look) {
        onBoss1Activated(arm);
    } else if (look == kBoss2Look) {
        onBoss2Activated(arm);
    } else if (look == kIronBall) {
        onTieqiuActivated(arm, info);
    } else if (!shown.active.empty()) {
        arm->getAnimation()->setSpeedScale(shown.activeSpeed);
        arm->getAnimation()->play(shown.active, -1, shown.activeLoop ? 1 : 0);
        // Monsters shoot through a frame event of their active movement, so the animation sets the
        // rate of fire.
        if (isMonsterLook(look))
            arm->getAnimation()->setFrameEventCallFunc(
                [this](eng::Bone* bone, const std::string& event, int origin, int current) {
                    onFrameEventMonsterFire(bone, event, origin, current);
                });
    }
    info.state = ARM_ACTIVATED;
}

void GameLayer::playStandby(eng::Armature* arm, ARM_INFO& info) {
    const MONSTER_LOOK& shown = CONFIG::getMonsterLook(info.look());
    if (!shown.standby.empty())
        arm->getAnimation()->play(shown.standby, -1, shown.standbyLoop ? 1 : 0);
}

void GameLayer::onFrameEventMonsterFire(eng::Bone* bone, const std::string& /*event*/,
                                        int /*origin*/, int /*current*/) {
    fireBullet(bone->getArmature(), "monster-01", "Bullet");
}

// Shots leave from the shooter's left edge. As its position is the top edge, f is the share of the
// height to go down: a second boss measuring 200 by 300 shoots from 100 left and 90 below.
eng::Vec2 GameLayer::shotStart(eng::Armature* shooter, uint16_t look) const {
    const float f = look == kBoss2ShotLook ? -0.3f : look == kBoss1ShotLook ? -0.4f : 0.f;
    const eng::Size& size = shooter->getContentSize();
    return shooter->getPosition() + eng::Vec2(-0.5f * size.width, f * size.height);
}

// Foretells the flash ball before its shot exists, while "flashball1" is charging. The body uses
// the same start point as fireBullet, and perFrame is the leftward way per frame. On false neither
// output is written.
bool GameLayer::comingFlashBall(eng::Rect& body, eng::Vec2& perFrame) const {
    if (!boss2Arm || !flashballArm) return false;
    const auto* anim = flashballArm->getAnimation();
    if (!anim->isPlaying() || anim->getCurrentMovementID() != "flashball1") return false;
    const eng::Vec2 at = shotStart(boss2Arm, kBoss2ShotLook);
    body = CONFIG::getMonsterLook(kBoss2ShotLook).body;
    body.origin += at;
    perFrame = {
        -kShotSpeed * static_cast<float>(eng::Director::getInstance().getAnimationInterval()), 0.f};
    return true;
}

// Launches a shot from a reused slot and enters it in enemies, where checkEnemy tests it for
// contact like other enemies. The shooter's pointer decides the look, so a boss whose pointer was
// cleared would fire as an ordinary monster.
eng::Armature* GameLayer::fireBullet(eng::Armature* shooter, const std::string& name,
                                     const std::string& movement) {
    if (!shooter || !shooter->getParent()) return nullptr;
    uint16_t look = shooter == boss1Arm   ? kBoss1ShotLook
                    : shooter == boss2Arm ? kBoss2ShotLook
                                          : kMonsterShotLook;
    ShotSlot& slot = takeShot(shotKindOfLook(look), name);
    const std::shared_ptr<eng::Armature>& shot = slot.arm;
    shot->setScale(cfg->scale);
    shot->setAnchorPoint({0.5f, 1.f});
    shot->setPosition(shotStart(shooter, look));
    // The shot's record comes with it, filled anew.
    slot.entry.key() = shot.get();
    slot.entry.mapped() = ARM_INFO(look, shooter->getParent(), shot, ARM_WAITING);
    const auto entry = enemies.insert(std::move(slot.entry)).position;
    // The damage is looked up later through this number, as a shot's own row does not decide it.
    if (const ARM_INFO* by = infoOf(shooter)) entry->second.shooterSerial = by->serial;
    // Counted as avoided in advance; checkEnemy takes it back if the shot touches the hero.
    if (look == kBoss1ShotLook) CONFIG::incTaskCompleteCount(CONFIG::TASK_AVOID_BOSS, kBoss1Look);
    if (look == kBoss2ShotLook) CONFIG::incTaskCompleteCount(CONFIG::TASK_AVOID_BOSS, kBoss2Look);
    shot->getAnimation()->play(movement, -1, 1);
    shot->runAction(slot.flight);
    return shot.get();
}

// Builds the trail and the two moves once, with trail as the mark. The smoke is held by the record
// and joins the layer in onTieqiuActivated.
void GameLayer::prepareIronBall(eng::Armature* ball, ARM_INFO& info) {
    if (info.trail) return;
    info.trail = eng::Armature::create("TXzuiweiSmoke");
    eng::Armature* puff = info.trail.get();
    puff->setAnchorPoint({0.5f, 1.f});
    puff->setScaleX(-1.f);
    puff->reserveActions(1);
    puff->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::DelayTime::create(0.5f),
         eng::CallFunc::create([this, puff, ball] { effectTieqiu(puff, ball); })})));
    const float w = cfg->win_size.width;
    // One screen width at 200 per second: 4.8 seconds for a width of 960. The bounce lasts equally
    // long and makes 20 hops of height 30.
    info.roll = eng::MoveBy::create(w / 200.f, {-w, 0.f});
    info.bounce = eng::JumpBy::create(w / 200.f, {-w, 0.f}, 30.f, 20);
    ball->reserveActions(2);
}

void GameLayer::onTieqiuActivated(eng::Armature* ball, ARM_INFO& info) {
    prepareIronBall(ball, info);
    ball->getParent()->addChild(info.trail, 2);
    // checkEnemy finds the smoke through this pointer when the ball is left behind.
    info.companion = info.trail.get();
    ball->getAnimation()->play("TIEQIU", -1, 1);
    ball->runAction(info.roll);
    ball->runAction(info.bounce);
}

// The ball rolls left, so 80 to the right puts the puff behind it.
void GameLayer::effectTieqiu(eng::Armature* smoke, eng::Armature* ball) {
    smoke->setPosition(ball->getPositionX() + 80.f, ball->getPositionY() - 15.f);
    smoke->getAnimation()->play("SMOKE", -1, 0);
}

// A shot hurts with the attack of its shooter, found by serial; once the shooter's record is gone
// the shot does nothing. Defence works as for the hero's hits: attack 100 against 40 gives 60,
// against 98 the floor of 5.
unsigned GameLayer::getMonsterAttackRoleHurt(const ARM_INFO& info, eng::Armature* /*arm*/) const {
    if (!info.monsterCfg) return 0;
    unsigned atk = info.monsterCfg->atk;
    uint16_t id = info.monsterCfg->id;
    if (isShotLook(id)) {
        auto shooter = std::find_if(enemies.begin(), enemies.end(), [&info](const auto& entry) {
            return info.shooterSerial != 0 && entry.second.serial == info.shooterSerial;
        });
        if (shooter == enemies.end() || !shooter->second.monsterCfg) return 0;  // shooter gone
        atk = shooter->second.monsterCfg->atk;
    }
    unsigned def = roleRow ? roleRow->def : 0;
    unsigned floor = atk / 20;
    return atk > def && atk - def > floor ? atk - def : floor;
}

// Deals a touch to the hero: an active cover takes it, otherwise damage, grace and possibly death
// follow. The grace works because callers test hurtFlashTimer before they call.
void GameLayer::onRoleHit3(const ARM_INFO& info, eng::Armature* arm) {
    if (fruitStatus[FRUIT_COVER] == FRUIT_ACTIVE) {
        changeFruitStatus(FRUIT_COVER, FRUIT_ENDING);
        // The second of grace that follows a hit also follows the absorbed one: without it the
        // same touch would hurt in the next frame, and the cover would absorb nothing. It shows
        // no red blink: the cover breaking shows the hit, and the hero is not hurt.
        hurtFlashTimer = kTimerStart;
        hurtBlinkRed = false;
        return;
    }
    unsigned d = getMonsterAttackRoleHurt(info, arm);
    // Also covers a record without a monster row, for which the damage is 0; monsterCfg can
    // therefore be read below.
    if (d == 0) return;
    damageTaken += d;
    lastHurtBy = info.monsterCfg->id;
    hurtFlashTimer = kTimerStart;
    hurtBlinkRed = true;
    roleArm->setColor(kRed);
    hurtNumsAction(roleArm, d, 100.f, 200.f);
    // Damage equal to the remaining hp kills: from 50 hp, 49 leaves 1 and 50 is death. The test
    // also keeps the subtraction from going below zero.
    if (d < roleHp) {
        setHP(roleHp - d);
        return;
    }
    heroMotion.roleState |= ROLE_DEAD;
    // A swing or skill asked for in this frame would start over the death and cut it short.
    setAttacking(false);
    skillPending = false;
    setHP(0);
    roleArm->getAnimation()->gotoAndPlay(1);
    // Ends the hero's earlier moves before the death jump is started, so they cannot pull against
    // it.
    STOP_ALL_ACTIONS(roleArm);
    for (eng::Node* n :
         {static_cast<eng::Node*>(bloodBar), bloodBg, static_cast<eng::Node*>(shadowSprite)})
        if (n) n->setPosition(kParked);
    roleArm->setRotation(270.f);
    // An emptied resumeMovement and a cleared callback keep the end of an interrupted swing from
    // bringing back the run.
    resumeMovement.clear();
    roleArm->getAnimation()->setMovementEventCallFunc(nullptr);
    if (!deathDrop) deathDrop = -(roleScale * heroMotion.height) - 20.f;
    // A jump backwards, then a fall of 400 in half a second. roleDie comes last in the sequence,
    // so the stage hears of the death after the fall has been shown.
    roleArm->runAction(eng::Sequence::create(
        {eng::JumpBy::create(cfg->hit_fly_time, {-cfg->hit_fly_dist, *deathDrop}, 100.f, 1),
         eng::MoveBy::create(0.5f, {0.f, -400.f}), eng::CallFunc::create([this] { roleDie(); })}));
}
