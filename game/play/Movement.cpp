// The hero's motion: run, jump, second jump, fall, the rush float, the timer pass and the
// companions that follow the hero (shadow, run smoke, speed lines).
#include "play/GameLayer.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>

#include "anim/Armature.h"
#include "base/Random.h"
#include "config/ContentTables.h"
#include "config/GameCfg.h"
#include "config/PkBlob.h"
#include "config/Sound.h"
#include "config/Tasks.h"
#include "nodes/Sprite.h"

namespace {
// Moves the hero through one frame and keeps what trails behind him in place. updateRole runs the
// timers, copies the armature's position into heroMotion, lets HeroStep::step work on it, turns
// the returned event bits into animations and sounds, and writes the position back. Coins, fruit,
// enemies and shots are then checked against the moved figure. The key handlers only pass
// heroMotion to HeroStep, so a press takes effect in the next update.
constexpr eng::Color3B kRed{255, 0, 0};
}  // namespace

// Static, so it outlives a layer; init sets it back to 1 for each new run, and shadowScaleNow to
// the configured scale.
float GameLayer::roleScale = 1.f;
float GameLayer::shadowScaleNow = 1.f;

float GameLayer::getRoleX() const {
    return roleArm->getPositionX();
}
float GameLayer::getRoleY() const {
    return roleArm->getPositionY();
}
void GameLayer::setRolePos(eng::Vec2 p) {
    roleArm->setPosition(p);
}

float GameLayer::left() const {
    return getRoleX() - 0.5f * heroMotion.width;
}
float GameLayer::right() const {
    return getRoleX() + 0.5f * heroMotion.width;
}
float GameLayer::top() const {
    return getRoleY();
}
// The armature is anchored at its top centre, so the feet lie one scaled height below y: with y
// 300, height 100 and scale 1 this gives 200.
float GameLayer::bottom() const {
    return getRoleY() - roleScale * heroMotion.height;
}

eng::Rect GameLayer::getRoleBodyRect() const {
    return HeroStep::bodyRect(getRoleX(), getRoleY());
}

// Reaches from the hero's centre line w to the right, and two scaled heights down from the head.
// With y 300, height 100 and scale 1 it spans y 100 to 300, one height below the feet.
eng::Rect GameLayer::getRoleAttRect(float w) const {
    float h = 2.f * roleScale * heroMotion.height;
    return {getRoleX(), getRoleY() - h, w, h};
}

bool GameLayer::isPlaying(const char* movement) const {
    return roleArm->getAnimation()->getCurrentMovementID() == movement;
}

void GameLayer::STOP_ALL_ACTIONS(eng::Armature* arm) {
    arm->stopAllActions();
    // The colour is left alone while the golden fruit is active or ending, so stopping actions
    // does not wipe a tint that belongs to it.
    if (fruitStatus[FRUIT_GOLDEN] == FRUIT_IDLE) arm->setColor(eng::Color3B::white());
}

// Returns a copy with position and scale filled in fresh, because heroMotion itself receives them
// only inside updateRole.
HERO_MOTION GameLayer::motion() const {
    HERO_MOTION m = heroMotion;
    m.x = getRoleX();
    m.y = getRoleY();
    m.scale = roleScale;
    return m;
}

void GameLayer::keyUP() {
    if (heroDead()) return;
    HeroStep::keyUP(heroMotion);
}

void GameLayer::keyUP_Tutorial() {
    if (heroDead()) return;
    HeroStep::keyUP_Tutorial(heroMotion, events.doubleJumpTaught());
}

// Returns the hero's horizontal movement for this frame, or 0 when the frame is spent on ending
// the skill or the hero is dead.
float GameLayer::updateRole(float dt) {
    if (skillEnded) {
        fireSkillEndClearMonster();
        skillEnded = false;
        return 0.f;
    }
    HERO_MOTION& m = heroMotion;
    if (m.roleState & ROLE_DEAD) return 0.f;

    setSize();
    // Rebuilt from speed each frame, so a change the timers or the step make to xSpeed does not
    // carry over into the next one.
    m.xSpeed = m.speed;
    handleTimer(dt);

    m.x = getRoleX();
    m.y = getRoleY();
    m.scale = roleScale;
    const unsigned events = HeroStep::step(m, terrainView(curMap), *cfg);
    if (m.rushTimer != 0.f) updateScreenSpeedLine(dt);
    onHeroEvents(events);
    // Written after the event handlers, which still read the old position; a position set by one
    // of them would be overwritten here.
    roleArm->setPosition(m.x, m.y);
    if (events & HERO_ADVANCED) {
        if (boss1Arm) handleBossSmoke(boss1Arm, m.xSpeed, 20.f, -270.f, dt);
        if (boss2Arm) handleBossSmoke(boss2Arm, m.xSpeed, 20.f, -210.f, dt);
        handleRoleSmoke(dt);
    }

    // Taken after the move, so the collision checks below see the hero where this frame leaves
    // him.
    eng::Rect box = roleArm->getBoundingBox();
    if (coinLayer) {
        if (magnetTimer == 0.f)
            checkCoin(box, coinLayer);
        else
            updateMagnet(coinLayer);
        checkFruitColl(dt, box);
        checkFreeCoin(dt, box, coinLayer);
    }
    updateFriutPos(dt);
    checkEnemy(box, dt);
    checkRoleBullet();
    playAttack("ACT-03");
    handleFollower(dt);

    // One press serves one step. The early returns above skip this line, so a press made before
    // such a frame stays set.
    m.jumpPressed = false;
    return m.xSpeed;
}

// The bits are tested independently and several may be set at once; the later play call then wins,
// so an apex and a landing in one frame end in "RUN".
void GameLayer::onHeroEvents(unsigned events) {
    // In the order the step raised them; the hero still stands where the frame began.
    if ((events & HERO_APEX) && !isPlaying("ACT-03") && !isPlaying("ACT-04"))
        roleArm->getAnimation()->play("JUMP_down", -1, 0);
    if (events & HERO_JUMPED) {
        roleArm->getAnimation()->play("JUMP", -1, 0);
        CONFIG::incTaskCompleteCount(CONFIG::TASK_JUMP, 0);
        CONFIG::playEffect("music/jump.ogg");
    }
    if (events & HERO_DOUBLE_JUMPED) {
        roleArm->getAnimation()->play("JUMP_2", -1, 1);
        // Computed when unset and then reused, so a later change of roleScale does not by itself
        // move the effect.
        if (!jump2EffectOffset)
            jump2EffectOffset = eng::Vec2(heroMotion.width, roleScale * heroMotion.height);
        jump2EffectArm->setPosition(roleArm->getPosition() - *jump2EffectOffset);
        jump2EffectArm->getAnimation()->play("JUMP2", -1, 0);
        CONFIG::incTaskCompleteCount(CONFIG::TASK_JUMP, 0);
        CONFIG::playEffect("music/Jump2.ogg");
    }
    if (events & HERO_LANDED) {
        roleArm->getAnimation()->play("RUN", -1, 1);
        // "RUN" has just replaced the attack movement. Were its callback left set, it would
        // receive the events of the running movement.
        if (attackEndPending) {
            roleArm->getAnimation()->setMovementEventCallFunc(nullptr);
            attackEndPending = false;
        }
        if (skillPending) fireSkill();
    }
}

// The timers here share one convention: 0 means off, any other value is the seconds elapsed. This
// method only advances running timers; starting one means giving it a tiny non-zero value.
void GameLayer::handleTimer(float dt) {
    handleGolden(dt);

    // The attack-area marker pulses between opacity 80 and 200.
    if (attackAreaRising) {
        // One step per call whatever dt is, so the climb from 80 to 200 takes 120 frames and the
        // way back as many.
        if (++attackAreaAlpha > 199) {
            attackAreaAlpha = 200;
            attackAreaRising = false;
        }
    } else if (--attackAreaAlpha <= 80) {
        attackAreaAlpha = 80;
        attackAreaRising = true;
    }
    attackAreaSprite->setOpacity(static_cast<uint8_t>(attackAreaAlpha));

    if (magnetTimer != 0.f) {
        magnetTimer += dt;
        if (magnetTimer >= magnetDuration) {
            magnetTimer = 0.f;
            changeFruitStatus(FRUIT_MAGNET, FRUIT_ENDING);
        }
    }

    // After a wound the hero blinks red twice within a second.
    if (hurtFlashTimer != 0.f) {
        // Until 0.1 s the colour stays as it was. With hurtBlinkRed set, t = 0.45 gives red and t
        // = 0.6 white again.
        hurtFlashTimer += dt;
        float t = hurtFlashTimer;
        if (t >= 1.f)
            hurtFlashTimer = 0.f;
        else if (hurtBlinkRed && ((t >= 0.4f && t < 0.5f) || (t >= 0.8f && t < 0.9f)))
            roleArm->setColor(kRed);
        else if (t > 0.1f)
            roleArm->setColor(eng::Color3B::white());
    }

    if (attackTimer != 0.f) {
        attackTimer += dt;
        if (attackTimer >= attackInterval) attackTimer = 0.f;
    }
    if (attack2Timer != 0.f) {
        attack2Timer += dt;
        if (attack2Timer >= 1.6f) attack2Timer = 0.f;
    }

    const HeroStep::RushTick rush = HeroStep::tickRush(heroMotion, dt, *cfg);
    if (rush == HeroStep::RUSH_OVER) changeFruitStatus(FRUIT_RUSH, FRUIT_ENDING);
    // The pose stays after the rush until a landing plays "RUN".
    if (rush != HeroStep::RUSH_OFF && !isPlaying("RUSHpose"))
        roleArm->getAnimation()->play("RUSHpose", -1, 1);
}

// The smoke timer stands still in the air and during a rush: with an interval of 1 s, 0.6 s run
// before a jump leaves 0.4 s to run after landing.
void GameLayer::handleRoleSmoke(float dt) {
    speedLineArm->setPosition(roleArm->getPosition() + eng::Vec2(cfg->role_speedline_offset_x,
                                                                 cfg->role_speedline_offset_y));
    if ((heroMotion.roleState & ROLE_AIRBORNE) || heroMotion.rushTimer != 0.f) return;
    roleSmokeArm->setPosition(getRoleX() - cfg->yanwu_distance,
                              getRoleY() - 0.9f * roleScale * heroMotion.height);
    roleSmokeTimer += dt;
    if (roleSmokeTimer >= roleSmokeInterval) {
        roleSmokeTimer = 0.f;
        roleSmokeArm->getAnimation()->play("SMOKE", -1, 0);
    }
}

void GameLayer::updateScreenSpeedLine(float dt) {
    if (!cfg->screen_speedline_on) return;
    speedLineTimer += dt;
    if (speedLineTimer < cfg->screen_speedline_play_intv) return;
    speedLineTimer = 0.f;
    for (eng::Armature* arm : speedLineArms) {
        arm->setPositionX(arm->getPositionX() + heroMotion.xSpeed);
        arm->getAnimation()->play("speedline", -1, 0);
    }
    int rangeX = static_cast<int>(cfg->screen_speedline_max_x - cfg->screen_speedline_min_x);
    int rangeY = static_cast<int>(cfg->screen_speedline_max_y - cfg->screen_speedline_min_y);
    eng::Armature* arm = speedLineArms[BASE::rand() % 5];
    // An empty range yields offset 0 and avoids a modulo by zero. With limits 100 and 400 the
    // offset stays below 300.
    int r1 = rangeX > 0 ? BASE::rand() % rangeX : 0;
    int r2 = rangeY > 0 ? BASE::rand() % rangeY : 0;
    arm->setPosition(getRoleX() + cfg->screen_speedline_min_x + static_cast<float>(r1),
                     cfg->screen_speedline_min_y + static_cast<float>(r2));
}

void GameLayer::handleFollower(float /*dt*/) {
    if (roleHp == 0) return;
    // Also keeps the division by getRoleY() below from meeting zero.
    if (getRoleY() > 0.f) {
        // The shadow shrinks with the height above the block under the hero. Over a gap there
        // is no block: the shadow is hidden rather than scaled by the -10000 "none" value,
        // which would blow it up over the whole screen.
        float blockTop = getBlockTop(curMap, left(), right());
        bool overBlock = blockTop >= 0.f;
        shadowSprite->setVisible(overBlock && roleArm->isVisible());
        if (overBlock) {
            shadowSprite->setPosition(getRoleX() + shadowOffset.x, blockTop - shadowOffset.y);
            // With the block top at 200 and the hero's y at 400 the factor is 0.5; at y 250 it is
            // 0.8.
            shadowSprite->setScale(blockTop / getRoleY() * shadowScaleNow);
        }
    }
    setBloodBarPos(roleArm, bloodBar, pkBlob->curRole == 0 ? 0.f : 45.f, 20.f);
    float reach1 = roleRow ? static_cast<float>(roleRow->reach1) : 0.f;
    attackAreaSprite->setPosition(roleArm->getPosition() +
                                  eng::Vec2(reach1 - 25.f, -0.5f * roleScale * heroMotion.height));
    // Both effects advance by the frame's xSpeed, so one that is playing keeps pace with the run.
    attackEffectArm->setPositionX(attackEffectArm->getPositionX() + heroMotion.xSpeed);
    perfectEffectArm->setPositionX(perfectEffectArm->getPositionX() + heroMotion.xSpeed);
}
