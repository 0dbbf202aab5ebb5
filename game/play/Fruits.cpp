// Fruit power-ups: pickup, the effect state machine (magnet, golden, cover, rush) and the
// effect armatures that follow the hero.
#include "play/GameLayer.h"

#include <cfloat>
#include <cmath>

#include "anim/Armature.h"
#include "config/ContentTables.h"
#include "config/GameCfg.h"
#include "config/Sound.h"
#include "config/Tasks.h"

namespace {

const eng::Vec2 kParked{-1000.f, -1000.f};
constexpr eng::Color3B kGold{255, 215, 0};
// Must not be 0, since a golden timer at 0 means its phase is not running.
constexpr float kGoldenStart = 1e-05f;

// Movement names per effect: started looping while active, played once at the end.
constexpr const char* kStartMovement[4] = {"Magnet", nullptr, "COVER", "RUSH"};
// The null entries are never played: golden has no effect armature, and neither golden nor the
// magnet gets an end armature.
constexpr const char* kEndMovement[4] = {nullptr, nullptr, "COVERdead", "rushover2"};
// Sub-kind counted by the fruit task, per effect.
constexpr uint16_t kTaskParam[4] = {4, 2, 1, 3};

}  // namespace

// Makes the effect armatures once and parks them off screen, so that a status change only has to
// move one and play a movement. All are built from the same armature; the movement name picks what
// is shown.
void GameLayer::createFruitEffectArms() {
    fruitOffsets = {eng::Vec2(0.f, 0.f), eng::Vec2(0.f, 0.f),
                    eng::Vec2(cfg->lufy_cover_x_offset, cfg->lufy_cover_y_offset),
                    eng::Vec2(0.f, 40.f)};
    auto make = [this](float scale) {
        auto arm = eng::Armature::create("Magnet");
        // Top centre, the same point the hero's position stands for, so the offsets can be added
        // to that position directly.
        arm->setAnchorPoint({0.5f, 1.f});
        arm->setScale(scale);
        arm->setPosition(kParked);
        addChild(arm, 102);
        return arm.get();
    };
    fruitEffectArms[FRUIT_MAGNET] = make(1.f);
    fruitEffectArms[FRUIT_COVER] = make(cfg->cover_scale);
    fruitEffectArms[FRUIT_RUSH] = make(1.f);
    fruitEndArms[FRUIT_COVER] = make(cfg->cover_scale);
    fruitEndArms[FRUIT_RUSH] = make(1.f);
}

void GameLayer::createFruit() {
    const DUNGEON_CFG* row = CONFIG::getDungeonCfg(stageId);
    if (!row) return;
    // The order must follow the values of FRUIT_EFFECT, because the list index is cast to the kind
    // below.
    const std::vector<eng::Vec2>* lists[4] = {&row->magnet, &row->golden, &row->cover, &row->rush};
    for (int kind = 0; kind < 4; ++kind)
        events.placeFruits(*lists[kind], this, 2, kind, [this, kind](eng::Armature* fruit) {
            fruits.emplace(fruit, static_cast<FRUIT_EFFECT>(kind));
            // The training stage reveals its rush fruit when the lesson comes.
            if (stageId == 0 && kind == FRUIT_RUSH) fruit->setVisible(false);
        });
}

// Collects every fruit the hero reaches in this step. The loop advances by hand because a
// collected fruit is erased on the way, and erase hands back the next entry.
void GameLayer::checkFruitColl(float /*dt*/, const eng::Rect& rect) {
    for (auto it = fruits.begin(); it != fruits.end();) {
        eng::Armature* fruit = it->first;
        const float heroX = getRoleX(), fruitX = fruit->getPositionX();
        // The fruit's picture, which takes its bones to work out, only for one near enough.
        if (!HeroStep::fruitNear(heroX, fruitX) ||
            !HeroStep::fruitInReach(heroX, rect, fruitX, fruit->getBoundingBox())) {
            ++it;
            continue;
        }
        FRUIT_EFFECT kind = it->second;
        ++fruitCount;
        // Set here as well as in changeFruitStatus, which returns early while the magnet is
        // active: a second magnet thus restarts the time of the running one. A second rush fruit
        // restarts only the magnet, not the rush.
        if (kind == FRUIT_MAGNET) magnetTimer = FLT_EPSILON;
        changeFruitStatus(kind, FRUIT_ACTIVE);
        if (kind == FRUIT_RUSH) {  // a rush brings a magnet with it
            magnetTimer = FLT_EPSILON;
            changeFruitStatus(FRUIT_MAGNET, FRUIT_ACTIVE);
        }
        CONFIG::incTaskCompleteCount(CONFIG::TASK_FRUIT, kTaskParam[kind]);
        it = fruits.erase(it);
        removeChild(fruit);
        CONFIG::playEffect("music/get_item.ogg");
    }
}

// Accepts two moves: idle to active, and active to ending. Anything else is ignored, so a repeated
// command does not restart an effect, and one still playing its end cannot be started again until
// it is idle. Golden refuses the ending command, as handleGolden ends it by its own timers.
void GameLayer::changeFruitStatus(FRUIT_EFFECT kind, FRUIT_EFFECT_STATUS status) {
    if (status == FRUIT_ACTIVE) {
        if (fruitStatus[kind] != FRUIT_IDLE) return;
        if (eng::Armature* arm = fruitEffectArms[kind]) {
            arm->setPosition(roleArm->getPosition() + fruitOffsets[kind]);
            arm->getAnimation()->play(kStartMovement[kind], -1, 1);
        }
        switch (kind) {
            case FRUIT_GOLDEN:
                roleScale = 1.5f;
                shadowScaleNow = cfg->shadow_scale * 1.5f;
                // The position is the top of the body, so a taller hero has to be lifted to make
                // room below it.
                roleArm->setPositionY(getRoleY() + 45.f);
                goldenGrowTimer = kGoldenStart;
                break;
            case FRUIT_MAGNET:
                // Leaves a timer alone that the pickup has already started; any other caller gets
                // it started here.
                if (magnetTimer == 0.f) magnetTimer = FLT_EPSILON;
                break;
            case FRUIT_RUSH:
                heroMotion.rushTimer = FLT_EPSILON;
                fillFloor(curMap);
                break;
            case FRUIT_COVER:
                break;
        }
        fruitStatus[kind] = FRUIT_ACTIVE;
        return;
    }
    if (status != FRUIT_ENDING || kind == FRUIT_GOLDEN || fruitStatus[kind] != FRUIT_ACTIVE) return;
    if (eng::Armature* arm = fruitEffectArms[kind]) {
        arm->setPosition(kParked);
        arm->stopAllActions();
    }
    if (eng::Armature* end = fruitEndArms[kind]) {
        end->setPosition(roleArm->getPosition() + fruitOffsets[kind]);
        // Set before play so that the end of this movement reaches fruitBreakEnd, which alone
        // takes cover and rush back to idle.
        end->getAnimation()->setMovementEventCallFunc(
            [this](eng::Armature* a, eng::MovementEventType type, const std::string& id) {
                fruitBreakEnd(a, type, id);
            });
        end->getAnimation()->play(kEndMovement[kind], -1, 0);
    }
    // The magnet has no end movement to wait for, so it is idle at once and can be picked up
    // again.
    fruitStatus[kind] = kind == FRUIT_MAGNET ? FRUIT_IDLE : FRUIT_ENDING;
}

// The last step of cover and rush: parks the end armature and frees the effect for the next fruit.
// The movement name tells which of the two has finished.
void GameLayer::fruitBreakEnd(eng::Armature* arm, eng::MovementEventType type,
                              const std::string& id) {
    if (type != eng::COMPLETE) return;
    arm->getAnimation()->setMovementEventCallFunc(nullptr);
    arm->setPosition(kParked);
    if (id == "COVERdead") fruitStatus[FRUIT_COVER] = FRUIT_IDLE;
    if (id == "rushover2") fruitStatus[FRUIT_RUSH] = FRUIT_IDLE;
}

// Runs golden through three timed phases: one second of growth, a hold of goldenHoldDuration, one
// second of shrinking. Each phase has its own timer and starts the next one as it finishes. The
// cover's armatures are scaled along even when no cover is active, so one picked up meanwhile has
// the right size.
void GameLayer::handleGolden(float dt) {
    const float gap = 1.f - cfg->scale;
    const float coverGap = cfg->cover_scale_big - cfg->cover_scale;
    eng::Armature* cover = fruitEffectArms[FRUIT_COVER];
    eng::Armature* coverEnd = fruitEndArms[FRUIT_COVER];

    if (goldenGrowTimer != 0.f) {
        float t = goldenGrowTimer + dt;
        goldenGrowTimer = t;
        if (t < 1.f) {
            roleArm->setColor(kGold);
            // Linear from cfg->scale towards 1: with a scale of 0.6 the gap is 0.4, and at t = 0.5
            // the hero is drawn at 0.8.
            roleArm->setScale(cfg->scale + gap * t);
            cover->setScale(cfg->cover_scale + coverGap * t);
        } else {
            goldenGrowTimer = 0.f;
            goldenHoldTimer = kGoldenStart;
            cover->setScale(cfg->cover_scale_big);
            coverEnd->setScale(cfg->cover_scale_big);
        }
    }
    // Checked after the growth block, so the hold already counts the frame in which growth ended;
    // the shrink block below follows the hold in the same way.
    if (goldenHoldTimer != 0.f && goldenShrinkTimer == 0.f) {
        goldenHoldTimer += dt;
        if (goldenHoldTimer >= goldenHoldDuration) {
            goldenHoldTimer = 0.f;
            goldenShrinkTimer = 0.0001f;
        }
    }
    if (goldenShrinkTimer != 0.f) {
        float t = goldenShrinkTimer + dt;
        goldenShrinkTimer = t;
        if (t < 1.f) {
            roleArm->setScale(1.f - gap * t);
            cover->setScale(cfg->cover_scale_big - coverGap * t);
        } else {
            goldenShrinkTimer = 0.f;
            roleArm->setScale(cfg->scale);
            roleArm->setColor(eng::Color3B::white());
            // Only now can golden start again; a golden fruit taken during any of the three phases
            // is counted but changes nothing else in the effect.
            fruitStatus[FRUIT_GOLDEN] = FRUIT_IDLE;
            roleScale = 1.f;
            shadowScaleNow = cfg->shadow_scale;
            cover->setScale(cfg->cover_scale);
            coverEnd->setScale(cfg->cover_scale);
        }
    }
}

// Keeps the effects on the hero as it moves: the looping armature while active, the end armature
// while ending. Idle effects are left where they are parked, and golden yields null because it has
// no armature.
void GameLayer::updateFriutPos(float /*dt*/) {
    for (int k = 0; k < 4; ++k) {
        eng::Armature* arm = fruitStatus[k] == FRUIT_ACTIVE   ? fruitEffectArms[k]
                             : fruitStatus[k] == FRUIT_ENDING ? fruitEndArms[k]
                                                              : nullptr;
        if (arm) arm->setPosition(roleArm->getPosition() + fruitOffsets[k]);
    }
}
