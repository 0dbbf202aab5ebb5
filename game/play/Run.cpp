// The run's frame: construction and set-up of the layer, the start of the run with the items
// carried into it, hit points, damage numbers, revival, death and the win.
#include "play/GameLayer.h"

#include <cfloat>
#include <cstdio>
#include <set>

#include "actions/Actions.h"
#include "anim/Armature.h"
#include "anim/ArmatureDataManager.h"
#include "base/CocoUtilScreen.h"
#include "bridge/UMSDK.h"
#include "config/ContentTables.h"
#include "config/GameCfg.h"
#include "config/PkBlob.h"
#include "config/PkBlobFile.h"
#include "config/Sound.h"
#include "config/Tasks.h"
#include "nodes/LabelAtlas.h"
#include "nodes/ProgressTimer.h"
#include "nodes/Sprite.h"
#include "play/FightAssets.h"
#include "tmx/TMXTiledMap.h"

namespace {

// Sets up a stage run and carries it to its end. create builds the layer and calls init, which
// loads the armatures, sets durations and scales, and has initPlayer make the hero, his effects,
// the life bar and the first fragments. The hero stays hidden until reset shows him and spends the
// carried items. Effects are made once, wait at this far-off point and are replayed when needed.
// Changes in hit points, the death and the win are reported through events, and relive puts a dead
// hero back into the same run.
const eng::Vec2 kParked{-1000.f, -1000.f};

// Armature files the run shows.
constexpr FightAssets::ArmatureFiles kRunArmatures[] = {
    {"lufy00.png", "lufy00.plist", "lufy0.ExportJson"},
    {"Zoro000.png", "Zoro000.plist", "Zoro00.ExportJson"},
    {"TX-lufyact0.png", "TX-lufyact0.plist", "TX-lufyact.ExportJson"},
    {"TXGetcoin0.png", "TXGetcoin0.plist", "TXGetcoin.ExportJson"},
    {"ScreenTX0.png", "ScreenTX0.plist", "ScreenTX.ExportJson"},
    {"Magnet0.png", "Magnet0.plist", "Magnet.ExportJson"},
    {"TX-JUMP20.png", "TX-JUMP20.plist", "TX-JUMP2.ExportJson"},
    {"TXzuiweiSmoke0.png", "TXzuiweiSmoke0.plist", "TXzuiweiSmoke.ExportJson"},
    {"TX-WIN0.png", "TX-WIN0.plist", "TX-WIN.ExportJson"},
    {"FruitFly0.png", "FruitFly0.plist", "FruitFly.ExportJson"},
};

// Armature data of the bosses and their effects, dropped with the layer.
constexpr const char* kBossArmatureFiles[] = {
    "boss01.ExportJson",      "boss02.ExportJson",      "TEXIAO.ExportJson",
    "TXflashball.ExportJson", "TXBoss2-ACT.ExportJson", "TXBossSmoke.ExportJson",
};

// The armatures of the monsters and traps the look table names (bosses come with their stage).
void loadLookArmatures() {
    // A set, because several looks may share one armature, whose files are then listed once.
    std::set<std::string> names;
    for (const auto& [look, row] : CONFIG::monsterLookTable())
        if (!row.armature.empty() && !isBossLook(look)) names.insert(row.armature);
    std::vector<std::string> files;
    files.reserve(names.size() * 3);
    for (const std::string& n : names) {
        // An armature "m1" stands for three files: m10.png, m10.plist and m1.ExportJson.
        files.push_back(n + "0.png");
        files.push_back(n + "0.plist");
        files.push_back(n + ".ExportJson");
    }
    // The entries point into the strings of files, so they are built only once that vector is
    // complete, and it must live until ensureLoaded returns.
    std::vector<FightAssets::ArmatureFiles> sets;
    for (size_t i = 0; i + 2 < files.size(); i += 3)
        sets.push_back({files[i].c_str(), files[i + 1].c_str(), files[i + 2].c_str()});
    FightAssets::ensureLoaded(sets);
}

const char* heroArmature(bool firstRole) {
    return firstRole ? "lufy0" : "Zoro00";
}

// An effect armature parked off screen until it is needed.
std::shared_ptr<eng::Armature> parkedArmature(const char* name, float scale) {
    auto arm = eng::Armature::create(name);
    arm->setScale(scale);
    arm->setPosition(kParked);
    return arm;
}

}  // namespace

std::shared_ptr<GameLayer> GameLayer::create(unsigned stageId,
                                             const std::vector<std::string>& fragmentPaths,
                                             RunEvents& events) {
    // Set-up runs after make_shared has finished. A layer made with the constructor alone has no
    // hero, bars or fragments, so create is the way to get a usable one.
    auto layer = std::make_shared<GameLayer>(stageId, fragmentPaths, events);
    layer->init();
    return layer;
}

// events is kept by reference, so the object behind it must outlive the layer.
GameLayer::GameLayer(unsigned stage, std::vector<std::string> paths, RunEvents& runEvents)
    : stageId(stage), fragmentPaths(std::move(paths)), events(runEvents) {}

// Only the boss data is dropped here; the kRunArmatures sets are not removed.
GameLayer::~GameLayer() {
    releaseStreamedSlices();
    auto& arms = eng::ArmatureDataManager::getInstance();
    for (const char* file : kBossArmatureFiles) arms.removeArmatureFileInfo(file);
}

void GameLayer::init() {
    keyListener = eng::EventListenerKeyboard::create();
    keyListener->onKeyPressed = [](eng::KeyCode) {};
    keyListener->onKeyReleased = [this](eng::KeyCode key) { events.onKeyReleased(key); };
    addEventListener(keyListener);

    eng::ArmatureDataManager::getInstance().removeArmatureFileInfo("TX-pingji.ExportJson");
    FightAssets::ensureLoaded(kRunArmatures);
    loadLookArmatures();

    shadowBlockInset = 50.f;
    boss1FireStep = 0;
    goldenHoldDuration = 6.f;
    magnetDuration = 5.f;
    bossSmokeInterval = 1.f;
    roleSmokeInterval = 1.f;
    // roleScale and shadowScaleNow are static and may still hold the last run's values, so they
    // are set before anything below measures or places the hero.
    roleScale = 1.f;
    shadowScaleNow = cfg->shadow_scale;
    // Its position is the hero figure's, placed with it.
    heroMotion = HeroStep::startMotion(*cfg, 0.f);

    setAttacking(false);
    initPlayer();
}

void GameLayer::initPlayer() {
    skillEnded = false;
    heroMotion.floorFillLimit = 0.f;
    bossCreated = false;
    attackEndPending = false;
    skillPending = false;

    bool role1 = pkBlob->curRole == 0;
    // The row depends on the chosen role and that role's level. It can be null, which is why later
    // uses test it and fall back to 0.
    roleRow = CONFIG::getRoleBattleCfg(1, role1 ? pkBlob->role1Level : pkBlob->role2Level);
    if (roleRow) {
        // Half of hurtPercent1 percent of the attack value. With atk 200 and 150 percent that is
        // 300, halved to 150. The work is done in double and the fraction dropped only at the end.
        shotDamage =
            static_cast<unsigned>(roleRow->hurtPercent1 * double(roleRow->atk) / 100.0 * 0.5);
        // The table holds milliseconds: 800 becomes 0.8 s.
        attackInterval = static_cast<float>(roleRow->atkInterval) / 1000.f;
    }
    attackTimer = attack2Timer = 0.f;

    // The members take plain pointers. Until the addChild calls near the end, these local shared
    // pointers are what keeps the armatures alive.
    auto role = parkedArmature(heroArmature(role1), cfg->scale);
    auto smoke = parkedArmature("TXzuiweiSmoke", cfg->scale);
    auto jump2 = parkedArmature("TX-JUMP2", cfg->cover_scale);
    roleArm = role.get();
    roleSmokeArm = smoke.get();
    jump2EffectArm = jump2.get();

    createBossArm();
    prepareShots();
    preparePlanks();

    auto speedLine = eng::Armature::create("ScreenTX");
    speedLine->setAnchorPoint({0.5f, 1.f});
    speedLineArm = speedLine.get();
    createFruitEffectArms();
    std::array<std::shared_ptr<eng::Armature>, 5> lines;
    for (size_t i = 0; i < lines.size(); ++i) {
        lines[i] = parkedArmature("ScreenTX", cfg->scale);
        speedLineArms[i] = lines[i].get();
    }
    createCoinEffectArm();
    createHitNumbers();
    // Held by the layer but not added as a child; roleWin adds it to a node higher up.
    winEffect = eng::Armature::create("TX-WIN");
    createFruit();

    bloodBar = CocoUtil::createProgressTimer(this, 2, "blood_bg.png", "blood_fg.png",
                                             roleArm->getPosition(), {0.f, 0.f});
    // The bar's user data is its background node. setBloodBarPos relies on that link to move the
    // two together.
    bloodBg = static_cast<eng::Node*>(bloodBar->getUserData());
    // Comes after the bar is made, since setHP also sets the bar's percentage.
    setHP(roleRow ? roleRow->hp : 0);

    auto area = eng::Sprite::createWithSpriteFrameName("att_area.png");
    area->setOpacity(80);
    attackAreaSprite = area.get();
    attackAreaAlpha = 80;
    attackAreaRising = true;
    // Null means no boss is on stage; updateRole tests both pointers before it trails smoke behind
    // them.
    boss1Arm = boss2Arm = nullptr;
    shadowOffset = role1 ? eng::Vec2(3.f, 20.f) : eng::Vec2(10.f, 20.f);

    auto attackEffect = parkedArmature("TX-lufyact", cfg->scale);
    auto perfectEffect = parkedArmature("TX-lufyact", cfg->scale);
    attackEffectArm = attackEffect.get();
    perfectEffectArm = perfectEffect.get();

    createFragments();
    // Must precede the shadow's placement below, which is worked out from the hero's position.
    initRolePos("role", "bornPoint", roleArm, "RUN");

    // The z values stack the run: fragments at 1, the hero and most effects at 2, attack effects
    // at 12 and hit numbers at 102.
    addChild(role, 2);
    addChild(attackEffect, 12);
    addChild(perfectEffect, 12);
    addChild(smoke, 2);
    addChild(jump2, 2);
    addChild(area, 2);
    addChild(speedLine, 2);
    for (auto& line : lines) addChild(line, 2);
    // curMap and nextMap are tested one by one, so a fragment is added only where there is a map
    // for it.
    if (curMap) addChild(fragments[0], 1);
    if (nextMap) addChild(fragments[1], 1);

    auto shadow = eng::Sprite::createWithSpriteFrameName("shadow.png");
    shadow->setAnchorPoint({0.5f, 1.f});
    // Starts at the feet, one scaled height below the hero's y, and shadowOffset.y lower.
    // handleFollower takes over the placing once updates run.
    shadow->setPosition(getRoleX() + shadowOffset.x,
                        getRoleY() - roleScale * heroMotion.height - shadowOffset.y);
    addChild(shadow, 2);
    shadowSprite = shadow.get();

    // Hidden until reset starts the run.
    roleArm->setVisible(false);
    shadowSprite->setVisible(false);
}

// Measures a hero without needing a run, hence its own ensureLoaded. The temporary figure hangs
// from its top centre at the origin, so the box lies below y 0 and to both sides of x 0.
eng::Rect GameLayer::heroFigure(bool firstRole) {
    FightAssets::ensureLoaded(kRunArmatures);
    auto figure = eng::Armature::create(heroArmature(firstRole));
    figure->setScale(cfg->scale);
    figure->setAnchorPoint({0.5f, 1.f});
    figure->setPosition(0.f, 0.f);
    return figure->getBoundingBox();
}

void GameLayer::initRolePos(const std::string& /*layerName*/, const std::string& /*objectName*/,
                            eng::Armature* arm, const std::string& movement) {
    // The top-centre anchor is what makes getRoleY() the head and bottom() the feet. The start
    // position follows from the figure's height alone; the two names are not read.
    arm->setAnchorPoint({0.5f, 1.f});
    arm->setPosition(HeroStep::startPosition(arm->getBoundingBox().size.height));
    roleArm->stopAllActions();
    arm->getAnimation()->play(movement, -1, 1);
}

void GameLayer::reset() {
    // Set again from the configuration because other steps overwrite it; roleWin, for one, lowers
    // it to 3.
    heroMotion.speed = cfg->speed;
    heroMotion.xSpeed = heroMotion.ySpeed = 0.f;
    heroMotion.roleState = ROLE_GROUNDED;
    heroMotion.jumpPressed = heroMotion.doubleJumpPressed = false;

    roleArm->setVisible(true);
    shadowSprite->setVisible(true);
    STOP_ALL_ACTIONS(roleArm);
    roleArm->getAnimation()->play("RUN", -1, 1);
    speedLineArm->getAnimation()->play("RENspeedline", -1, 1);
    roleSmokeArm->getAnimation()->play("SMOKE", -1, 0);

    if (stageId == 0) return;  // the training stage never spends carried items
    bool used = false;
    // Spends one item and tells whether it did. With none in stock, or when delItem refuses, it
    // returns false and the effect is not started.
    auto use = [&used](uint16_t item) {
        if (pkBlob->getItemNums(item) == 0 || !pkBlob->delItem(item, 1)) return false;
        UMSDK::umUse(item, 1, 0.0);
        used = true;
        return true;
    };
    if (use(1)) changeFruitStatus(FRUIT_COVER, FRUIT_ACTIVE);
    if (use(2)) changeFruitStatus(FRUIT_GOLDEN, FRUIT_ACTIVE);
    // Item 3 starts a rush and a magnet together, while item 4 gives the magnet alone.
    if (use(3)) {
        changeFruitStatus(FRUIT_RUSH, FRUIT_ACTIVE);
        // A timer at 0 counts as off, so the smallest useful non-zero value starts it without
        // shortening the effect noticeably.
        magnetTimer = FLT_EPSILON;
        changeFruitStatus(FRUIT_MAGNET, FRUIT_ACTIVE);
    }
    if (use(4)) {
        magnetTimer = FLT_EPSILON;
        changeFruitStatus(FRUIT_MAGNET, FRUIT_ACTIVE);
    }
    // Saved once after all four items, and only if something was spent.
    if (used) CONFIG::savePkBlob();
}

void GameLayer::setHP(unsigned hp) {
    // A non-zero role_hp in the configuration replaces whatever value was passed in, on each call.
    if (cfg->role_hp != 0) hp = static_cast<unsigned>(cfg->role_hp);
    roleHp = hp;
    unsigned full = roleRow ? roleRow->hp : 0;
    // 30 of 120 hit points show as 25 percent. Without a role row full is 0, and the test avoids
    // dividing by it.
    if (bloodBar) bloodBar->setPercentage(full ? float(hp) / float(full) * 100.f : 0.f);
    events.lifeChanged(hp);
}

void GameLayer::setHP_Full() {
    setHP(roleRow ? roleRow->hp : 0);
}

void GameLayer::setBloodBarPos(eng::Node* node, eng::ProgressTimer* bar, float dx, float dy) {
    if (!bar) return;
    eng::Vec2 p = node->getPosition() + eng::Vec2(dx, dy);
    static_cast<eng::Node*>(bar->getUserData())->setPosition(p);
    bar->setPosition(p);
}

// Makes the labels and their actions ahead, so showing a number later only resets and restarts
// them. Two actions are reserved because growing and flying run side by side.
void GameLayer::createHitNumbers() {
    constexpr float kShowTime = 0.75f;
    for (HitNumber& number : hitNumbers) {
        auto label = eng::LabelAtlas::create("0", "ui/numeric_R.png", 20, 28, '0');
        label->setAnchorPoint({0.5f, 1.f});
        label->setPosition(kParked);
        addChild(label, 102);
        label->reserveActions(2);
        eng::LabelAtlas* shown = label.get();
        number.label = shown;
        number.grow = eng::ScaleTo::create(kShowTime, 2.f);
        // Created with no movement; hurtNumsAction sets the real distance before each flight.
        number.rise = eng::MoveBy::create(kShowTime, {});
        number.flight = eng::Sequence::create(
            {number.rise, eng::CallFunc::create([this, shown] { hurtNumsShowEnd(shown); })});
    }
}

// The labels are used in turn, so when all are showing, the oldest is cut short and reused. A
// number starts a below the node, drifts 300 to the right and ends b above it: with the node at y
// 200, a 50 and b 80, it goes from 150 to 280.
void GameLayer::hurtNumsAction(eng::Node* node, unsigned value, float a, float b) {
    HitNumber& number = hitNumbers[hitNumberIndex];
    eng::LabelAtlas* label = number.label;
    label->stopAllActions();
    label->setPosition(node->getPosition() + eng::Vec2(0.f, -a));
    label->setString(std::to_string(value));
    label->setColor(eng::Color3B::white());
    label->setScale(1.f);
    label->runAction(number.grow);
    // flight contains this same rise action, so the distance must be set before flight starts.
    number.rise->setDelta({300.f, a + b});
    label->runAction(number.flight);
    hitNumberIndex = (hitNumberIndex + 1) % hitNumbers.size();
}

void GameLayer::hurtNumsShowEnd(eng::Node* node) {
    node->setPositionX(-1000.f);
}

// Clears what the death left behind: the attack state, the dead flag, the rotation and the running
// actions. Without clearing ROLE_DEAD, updateRole would go on returning at once.
void GameLayer::relive() {
    setAttacking(false);
    attackTimer = attack2Timer = 0.f;
    heroMotion.roleState &= ~ROLE_DEAD;
    // The revived hero floats forward over the gap it fell into. A death while the last rush's
    // ending still plays must not refuse that rush: the ending is cut short.
    if (fruitStatus[FRUIT_RUSH] == FRUIT_ENDING) {
        // With its callback gone, the interrupted ending cannot report its finish into the rush
        // that starts next.
        fruitEndArms[FRUIT_RUSH]->getAnimation()->setMovementEventCallFunc(nullptr);
        fruitEndArms[FRUIT_RUSH]->setPosition(kParked);
        fruitStatus[FRUIT_RUSH] = FRUIT_IDLE;
    }
    changeFruitStatus(FRUIT_RUSH, FRUIT_ACTIVE);
    magnetTimer = FLT_EPSILON;
    changeFruitStatus(FRUIT_MAGNET, FRUIT_ACTIVE);
    roleArm->setRotation(0.f);
    roleArm->getAnimation()->play("RUN", -1, 0);
    STOP_ALL_ACTIONS(roleArm);
    // Refills the life, and through setHP also updates the bar and tells the fight. handleFollower
    // needs this too, as it does nothing at 0 hit points.
    setHP_Full();
    setBloodBarPos(roleArm, bloodBar, pkBlob->curRole == 0 ? 0.f : 45.f, 20.f);
    CONFIG::incTaskCompleteCount(CONFIG::TASK_REVIVE, 0);
}

void GameLayer::roleDie() {
    CONFIG::playEffect("music/fall_2.ogg");
    events.heroLost();
}

void GameLayer::roleWin() {
    // The hero runs on while the effect plays: updateRole takes its xSpeed from this value each
    // frame.
    heroMotion.speed = 3.f;
    // The effect made with the run, or a new one should the stage be won twice.
    auto win = winEffect && !winEffect->getParent() ? winEffect : eng::Armature::create("TX-WIN");
    win->setPosition(cfg->win_size.width * 0.5f, cfg->win_size.height * 0.5f);
    win->getAnimation()->setMovementEventCallFunc(
        [this](eng::Armature* arm, eng::MovementEventType type, const std::string& id) {
            roleWinEnd(arm, type, id);
        });
    win->getAnimation()->play("win", -1, 0);
    // Over the whole fight, clear of the camera's shift: the parent of the layer's parent, or
    // the fight scene itself when the layer sits right in it.
    eng::Node* host = getParent() ? getParent() : this;
    if (host->getParent()) host = host->getParent();
    host->addChild(win, 100);
}

// The type is not examined, so the first event of the movement ends the stage. The callback is
// removed first, which keeps later events from counting the win again.
void GameLayer::roleWinEnd(eng::Armature* arm, eng::MovementEventType /*type*/,
                           const std::string& /*id*/) {
    arm->getAnimation()->setMovementEventCallFunc(nullptr);
    CONFIG::incTaskCompleteCount(CONFIG::TASK_WIN, static_cast<uint16_t>(stageId));
    events.stageWon();
}
