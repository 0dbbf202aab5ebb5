/*
 * Drives a fight from building its scene to opening its result. createFightScene records the
 * stage, createScene builds the layers and moves the singleton into the new scene, and initGame
 * resets the per-fight state. While running is 0, update feeds preLoading, which brings up
 * backdrops, cover, game layer and ready-go in turn; startGame then sets running, and each frame
 * steps hero, camera, HUD, gifts and stage end. pause stops that loop by setting frozen and
 * pushing a modal scene. Commands enter through onCmd, purchases and prizes through doBuy.
 */
#include "fight/GameCtrl.h"

#include <algorithm>
#include <cmath>

#include "actions/Actions.h"
#include "anim/Armature.h"
#include "base/CocoUtilScreen.h"
#include "base/MsgFormat.h"
#include "base/Random.h"
#include "base/Time.h"
#include "bridge/JniBridge.h"
#include "bridge/UMSDK.h"
#include "config/ContentTables.h"
#include "config/GameCfg.h"
#include "config/MsgTable.h"
#include "config/PkBlob.h"
#include "config/PkBlobFile.h"
#include "config/Sound.h"
#include "config/Tasks.h"
#include "config/Vitality.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "fight/PauseUI.h"
#include "fight/PkStatusLayer.h"
#include "fight/RunRules.h"
#include "nodes/ColorLayer.h"
#include "nodes/Label.h"
#include "nodes/RenderTexture.h"
#include "nodes/Sprite.h"
#include "play/GameLayer.h"
#include "render/TextureCache.h"

namespace {

constexpr int kCoverLineTag = 1234;
constexpr int kCoverHeroTag = 2345;
constexpr float kDefaultLabelSize = 12.f;

// Returns the slot by reference so that destroyInstance empties the same pointer getInstance
// fills; after that the next getInstance builds a new controller.
std::shared_ptr<GameCtrl>& instanceSlot() {
    static std::shared_ptr<GameCtrl> instance;
    return instance;
}

}  // namespace

GameCtrl::GameCtrl() = default;

GameCtrl* GameCtrl::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot = std::shared_ptr<GameCtrl>(new GameCtrl());
    return slot.get();
}

void GameCtrl::destroyInstance() {
    auto& slot = instanceSlot();
    if (!slot) return;
    // The parent scene shares ownership of its children, so resetting the slot alone would leave
    // the controller alive in that scene.
    slot->removeFromParent();
    slot.reset();
}

std::shared_ptr<eng::Scene> GameCtrl::createFightScene(unsigned id) {
    stageId = id;
    const DUNGEON_CFG* row = CONFIG::getDungeonCfg(id);
    // A stage without a table row counts as one without a boss.
    bossStage = row && row->boss ? 1 : 0;
    return createScene();
}

std::shared_ptr<eng::Scene> GameCtrl::createScene() {
    auto scene = eng::Scene::create();
    scene->setName("GameCtrl");
    auto bg = eng::Layer::create();
    auto mid = eng::Layer::create();
    scene->addChild(bg, 0);
    scene->addChild(mid, 1);
    auto hudLayer = PkStatusLayer::create();
    scene->addChild(hudLayer, 3, TAG_HUD);

    midPool.clear();

    // The singleton may still hang in the previous fight's scene and must leave that parent before
    // it can join the new one.
    auto self = getShared();
    removeFromParent();
    scene->addChild(self);
    // initGame adds the cover to fightScene, so this has to be set before that call.
    fightScene = scene.get();
    eng::TextureCache::getInstance().removeUnusedTextures();

    initGame(bg.get(), mid.get(), hudLayer.get());
    CONFIG::playMusic("music/fight.mp3");
    return scene;
}

// Clears what the previous fight left in this long-lived object. The node pointers kept here do
// not own anything: the nodes belong to the scene tree, so a pointer must be nulled when its node
// goes.
void GameCtrl::initGame(eng::Layer* bg, eng::Layer* mid, PkStatusLayer* hudLayer) {
    bgLayer = bg;
    midLayer = mid;
    hud = hudLayer;
    reviveGranted = 0;
    countdownEnabled = 1;
    reviveCount = 0;
    stageLength = 0.f;
    bossAlertLayer = nullptr;
    bossAlertTip = nullptr;
    bossAlertTime = 0.f;
    bossAlertPhase = BOSS_ALERT_NONE;
    frozen = itemsChanged = endApproachStarted = 0;
    giftOneThirdShown = giftTwoThirdsShown = revivePending = 0;
    preloadStarted = fightLayerCreated = readyGoStarted = running = 0;
    gameLayer = nullptr;
    tutorialLayer = nullptr;
    readyGoArm = nullptr;
    cameraState = RunRules::CAMERA_WAITING;
    cameraX = cameraY = 0.f;
    bgSpriteA = bgSpriteB = midSpriteA = midSpriteB = nullptr;
    bgScroll = midScroll = 0.f;
    bgWraps = midWraps = 0;
    bgWidth = midWidth = 0.f;
    pauseMode = PAUSE_NONE;
    pauseScene.reset();

    UMSDK::umStartLevel(stageId);
    scheduleUpdate();
    const eng::Size win = cfg->win_size;
    auto cover = eng::ColorLayer::create({0, 0, 0, 255}, win.width, win.height);
    fightScene->addChild(cover, 10000);
    coverLayer = cover.get();
    // Starting at a full second makes the first timed call of preLoading show a line at once.
    coverTimer = 1.f;
    coverLineCount = coverTicks = 0;
    if (bossStage) prepareBossAlert();
}

void GameCtrl::prepareBossAlert() {
    const float W = cfg->win_size.width, H = cfg->win_size.height;
    auto layer = eng::ColorLayer::create({255, 0, 0, 100}, W, H);
    layer->setVisible(false);
    fightScene->addChild(layer, 4);
    bossAlertLayer = layer.get();
    auto tip = eng::Sprite::create("tutor/BOSS01.png");
    tip->setPosition(W * 0.5f, H * 0.5f);
    tip->reserveActions(1);
    layer->addChild(tip, CocoUtil::Z_TIP, CocoUtil::TAG_TIP);
    bossAlertTip = tip.get();
    bossAlertPulse = CocoUtil::tipPulse();
}

// Spreads the loading over frames so that the cover can be drawn in between. The first call
// prepares effects, backdrops and tutorial; later calls add a line about once a second; after the
// fourth line come the game layer and, one call later, the ready-go. From then on coverLayer is
// null and calls return early until startGame ends the loading phase.
void GameCtrl::preLoading(float dt) {
    if (!preloadStarted) {
        CONFIG::preloadFightEffects();
        stepInitBgLayer();
        stepInitMidLayer2();
        stepInitTeach();
        preloadStarted = 1;
        return;
    }
    if (!coverLayer) return;
    const float W = cfg->win_size.width, H = cfg->win_size.height;
    coverTimer += dt;
    if (coverTimer >= 1.f) {
        auto line = eng::Label::createWithSystemFont(CONFIG::getEnteringFightStr(coverLineCount),
                                                     kDefaultLabelSize + 2.f);
        ++coverLineCount;
        line->setAnchorPoint({0.5f, 0.5f});
        // The count has just been raised, so the first four lines sit 75, 50, 25 and 0 above the
        // middle, each below the one before.
        line->setPosition(W * 0.5f, H * 0.5f + 100.f - 25.f * coverLineCount);
        coverLayer->addChild(line, 0, kCoverLineTag);
        coverTimer = 0.f;
        ++coverTicks;
        // Runner and speed lines are made on the first tick only; the tag tells later ticks that
        // they exist.
        if (!coverLayer->getChildByTag(kCoverHeroTag)) {
            auto hero = eng::Armature::create(pkBlob->curRole ? "Zoro00" : "lufy0");
            hero->setScale(cfg->scale);
            hero->setAnchorPoint({0.5f, 1.f});
            hero->setPosition(W - 100.f, 150.f);
            hero->getAnimation()->play("RUN", -1, 1);
            coverLayer->addChild(hero, 0, kCoverHeroTag);
            auto lines = eng::Armature::create("ScreenTX");
            lines->setAnchorPoint({0.5f, 1.f});
            lines->setPosition(hero->getPosition() + eng::Vec2(cfg->role_speedline_offset_x,
                                                               cfg->role_speedline_offset_y));
            lines->getAnimation()->play("RENspeedline", -1, 1);
            coverLayer->addChild(lines);
        }
    }
    // Between the third and fourth tick the hero speeds off: the moves add up.
    if (coverTicks == 3)
        coverLayer->getChildByTag(kCoverHeroTag)
            ->runAction(eng::MoveBy::create(10.f, {200.f, 0.f}));
    // Reached in the same call as the fourth tick. The return leaves the ready-go to the next
    // call, so building the game layer does not share a frame with it.
    if (!fightLayerCreated && coverTicks > 3) {
        stepInitFight();
        fightLayerCreated = 1;
        return;
    }
    if (!readyGoStarted && coverTicks > 3) {
        fightScene->removeChild(coverLayer);
        coverLayer = nullptr;
        stepPlayReadyGo();
        readyGoStarted = 1;
    }
}

void GameCtrl::stepInitFight() {
    auto layer = GameLayer::create(stageId, CONFIG::getDungeonTmx(stageId).tmx, *this);
    fightScene->addChild(layer, 2, TAG_GAME_LAYER);
    gameLayer = layer.get();
}

void GameCtrl::stepPlayReadyGo() {
    const float W = cfg->win_size.width, H = cfg->win_size.height;
    auto arm = eng::Armature::create("TX-readygo");
    arm->setPosition(W * 0.5f, H * 0.5f);
    arm->getAnimation()->play("ready", -1, 0);
    // Our armatures report START at the first update after play; the run starts with the
    // next event, when "ready" has been shown to its end.
    arm->getAnimation()->setMovementEventCallFunc(
        [this](eng::Armature*, eng::MovementEventType type, const std::string&) {
            if (type != eng::START) startGame();
        });
    fightScene->addChild(arm, 100);
    readyGoArm = arm.get();
    CONFIG::playEffect("music/readyGo.ogg");
    // startGame only hides the armature and forgets it; this sequence is what takes the node out
    // of the scene.
    arm->runAction(eng::Sequence::create({eng::DelayTime::create(4.f), eng::RemoveSelf::create()}));
}

// Turns the loading phase into the run. The null check lets a second movement event pass without
// effect, and the game layer is reset before running is set, so the first frame of the run starts
// from a fresh hero.
void GameCtrl::startGame() {
    if (!readyGoArm) return;
    readyGoArm->getAnimation()->setMovementEventCallFunc(nullptr);
    readyGoArm->setVisible(false);
    readyGoArm = nullptr;
    gameLayer->reset();
    running = 1;
}

// One frame, in an order that matters: the hero moves first, the camera follows by the distance
// moved, and the HUD, gifts, stage end and death test then use the new positions. Anything that
// sets frozen takes effect from the next frame, as the rest of the current one still runs.
void GameCtrl::update(float dt) {
    if (!running) {
        preLoading(dt);
        return;
    }
    if (frozen) return;
    // A granted revival waits for the first frame that is not frozen. The hero is placed relative
    // to the camera rather than where he died, so he comes back at his usual offset in view.
    if (revivePending) {
        ++reviveCount;
        gameLayer->relive();
        gameLayer->setRolePos({cameraX + cfg->role_offset_x, 400.f});
        revivePending = 0;
    }
    const float dx = gameLayer->updateRole(dt);
    // A dx of exactly 0 ends the frame here, so everything below, the death test included, waits
    // for a frame with movement.
    if (dx == 0.f) return;
    const float x = gameLayer->getRoleX();
    if (tutorialLayer) tutorial(x, dt);

    // followHero may correct this copy through its reference. The progress, gift and end tests
    // below keep using the uncorrected x; the layer gets the corrected one.
    float pulledX = x;
    if (RunRules::followHero(cameraState, cameraX, dx, pulledX, gameLayer->getRoleState(), *cfg)) {
        // The configured intervals are counts of frames, and dividing by frame_rate turns them
        // into seconds: 2 frames at 60 a second give about 0.033.
        schedule([this](float t) { updateBgLayer(t); }, cfg->update_background / cfg->frame_rate,
                 "updateBgLayer");
        schedule([this](float t) { updateMidLayer(t); }, cfg->update_midground / cfg->frame_rate,
                 "updateMidLayer");
        schedule([this](float t) { incVit(t); }, 30.f, "incVit");
    }
    if (pulledX != x) gameLayer->setRolePos({pulledX, gameLayer->getRoleY()});
    setCameraView(gameLayer, cameraX, cameraY);
    if (tutorialLayer) setCameraView(tutorialLayer, cameraX, cameraY);

    hud->updateMeter(static_cast<int>(cameraX));
    // A percentage of the length laid so far: x at 300 of 1200 gives 25.
    hud->updateProgress(x / stageLength * 100.f);

    // Stage 0 offers no gifts. On a length of 900 they open at 300 and 600; the flags are needed
    // because each condition stays true for the rest of the run.
    if (stageId != 0) {
        if (!giftOneThirdShown && x >= stageLength / 3) {
            giftOneThirdShown = 1;
            openGift();
        }
        if (!giftTwoThirdsShown && x >= stageLength / 3 + stageLength / 3) {
            giftTwoThirdsShown = 1;
            openGift();
        }
    }
    // On a boss stage reaching the end does not win; only the warning is driven from here.
    if (bossStage) bossAlert(x, stageLength, dt);
    if (!bossStage) {
        const RunRules::EndStep end =
            RunRules::endApproach(endApproachStarted, x, stageLength, *cfg);
        if (end != RunRules::END_NOT_YET) {
            gameLayer->setSpeed(cfg->end_speed);
            cameraState = RunRules::CAMERA_STOPPED;
        }
        if (end == RunRules::END_WIN) {
            // frozen is set here without a modal screen: it holds the loop and the commands until
            // stageWon opens the result.
            gameLayer->roleWin();
            frozen = 1;
        }
    }
    gameLayer->updateTmx(cameraX);
    if (RunRules::heroLost(x, gameLayer->getRoleY(), cameraX, *cfg)) gameLayer->roleDie();
}

void GameCtrl::setCameraView(eng::Node* layer, float cx, float cy) {
    // A look-at straight down the z axis from (cx, cy) shifts the layer by (-cx, -cy).
    const eng::AffineTransform view = eng::AffineTransform::translation(-cx, -cy);
    layer->setAdditionalTransform(&view);
}

// Splits a roll of 0 to 99 into 33, 33 and 34 chances: 0 to 32 opens the vitality gift, 33 to 65
// the coins, 66 to 99 an item.
void GameCtrl::openGift() {
    const long r = BASE::rand48() % 100;
    pause(r <= 32 ? PAUSE_GIFT_VIT : r <= 65 ? PAUSE_GIFT_COIN : PAUSE_GIFT_ITEM);
}

// Called each moving frame of a boss stage, but its clock starts only within three
// pop_boss_win_dis of the end: with a length of 3000 and a distance of 200, from x = 2400 on.
void GameCtrl::bossAlert(float x, float length, float dt) {
    if (x < length - 3 * cfg->pop_boss_win_dis || bossAlertTime >= 3.f) return;
    if (!bossAlertLayer) prepareBossAlert();
    auto showTip = [&] {  // the tip starts its pulse afresh with each blink
        // The one pulse action is shared by the blinks, so its previous run is stopped and the
        // scale put back before it runs again.
        bossAlertTip->stopAllActions();
        bossAlertTip->setScale(1.f);
        bossAlertTip->runAction(bossAlertPulse);
    };
    bossAlertTime += dt;
    const float t = bossAlertTime;
    // Three blinks of the red tint and the warning within 2.5 s: blink n shows through the
    // first half of second n, the tint is hidden through the other half.
    if (t >= 2.5f) {
        bossAlertLayer->setVisible(false);
        bossAlertPhase = BOSS_ALERT_OVER;
        return;
    }
    // Truncation gives the blink's number: at 1.3 s it is blink 1 with 0.3 left over, so the tint
    // shows, and at 1.7 s it is hidden. The phase equals that number only until the blink is shown
    // and is then raised by one, so the tip starts once per blink and not in each frame.
    const auto blink = static_cast<uint32_t>(t);
    if (t - static_cast<float>(blink) >= 0.5f) {
        bossAlertLayer->setVisible(false);
    } else if (bossAlertPhase == blink) {
        // The first comes over the lessons' layer, as it comes last.
        if (blink == 0) bossAlertLayer->moveToFrontOfItsZ();
        bossAlertLayer->setVisible(true);
        showTip();
        bossAlertPhase = static_cast<BOSS_ALERT_PHASE>(blink + 1);
    }
}

void GameCtrl::pause(int mode) {
    eng::Director& director = eng::Director::getInstance();
    auto ui = PauseUI::create(mode, gameLayer);
    // Nothing has been changed yet, so a mode without a screen leaves the fight running.
    if (!ui) return;
    auto scene = eng::Scene::create();
    scene->setName("PauseUI");
    // The fight itself, not whatever screen is on top: the revival screen hands over to the
    // lose result in the same frame, before its own scene is popped.
    if (eng::Scene* shown = fightScene ? fightScene : director.getRunningScene()) {
        if (auto shot = eng::RenderTexture::snapshot(*shown)) scene->addChild(shot);
    }
    scene->addChild(ui, 9999, TAG_PAUSE_UI);
    frozen = 1;
    pauseMode = mode;
    // Refers to the inner scene, not to the transition that may wrap it below, because getPauseUI
    // searches this scene for its tagged child. Being weak, it also shows when the screen has
    // gone.
    pauseScene = scene;
    std::shared_ptr<eng::Scene> shown = scene;
    if (mode == PAUSE_WIN || mode == PAUSE_LOSE)
        shown =
            CocoUtil::selectTrans(scene, cfg->scene_jiesuan_2_main, cfg->scene_jiesuan_2_main_time);
    director.pushScene(shown);
}

void GameCtrl::createFruit_N(const std::vector<eng::Vec2>& points, eng::Node* layer, int z,
                             int kind, const std::function<void(eng::Armature*)>& made) {
    static constexpr const char* kMovement[4] = {"magnet", "golden", "cover", "rush"};
    // kind indexes the four names above, so a value outside 0 to 3 creates nothing.
    if (kind < 0 || kind > 3) return;
    for (const eng::Vec2& p : points) {
        auto fruit = eng::Armature::create("FruitFly");
        fruit->getAnimation()->play(kMovement[kind], -1, 1);
        // The two moves cancel out, so the fruit is back at its point every 1.33 s and does not
        // drift.
        fruit->runAction(eng::RepeatForever::create(
            eng::Sequence::create({eng::MoveBy::create(0.6666667f, {0.f, -80.f}),
                                   eng::MoveBy::create(0.6666667f, {0.f, 80.f})})));
        fruit->setPosition(p);
        layer->addChild(fruit, z);
        if (made) made(fruit.get());
    }
}

int GameCtrl::getPauseMode() const {
    // pauseMode keeps its last value after a screen closes, so the life of the scene decides
    // whether it still counts.
    return pauseScene.expired() ? PAUSE_NONE : pauseMode;
}

PauseUI* GameCtrl::getPauseUI() const {
    auto scene = pauseScene.lock();
    return scene ? scene->getChildByTag<PauseUI>(TAG_PAUSE_UI) : nullptr;
}

void GameCtrl::onCmd(FIGHT_CMD cmd) {
    // While frozen a modal screen is up, or the stage is won and its result is on the way: a
    // pause opened then would unfreeze the loop after the win when it closes.
    if (!running || (frozen && !lessonShowing())) return;
    // Tested before the tutorial branch, so a lesson cannot fire a skill that is still cooling
    // down either.
    if (cmd == CMD_SKILL && !hud->skillReady()) return;
    if (tutorialLayer) {
        onTutorCmd(cmd);
        return;
    }
    switch (cmd) {
        case CMD_JUMP:
            gameLayer->keyUP();
            break;
        case CMD_ATTACK:
            gameLayer->setAttacking(true);
            break;
        case CMD_PAUSE:
            pause(PAUSE_MENU);
            break;
        case CMD_SKILL:
            gameLayer->fireSkill();
            break;
        default:
            break;
    }
}

void GameCtrl::setRoleSpeed(float s) {
    if (gameLayer) gameLayer->setSpeed(s);
}

float GameCtrl::getRoleSpeed() const {
    return gameLayer ? gameLayer->getSpeed() : 0.f;
}

void GameCtrl::onKeyReleased(eng::KeyCode key) {
    if (key == eng::KeyCode::Back || key == eng::KeyCode::Escape) getInstance()->gameExit();
}

// Times are compared in whole seconds: presses at 100 and 101 quit, while presses at 100 and 102
// show the hint twice, the second one counting as a new first press.
void GameCtrl::gameExit() {
    const int32_t now = BASE::now();
    // A clock set back since the last press must not turn one press into a quit.
    if (now - lastBackPress > 1 || now < lastBackPress) {
        lastBackPress = now;
        jniShowQuitMsg();
        return;
    }
    // The record is written before the shutdown calls, so quitting keeps the progress made so far.
    CONFIG::savePkBlob();
    UMSDK::umEnd();
    eng::Director::getInstance().end();
}

void GameCtrl::incVit(float dt) {
    CONFIG::incVit(dt);
}

namespace {

constexpr uint16_t kVitalityItem = 5;

// The items kept as counts in the record, which doBuy adds through addItem.
bool isPackItem(uint16_t item) {
    return (item >= 1 && item <= 4) || item == 9;
}

// Whether buying the item would add nothing.
bool atCap(uint16_t item) {
    // Vitality and pack items are the ones with a cap that blocks a sale; for other items this is
    // false.
    if (item == kVitalityItem) return pkBlob->vitality >= cfg->max_vit;
    return isPackItem(item) && pkBlob->getItemNums(item) >= PK_BLOB::kMaxItemCount;
}

}  // namespace

std::string GameCtrl::fullText(uint16_t item) {
    if (item == kVitalityItem) return CONFIG::msgText(75);
    return BASE::formatMsg(CONFIG::msgText(76), unsigned(PK_BLOB::kMaxItemCount));
}

// The checks come before any change, so a Refused or Full result leaves the record as it was. The
// price is taken once per call whatever the count: 3 of an item with a coinValue of 500 cost 500.
// A free grant skips both the cap test and the charge.
GameCtrl::Purchase GameCtrl::doBuy(uint16_t item, uint16_t count, bool free) {
    const ITEM_CFG* row = CONFIG::getItemCfg(item);
    if (!row) return Purchase::Refused;
    if (!free && atCap(item)) return Purchase::Full;
    auto charge = [&] {
        if (free) return true;
        // Compared before subtracting, so a balance below the price is refused untouched.
        if (row->coinValue > pkBlob->coins) return false;
        pkBlob->coins -= row->coinValue;
        return true;
    };
    if (isPackItem(item)) {
        if (!charge()) return Purchase::Refused;
        pkBlob->addItem(item, count);
    } else if (item >= 201 && item <= 205) {
        // For these items coinValue is the amount credited, not a price. The sum is taken in 64
        // bits so that it cannot wrap before the cap applies: 99,999,900 plus 500 ends at
        // 100,000,000.
        const uint64_t sum = uint64_t(pkBlob->coins) + row->coinValue;
        pkBlob->coins = static_cast<uint32_t>(std::min<uint64_t>(sum, GameCtrl::MAX_COINS));
    } else if (item == kVitalityItem) {
        if (!charge()) return Purchase::Refused;
        // Adds only what fits: 95 plus 10 under a cap of 100 gives 100.
        const uint32_t vit = std::min<uint32_t>(pkBlob->vitality + uint32_t(count), cfg->max_vit);
        pkBlob->vitality = static_cast<uint16_t>(vit);
    }
    itemsChanged = 1;
    if (!free) UMSDK::umBuy(item, 1, row->coinValue);
    CONFIG::savePkBlob();
    return Purchase::Bought;
}

int GameCtrl::getTaskPrize() {
    if (!CONFIG::canGetTaskPrize()) return 0;
    const TASK_CFG& task = CONFIG::getTaskCfg(pkBlob->taskId);
    // The prize is handed out before randTask can replace the current task it is read from.
    doBuy(task.prizeId, static_cast<uint16_t>(task.prizeNum), true);
    pkBlob->taskPrizesToday = static_cast<uint8_t>(pkBlob->taskPrizesToday + 1);
    // The count has just been raised, so the day's first and second prizes draw a new task and the
    // third leaves the current one in place.
    if (pkBlob->taskPrizesToday <= 2) pkBlob->randTask();
    // The grant above saved the prize; the day's count must reach the file too, or a restart
    // would hand the same prize out again.
    CONFIG::savePkBlob();
    return 1;
}

void GameCtrl::setTeachStage(E_TEACH_STAGE stage, E_TEACH_STAGE_STATUS status) {
    teachStage = stage;
    teachStatus = status;
}

// True only while this lesson is still the current one. Once teachStage moves on it is false
// again, so it cannot tell whether an earlier lesson was completed; doubleJumpTaught compares the
// order of the stages for that.
bool GameCtrl::isStageOver(E_TEACH_STAGE stage) const {
    return teachStage == stage && teachStatus == TEACH_OVER;
}

bool GameCtrl::isStageOnGoing(E_TEACH_STAGE stage) const {
    return teachStage == stage && teachStatus == TEACH_ONGOING;
}
