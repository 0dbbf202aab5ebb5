// The two bosses of the boss stages: their effect armatures, the cycles that keep them ahead
// of the hero and make them attack, their reaction to hits and their fall.
#include "play/GameLayer.h"

#include "actions/Actions.h"
#include "anim/Armature.h"
#include "base/Random.h"
#include "config/ContentTables.h"
#include "config/GameCfg.h"
#include "config/Tasks.h"
#include "nodes/Sprite.h"
#include "play/FightAssets.h"

namespace {

// Where the effect armatures wait until a boss handler moves them to the boss.
const eng::Vec2 kParked{-1000.f, -1000.f};

constexpr FightAssets::ArmatureFiles kSmokeFiles[] = {
    {"TXBossSmoke0.png", "TXBossSmoke0.plist", "TXBossSmoke.ExportJson"}};
constexpr FightAssets::ArmatureFiles kBoss1Files[] = {
    {"boss010.png", "boss010.plist", "boss01.ExportJson"},
    {"TEXIAO0.png", "TEXIAO0.plist", "TEXIAO.ExportJson"}};
constexpr FightAssets::ArmatureFiles kBoss2Files[] = {
    {"boss020.png", "boss020.plist", "boss02.ExportJson"},
    {"TXBoss2-ACT0.png", "TXBoss2-ACT0.plist", "TXBoss2-ACT.ExportJson"},
    {"TXflashball0.png", "TXflashball0.plist", "TXflashball.ExportJson"}};

}  // namespace

// The stage row's boss column: 0 none, 2 boss 2, any other value boss 1.
uint16_t GameLayer::stageBossLook() const {
    const DUNGEON_CFG* row = CONFIG::getDungeonCfg(stageId);
    // A stage without a row counts as a stage without a boss.
    if (!row || row->boss == 0) return 0;
    return row->boss == 2 ? kBoss2Look : kBoss1Look;
}

// The layer keeps the armature alive as its child; the returned plain pointer is good for as long
// as it stays one.
eng::Armature* GameLayer::addEffect(const char* name, float scale) {
    auto arm = eng::Armature::create(name);
    arm->setScale(scale);
    arm->setPosition(kParked);
    addChild(arm, 2);
    return arm.get();
}

// Loads and creates the effects of this stage's boss and leaves the other boss's pointers alone,
// which is why the handlers test them before use. The files have to be loaded before addEffect
// creates an armature by name.
void GameLayer::createBossArm() {
    const uint16_t boss = stageBossLook();
    if (boss == 0) return;
    FightAssets::ensureLoaded(kSmokeFiles);
    bossSmokeArm = addEffect("TXBossSmoke", 1.f);
    if (boss == kBoss1Look) {
        FightAssets::ensureLoaded(kBoss1Files);
        axeLightArm = addEffect("TEXIAO", cfg->scale);
        // A second armature of the same kind, so that the dust and the axe light can play at the
        // same time and in different places.
        dustArm = addEffect("TEXIAO", 1.f);
    } else {
        FightAssets::ensureLoaded(kBoss2Files);
        boss2ActArm = addEffect("TXBoss2-ACT", cfg->scale);
        flashballArm = addEffect("TXflashball", cfg->scale);
        // The ball's own animation decides when the real shot leaves, through a frame event.
        // onFrameEventBoss2 merely starts that animation.
        flashballArm->getAnimation()->setFrameEventCallFunc(
            [this](eng::Bone*, const std::string& event, int origin, int current) {
                onFrameEventFlashBall1(event, origin, current);
            });
    }
}

void GameLayer::handleBossSmoke(eng::Armature* boss, float dxSpeed, float dx, float dy, float dt) {
    boss->setPositionX(boss->getPositionX() + dxSpeed);  // keeps its distance
    if (boss == boss2Arm) {
        // Boss 2 is drawn towards 400 ahead of the hero by 1 per call. The distance is measured
        // once, so at most one of the two corrections applies: 405 becomes 404, and exactly 400 is
        // left alone.
        float ahead = boss->getPositionX() - getRoleX();
        if (ahead > 400.f) boss->setPositionX(boss->getPositionX() - 1.f);
        if (ahead < 400.f) boss->setPositionX(boss->getPositionX() + 1.f);
    }
    // Done after the boss has moved, so the light does not trail behind it.
    if (boss == boss1Arm && axeLightArm)
        axeLightArm->setPosition(boss->getPosition() + eng::Vec2(-100.f, -200.f));
    if (!bossSmokeArm) return;
    bossSmokeArm->setPosition(boss->getPosition() + eng::Vec2(dx, dy));
    bossSmokeTimer += dt;
    if (bossSmokeTimer >= bossSmokeInterval) {
        bossSmokeTimer = 0.f;
        bossSmokeArm->getAnimation()->play("BossSmoke", -1, 0);
    }
}

// Gives a pointer into the enemies map, to be used at once and not kept: checkEnemy takes records
// out. Null means the armature has no record.
ARM_INFO* GameLayer::infoOf(eng::Armature* arm) {
    auto it = enemies.find(arm);
    return it == enemies.end() ? nullptr : &it->second;
}

// Builds the step chains and the fall once per boss, with stepsBoss as the mark. In each step the
// callback starts the next one, and that is what keeps the cycle going without a central update.
void GameLayer::prepareBossSteps(eng::Armature* boss) {
    if (stepsBoss == boss) return;
    stepsBoss = boss;
    auto step = [this](BOSS_STEP s, float moveTime, float wait, std::function<void()> next) {
        BossStep& b = bossSteps[s];
        b = {moveTime, wait, std::move(next), {}, {}};
        for (size_t i = 0; i < b.chains.size(); ++i) b.chains[i] = makeBossChain(b, &b.moves[i]);
    };
    // Boss 1: move away for 2 seconds, wait 2, fire, two pauses of 1 second, another second of
    // running, the act02 attack, half a second near the hero, then away again.
    step(BOSS1_MOVE_AWAY, 2.f, 2.f, [this, boss] { boss1Fire(boss); });
    step(BOSS1_FIRE_AGAIN, 0.f, 1.f, [this, boss] { boss1Fire(boss); });
    step(BOSS1_CLOSE_IN, 0.f, 1.f, [this, boss] { boss1SwitchAttack(boss, "act02"); });
    step(BOSS1_BACK, 0.f, 0.5f, [this, boss] { boss1MoveAway(boss); });
    // Boss 2 goes through switch steps 3, 1 and 2 and back to 3. A round takes 2 + 1 + 3 = 6
    // seconds when no hit interrupts it.
    step(BOSS2_ADVANCE, 2.f, 0.f, [this, boss] { boss2SwitchAttack(boss, 1); });
    step(BOSS2_CHARGE, 0.f, 1.f, [this, boss] { boss2SwitchAttack(boss, 2); });
    step(BOSS2_RETREAT, 2.f, 1.f, [this, boss] { boss2SwitchAttack(boss, 3); });
    bossFall =
        eng::JumpBy::create(cfg->hit_fly_time, {cfg->hit_fly_dist, 0.f}, cfg->hit_fly_height, 1);
    boss->reserveActions(3);  // steps overlapping at a turn, and the fall
}

// Joins move, wait and callback, leaving out parts of zero length. BOSS1_FIRE_AGAIN becomes a 1
// second wait and the callback, BOSS2_ADVANCE a 2 second move and the callback. Without a move
// *move is left as it was, and runBossStep tests for that.
std::shared_ptr<eng::Action> GameLayer::makeBossChain(const BossStep& step,
                                                      std::shared_ptr<eng::MoveBy>* move) {
    std::vector<std::shared_ptr<eng::Action>> chain;
    if (step.moveTime > 0.f) {
        *move = eng::MoveBy::create(step.moveTime, {});
        chain.push_back(*move);
    }
    if (step.wait > 0.f) chain.push_back(eng::DelayTime::create(step.wait));
    chain.push_back(eng::CallFunc::create(step.next));
    return eng::Sequence::create(chain);
}

// Starts a step on the first chain that is not running. The target is a place in the layer, turned
// here into a delta from where the boss stands now: from x 900 to a target of 700 it is -200.
// Steps without a move ignore the target.
void GameLayer::runBossStep(eng::Armature* boss, BOSS_STEP step, eng::Vec2 target) {
    prepareBossSteps(boss);
    BossStep& b = bossSteps[step];
    const eng::Vec2 delta = target - boss->getPosition();
    for (size_t i = 0; i < b.chains.size(); ++i) {
        if (b.chains[i]->getTarget()) continue;  // still running its last turn
        if (b.moves[i]) b.moves[i]->setDelta(delta);
        boss->runAction(b.chains[i]);
        return;
    }
    // With the prepared chains still busy a fresh one is built, so the step is not lost; a lost
    // step would break the cycle, since its callback starts the next.
    std::shared_ptr<eng::MoveBy> move;
    auto chain = makeBossChain(b, &move);
    if (move) move->setDelta(delta);
    boss->runAction(chain);
}

// ----- boss 1 ----------------------------------------------------------------------------------

void GameLayer::onBoss1Activated(eng::Armature* boss) {
    // Boss 1's cycle hangs partly on this callback: the ends of act01 and act02 lead on through
    // bossHitEnd. boss1Arm is set next because the later steps give up when it does not match.
    boss->getAnimation()->setMovementEventCallFunc(
        [this](eng::Armature* a, eng::MovementEventType type, const std::string& id) {
            bossHitEnd(a, type, id);
        });
    boss1Arm = boss;
    boss1MoveAway(boss);
}

// Brings back the shadow that boss1SwitchAttack hid, then runs to boss1_offset_x ahead of the hero
// at unchanged height.
void GameLayer::boss1MoveAway(eng::Armature* boss) {
    if (ARM_INFO* info = infoOf(boss); info && info->shadow) info->shadow->setVisible(true);
    boss->getAnimation()->play("run", -1, 1);
    runBossStep(boss, BOSS1_MOVE_AWAY, {getRoleX() + cfg->boss1_offset_x, boss->getPositionY()});
}

// Called again and again, with boss1FireStep choosing the turn. Step 0 shoots, and the end of
// act01 calls back with step 1; steps 1 and 2 each run on for 1 second; step 3 resets the counter
// and waits 1 more second before act02. So a round has one shot, with 3 seconds between the end of
// act01 and act02.
void GameLayer::boss1Fire(eng::Armature* boss) {
    if (boss != boss1Arm) return;  // fallen meanwhile
    switch (boss1FireStep) {
        case 0:
            fireBullet(boss, "TEXIAO", "AXEtexiao");
            if (axeLightArm) {
                axeLightArm->setPosition(boss->getPosition() + eng::Vec2(-100.f, -250.f));
                axeLightArm->getAnimation()->play("AxeLight", -1, 0);
            }
            boss->getAnimation()->play("act01", -1, 0);
            boss1FireStep = 1;
            break;
        case 1:
        case 2:
            boss->getAnimation()->play("run", -1, 1);
            runBossStep(boss, BOSS1_FIRE_AGAIN);
            ++boss1FireStep;
            break;
        default:
            boss1FireStep = 0;
            boss->getAnimation()->play("run", -1, 1);
            runBossStep(boss, BOSS1_CLOSE_IN);
            break;
    }
}

// The close attack. Shadow and smoke are hidden for its length: boss1NearRole shows the smoke
// again and boss1MoveAway the shadow. The movement plays once, since its completion is what calls
// boss1NearRole.
void GameLayer::boss1SwitchAttack(eng::Armature* boss, const std::string& movement) {
    if (boss != boss1Arm) return;
    if (ARM_INFO* info = infoOf(boss); info && info->shadow) info->shadow->setVisible(false);
    if (bossSmokeArm) bossSmokeArm->setVisible(false);
    boss->getAnimation()->play(movement, -1, 0);
}

// Follows act02: the boss is set down 200 ahead of the hero and runs there for half a second
// before moving off. The dust is what can hurt the hero, and its hit is decided when its animation
// ends.
void GameLayer::boss1NearRole(eng::Armature* boss, bool withDust) {
    if (bossSmokeArm) bossSmokeArm->setVisible(true);
    boss->setPositionX(getRoleX() + 200.f);
    boss->getAnimation()->play("run", -1, 1);
    runBossStep(boss, BOSS1_BACK);
    if (!withDust || !dustArm) return;
    dustArm->setPosition(boss->getPosition() + eng::Vec2(-100.f, -250.f));
    dustArm->getAnimation()->setMovementEventCallFunc(
        [this](eng::Armature* a, eng::MovementEventType type, const std::string& id) {
            bossDustHurtRole(a, type, id);
        });
    dustArm->getAnimation()->play("yanchen", -1, 0);
}

// Ends in one of two ways: the hero is hit, or an avoided attack is counted. A hero in the grace
// after a hit, or protected by an active golden or rush fruit, counts as having avoided it.
void GameLayer::bossDustHurtRole(eng::Armature* dust, eng::MovementEventType type,
                                 const std::string& /*id*/) {
    if (type != eng::COMPLETE) return;
    ARM_INFO* info = boss1Arm ? infoOf(boss1Arm) : nullptr;
    if (info && hurtFlashTimer == 0.f && fruitStatus[FRUIT_GOLDEN] != FRUIT_ACTIVE &&
        fruitStatus[FRUIT_RUSH] != FRUIT_ACTIVE) {
        // A strip under the dust's position: with the dust at (600, 300) it covers x 520 to 680
        // and y 200 to 250, so a hero high enough above it escapes.
        eng::Rect area{dust->getPositionX() - 80.f, dust->getPositionY() - 100.f, 160.f, 50.f};
        if (area.intersectsRect(getRoleBodyRect())) {
            onRoleHit3(*info, boss1Arm);
            return;
        }
    }
    CONFIG::incTaskCompleteCount(CONFIG::TASK_AVOID_BOSS, kBoss1Look);
}

// ----- boss 2 ----------------------------------------------------------------------------------

void GameLayer::onBoss2Activated(eng::Armature* boss) {
    // Set before boss2SwitchAttack, which returns at once for an armature that is not boss2Arm,
    // and the cycle would not start.
    boss2Arm = boss;
    boss->getAnimation()->setSpeedScale(1.f);
    boss->getAnimation()->setFrameEventCallFunc(
        [this, boss](eng::Bone*, const std::string& event, int, int) {
            onFrameEventBoss2(boss, event);
        });
    boss2SwitchAttack(boss, 3);
}

// The movements loop because the chain started with them, not their own end, leads to the next
// step. Step 3 runs to 300 ahead of the hero, step 1 plays act02 on the spot, and step 2 plays
// act01 while moving to 150 ahead.
void GameLayer::boss2SwitchAttack(eng::Armature* boss, int step) {
    if (boss != boss2Arm) return;  // fallen meanwhile
    float y = boss->getPositionY();
    switch (step) {
        case 3:
            boss->getAnimation()->play("run", -1, 1);
            runBossStep(boss, BOSS2_ADVANCE, {getRoleX() + 300.f, y});
            break;
        case 1:
            boss->getAnimation()->play("act02", -1, 1);
            runBossStep(boss, BOSS2_CHARGE);
            break;
        default:
            boss->getAnimation()->play("act01", -1, 1);
            runBossStep(boss, BOSS2_RETREAT, {getRoleX() + 150.f, y});
            break;
    }
}

// Frame events of the boss's movements start the effects, so these match the picture. The event
// act01 plays the close attack; other events play the flash ball, from which the real shot comes
// later.
void GameLayer::onFrameEventBoss2(eng::Armature* boss, const std::string& event) {
    if (boss != boss2Arm) return;
    if (event == "act01") {
        if (!boss2ActArm) return;
        boss2ActArm->setPosition(boss->getPosition() + eng::Vec2(-120.f, -150.f));
        boss2ActArm->getAnimation()->setMovementEventCallFunc(
            [this](eng::Armature* a, eng::MovementEventType type, const std::string& id) {
                boss2Att1End(a, type, id);
            });
        boss2ActArm->getAnimation()->play("Boss2-ACT1", -1, 0);
        return;
    }
    if (!flashballArm) return;
    flashballArm->setPosition(boss->getPosition() + eng::Vec2(-160.f, -190.f));
    flashballArm->getAnimation()->play("flashball1", -1, 0);
}

// The boss may have fallen while the ball was charging; then no shot leaves. fireBullet places the
// shot by the boss's position at this moment, not by that of the ball.
void GameLayer::onFrameEventFlashBall1(const std::string& /*event*/, int /*origin*/,
                                       int /*current*/) {
    if (boss2Arm) fireBullet(boss2Arm, "TXflashball", "flashball2");
}

// The hit is decided when the effect ends, by x alone. With the hero at x 200 an effect at 290
// hits and one at 300 does not.
void GameLayer::boss2Att1End(eng::Armature* effect, eng::MovementEventType type,
                             const std::string& /*id*/) {
    if (type != eng::COMPLETE) return;
    ARM_INFO* info = boss2Arm ? infoOf(boss2Arm) : nullptr;
    if (info && hurtFlashTimer == 0.f && fruitStatus[FRUIT_GOLDEN] != FRUIT_ACTIVE &&
        fruitStatus[FRUIT_RUSH] != FRUIT_ACTIVE && effect->getPositionX() < getRoleX() + 100.f)
        onRoleHit3(*info, boss2Arm);
}

// ----- both ------------------------------------------------------------------------------------

void GameLayer::bossHit(eng::Armature* boss, ARM_INFO& info) {
    auto* anim = boss->getAnimation();
    // A second hit during "hit" must not overwrite what was saved, or the boss would resume "hit"
    // instead of what it was doing before.
    if (anim->getCurrentMovementID() != "hit") {
        bossResumeMovement = anim->getCurrentMovementID();
        bossResumeFrame = anim->getCurrentFrameIndex();
    }
    anim->play("hit", -1, 0);
    if (info.hp == 0) {
        // Ends the running step chain, so that its moves do not mix with the fall and its callback
        // does not start another step.
        boss->stopAllActions();
        anim->play("dead", -1, 0);
        prepareBossSteps(boss);
        boss->runAction(bossFall);
        // Late callbacks compare their armature with these pointers and give up once they are
        // cleared. The record stays in enemies with hp 0 until checkEnemy finds the boss left
        // behind.
        if (boss == boss1Arm) boss1Arm = nullptr;
        if (boss == boss2Arm) boss2Arm = nullptr;
        return;
    }
    // For boss 2 this is where the callback is installed, as onBoss2Activated sets none; without
    // it the boss would not leave the hit movement.
    anim->setMovementEventCallFunc([this](eng::Armature* a, eng::MovementEventType type,
                                          const std::string& id) { bossHitEnd(a, type, id); });
}

void GameLayer::bossHitEnd(eng::Armature* boss, eng::MovementEventType type,
                           const std::string& movement) {
    if (type != eng::COMPLETE) return;
    const bool boss1 = boss == boss1Arm;
    if (!boss1 && boss != boss2Arm) return;  // fallen
    if (movement == "hit") {
        if (!boss1) {
            // The cycle starts again at a random step. The chain that ran before the hit is
            // stopped: left running, every hit would add a chain, their moves would add up
            // and the boss would run wild or fall behind the hero.
            boss->stopAllActions();
            boss2SwitchAttack(boss, 1 + static_cast<int>(BASE::rand48() % 3));
            return;
        }
        // Boss 1's step chain was not stopped by the hit, so just the picture is put back, at the
        // frame where it broke off. Movements other than "run" play once, so that act01 and act02
        // still complete and carry the cycle on.
        std::string resume = bossResumeMovement.empty() ? "run" : bossResumeMovement;
        boss->getAnimation()->play(resume, -1, resume == "run" ? 1 : 0);
        boss->getAnimation()->gotoAndPlay(bossResumeFrame);
        return;
    }
    if (!boss1) return;
    if (movement == "act02") boss1NearRole(boss, true);
    if (movement == "act01") boss1Fire(boss);
}
