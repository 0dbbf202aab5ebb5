// The tutorial of the training stage: at fixed places the fight holds still, the screen darkens
// around one control and a picture explains it; the matching command resumes the fight and
// performs the action. Ghosts on the tutorial layer keep the figures of the lesson bright
// above the darkening, which is drawn on the HUD.
#include "actions/Actions.h"
#include "anim/Armature.h"
#include "base/CocoUtilScreen.h"
#include "config/ContentTables.h"
#include "config/GameCfg.h"
#include "config/PkBlob.h"
#include "core/Scene.h"
#include "fight/GameCtrl.h"
#include "fight/LessonCommand.h"
#include "fight/PkStatusLayer.h"
#include "nodes/ProgressTimer.h"
#include "nodes/Sprite.h"
#include "play/FightAssets.h"
#include "play/GameLayer.h"

namespace {

// onTutorCmd looks for a HUD child with this tag to tell whether a darkening is up.
constexpr int kMaskTag = 39612;
// A shot counts as near when it is more than 0 and less than this distance ahead of the hero.
constexpr float kAhead = 240.f;
// Figures wait here, out of view, until a lesson gives them a place.
const eng::Vec2 kParked{-1000.f, -1000.f};

constexpr FightAssets::ArmatureFiles kTutorialArmatures[] = {
    {"monster-040.png", "monster-040.plist", "monster-04.ExportJson"},
    {"TEXIAO0.png", "TEXIAO0.plist", "TEXIAO.ExportJson"},
    {"boss010.png", "boss010.plist", "boss01.ExportJson"},
    {"lufy00.png", "lufy00.plist", "lufy0.ExportJson"},
    {"Zoro000.png", "Zoro000.plist", "Zoro00.ExportJson"},
    {"Yindao-Ludian0.png", "Yindao-Ludian0.plist", "Yindao-Ludian.ExportJson"},
    {"FruitFly0.png", "FruitFly0.plist", "FruitFly.ExportJson"},
};

// The layer keeps the figure alive; the plain pointer returned is good only as long as the layer
// holds it.
eng::Armature* addParked(eng::Node* layer, const char* name, float scale, int z = 0) {
    auto arm = eng::Armature::create(name);
    arm->setScale(scale);
    arm->setAnchorPoint({0.5f, 1.f});
    arm->setPosition(kParked);
    layer->addChild(arm, z);
    return arm.get();
}

// The copy shows the source's movement at its frame, held still, in its place; the source's
// own animation stops. False when the source plays nothing.
bool copyStill(eng::Armature* copy, eng::Armature* source) {
    // The source's movement and frame are read before its animation is stopped. On false neither
    // figure has been changed, so a copy keeps its earlier place and visibility.
    if (!copy || !source) return false;
    const std::string& movement = source->getAnimation()->getCurrentMovementID();
    if (movement.empty()) return false;
    copy->getAnimation()->play(movement, -1, 1);
    copy->getAnimation()->gotoAndPause(source->getAnimation()->getCurrentFrameIndex());
    copy->setPosition(source->getPosition());
    copy->setScaleX(source->getScaleX());
    copy->setScaleY(source->getScaleY());
    copy->setVisible(true);
    source->getAnimation()->stop();
    return true;
}

eng::Vec2 screenCentre() {
    return {0.5f * cfg->win_size.width, 0.5f * cfg->win_size.height};
}

}  // namespace

bool GameCtrl::tutorialWanted() const {
    // The lessons are laid out along the training stage; other stages never stop for them.
    return stageId == 0 && !pkBlob->hasFlag(PK_BLOB::teachDone);
}

void GameCtrl::stepInitTeach() {
    // Everything is reset before the early return, so a run without lessons keeps no pointer into
    // an earlier tutorial layer. A null tutorialLayer also makes lessonShowing answer false.
    guideJump1 = guideJump2a = guideJump2b = nullptr;
    ghostHero = ghostMonster = axeLightCopy = ghostBoss = teachFruit = axeLight = nullptr;
    bossFrame = 0;
    setTeachStage(TEACH_START, TEACH_ONGOING);
    teachTimer = 0.f;
    tutorialLayer = nullptr;
    if (!tutorialWanted()) return;

    auto layer = eng::Layer::create();
    FightAssets::ensureLoaded(kTutorialArmatures);
    const float scale = cfg->scale;
    ghostMonster = addParked(layer.get(), "monster-04", scale);
    axeLightCopy = addParked(layer.get(), "TEXIAO", scale);
    ghostBoss = addParked(layer.get(), "boss01", 1.f);
    // The hero's own figure, whichever hero the player sails with.
    ghostHero = addParked(layer.get(), pkBlob->curRole ? "Zoro00" : "lufy0", scale);
    createFruit_N({CONFIG::lessonPlaces().fruit}, layer.get(), 0, FRUIT_RUSH,
                  [this](eng::Armature* fruit) { teachFruit = fruit; });
    fightScene->addChild(layer, 4);
    tutorialLayer = layer.get();
    // The guides are added through the tutorialLayer member, so it must be set first. They stand
    // at frame 0 above the ghosts until showLessonGuide places and plays them, and they are
    // anchored at their middle instead of addParked's top edge.
    auto guide = [&](const char* movement) {
        eng::Armature* arm = addParked(tutorialLayer, "Yindao-Ludian", 1.f, 1000);
        arm->setAnchorPoint({0.5f, 0.5f});
        arm->getAnimation()->play(movement, -1, 1);
        arm->getAnimation()->gotoAndPause(0);
        return arm;
    };
    guideJump1 = guide("Jump1");
    guideJump2a = guide("Jump2-1");
    guideJump2b = guide("Jump2-2");
}

// Holds the fight and puts still copies in place of the moving figures; resumeLesson is the
// counterpart. The boss is held only for the lessons that ask for it.
void GameCtrl::freezeForLesson(bool withBoss) {
    frozen = 1;
    eng::Armature* hero = gameLayer->roleArm;
    copyStill(ghostHero, hero);
    if (gameLayer->speedLineArm) gameLayer->speedLineArm->setPosition(kParked);
    if (!withBoss) return;
    if (eng::Armature* boss = gameLayer->boss1Arm) {
        // The frame is read before copyStill stops the boss, because resumeLesson restarts the
        // movement from it. If nothing was playing, the earlier bossFrame stays.
        const int frame = boss->getAnimation()->getCurrentFrameIndex();
        if (copyStill(ghostBoss, boss)) bossFrame = frame;
        boss->stopAllActions();
        boss->getAnimation()->stop();
        boss->setVisible(false);
    }
    // Stops the axe's flight, so it hangs where it is until answerLesson throws it on.
    if (axeLight) axeLight->stopAllActions();
}

// The masks stay only between the two presses of the double jump, where the darkening carries over
// into the second lesson. The ghosts are used without a check, so this may run only after
// stepInitTeach has built the tutorial layer.
void GameCtrl::resumeLesson(bool clearMasks) {
    if (clearMasks) CocoUtil::clearMask(hud);
    frozen = 0;
    gameLayer->roleArm->setVisible(true);
    if (eng::Armature* boss = gameLayer->boss1Arm) {
        boss->setVisible(true);
        // The test relies on the lessons being numbered in playing order. It reads the lesson
        // being answered, as answerLesson marks it over only afterwards.
        if (teachStage >= TEACH_DODGE && teachStage <= TEACH_BOSS_JUMP_2)
            boss->getAnimation()->gotoAndPlay(bossFrame);
    }
    ghostHero->setVisible(false);
    ghostBoss->setVisible(false);
}

void GameCtrl::ghostMonsterOf(eng::Armature* monster) {
    copyStill(ghostMonster, monster);
}

void GameCtrl::setActionButtonsVisible(bool left, bool right) {
    hud->leftButton->setVisible(left);
    hud->rightButton->setVisible(right);
}

// The button, its cool-down ring and its grey picture lie together and must be switched together,
// or one would be left on the screen.
void GameCtrl::setSkillButtonVisible(bool on) {
    hud->skillButton->setVisible(on);
    hud->skillCooldown->setVisible(on);
    hud->skillGray->setVisible(on);
}

bool GameCtrl::lessonShowing() const {
    // TEACH_START is also ongoing, but it is the wait before the first lesson and shows nothing.
    return tutorialLayer && teachStatus == TEACH_ONGOING && teachStage != TEACH_START;
}

// Returns the first enemy of this look that is near ahead, with its still copy placed. With the
// hero at 1000, one at 1200 is taken, while those at 1000 or 1240 are passed over. Null also comes
// back when the one found plays no movement; the caller then asks again on the next frame.
eng::Armature* GameCtrl::getBulletAxeLight(eng::Armature* copy, unsigned short look) {
    const float heroX = gameLayer->getRoleX();
    for (auto& [arm, info] : gameLayer->enemies) {
        if (info.look() != look) continue;
        const float ahead = arm->getPositionX() - heroX;
        if (ahead <= 0.f || ahead >= kAhead) continue;
        return copyStill(copy, arm) ? arm : nullptr;
    }
    return nullptr;
}

bool GameCtrl::lessonStarts(const LESSON_CFG& lesson, float x) {
    eng::Armature* boss = gameLayer->boss1Arm;
    auto bossPlays = [boss](const char* movement) {
        return boss && boss->getAnimation()->getCurrentMovementID() == movement;
    };
    const float ySpeed = gameLayer->getYSpeed();
    switch (lesson.start) {
        case START_AT_X:
            return x >= lesson.at;
        case START_PAST_X:
            return x > lesson.at;
        case START_MONSTER_NEAR:
            // A monster the hero has already passed gives a negative distance and starts the
            // lesson too.
            return gameLayer->tutorialMonsterB &&
                   gameLayer->tutorialMonsterB->getPositionX() - x < lesson.at;
        case START_SHOT_NEAR:
            // Looked for frame after frame until the boss's axe flies close.
            if (eng::Armature* shot = getBulletAxeLight(axeLightCopy, kBoss1ShotLook)) {
                axeLight = shot;
                return true;
            }
            return false;
        case START_APEX:
            // A band rather than exactly 0, because the speed changes in steps: 0.4 passes, 1 and
            // -0.2 do not.
            return ySpeed >= 0.f && ySpeed < 1.f;
        case START_BOSS_FRAME:
            // The frame must match exactly, so `at` has to be a whole number in such a row.
            return bossPlays("act02") &&
                   static_cast<float>(boss->getAnimation()->getCurrentFrameIndex()) == lesson.at;
        case START_BOSS_RUNS:
            // The timer grows only while a lesson of this kind is the next one, so the wait begins
            // once the lesson before it is over.
            return teachTimer >= lesson.at && bossPlays("run");
    }
    return false;
}

// Moves the lessons on, one table row at a time. While a lesson is ongoing nothing happens here,
// and onTutorCmd has to end it; once it is over, the next row's start condition is tested on each
// call. When it holds, the fight freezes, the mask and guide are drawn and the lesson becomes
// ongoing. A missing row ends the sequence.
void GameCtrl::tutorial(float x, float dt) {
    // The first lesson waits for the start, each other one for the lesson before to be over.
    const bool ready = teachStatus == (teachStage == TEACH_START ? TEACH_ONGOING : TEACH_OVER);
    const LESSON_CFG* lesson = ready ? CONFIG::getLessonCfg(teachStage + 1) : nullptr;
    if (!lesson) return;
    const auto next = static_cast<E_TEACH_STAGE>(lesson->lesson);
    // While the second dodge waits, the still copy follows the axe it stands for.
    if (next == TEACH_DODGE_2 && axeLight) copyStill(axeLightCopy, axeLight);
    if (lesson->start == START_BOSS_RUNS) teachTimer += dt;
    if (!lessonStarts(*lesson, x)) return;

    if (lesson->mask == MASK_GIFT) {
        // A gift waits for no command, so it is marked over before the pause; otherwise the next
        // lesson would never become ready.
        setTeachStage(next, TEACH_OVER);
        pause(next == TEACH_GIFT_1 ? PAUSE_TEACH_GIFT_1 : PAUSE_TEACH_GIFT_2);
        return;
    }
    // The boss lessons hold the boss still too.
    freezeForLesson(next >= TEACH_DODGE);
    if (next == TEACH_ATTACK || next == TEACH_ATTACK_2) ghostMonsterOf(gameLayer->tutorialMonsterA);
    if (next == TEACH_SKILL) ghostMonsterOf(gameLayer->tutorialMonsterB);
    const char* picture = lesson->picture.c_str();
    // The row's offset counts from the middle of the screen: on 960 by 640, (100, -50) puts the
    // tip at (580, 270). The jump mask is handed the bare offset instead.
    const eng::Vec2 tipPos = screenCentre() + lesson->offset;
    const float tipScale = lesson->tipScale;
    switch (lesson->mask) {
        case MASK_JUMP:
            hud->addJumpMask(picture, hud, lesson->offset, tipScale);
            break;
        case MASK_ATTACK:
            hud->addAttackMask(picture, hud, tipPos, tipScale);
            break;
        case MASK_SKILL:
            hud->addAttackSkillMask(picture, hud, tipPos, tipScale);
            break;
        case MASK_EMPTY:
            // The hole has no radius: the fruit the lesson shows is lit above the darkening.
            hud->addEmptyMask(picture, hud, tipPos, tipPos, tipScale);
            break;
        case MASK_GIFT:
            break;
    }
    showLessonGuide(next);
    setTeachStage(next, TEACH_ONGOING);
}

void GameCtrl::showLessonGuide(E_TEACH_STAGE lesson) {
    const eng::Vec2 hero = gameLayer->roleArm->getPosition();
    // Guides are placed relative to the hero: with him at (400, 300), an offset of (200, -100)
    // gives (600, 200).
    auto show = [&](eng::Armature* guide, const char* movement, eng::Vec2 offset, int loop) {
        guide->setPosition(hero + offset);
        guide->getAnimation()->play(movement, -1, loop);
    };
    switch (lesson) {
        case TEACH_JUMP:
            show(guideJump1, "Jump1", {200.f, -100.f}, 1);
            break;
        case TEACH_DOUBLE_JUMP:
            show(guideJump2a, "Jump2-1", {150.f, -100.f}, 1);
            show(guideJump2b, "Jump2-2", {350.f, 100.f}, 0);
            break;
        case TEACH_DOUBLE_JUMP_2:
            // The second press keeps the places set by the first lesson: the first arrow stops,
            // and the second, which did not loop until now, starts looping.
            guideJump2a->getAnimation()->stop();
            guideJump2b->getAnimation()->play("Jump2-2", -1, 1);
            break;
        case TEACH_SKILL:
            setSkillButtonVisible(true);
            // Clears the cool-down, since the skill can fire only once that has run out.
            hud->updateSkillTimer(0);
            // Once cleared, the near-monster test cannot match again. tutorial() has copied the
            // monster to its ghost before this point.
            gameLayer->tutorialMonsterB = nullptr;
            break;
        case TEACH_BOSS_JUMP:
            hud->rightButton->setVisible(true);
            break;
        default:
            break;
    }
}

void GameCtrl::onTutorCmd(FIGHT_CMD cmd) {
    // Any command, even pause, takes the fruit and does nothing else. Hiding the fruit keeps this
    // branch from running twice.
    if (isStageOnGoing(TEACH_FRUIT) && teachFruit && teachFruit->isVisible()) {
        resumeLesson(true);
        teachFruit->setVisible(false);
        hud->rightButton->setVisible(false);
        setTeachStage(TEACH_FRUIT, TEACH_OVER);
        return;
    }
    // The lesson's row names the command that answers it; any other leaves it showing.
    const bool answers = lessonShowing() && cmd == lessonCommand(teachStage);
    switch (cmd) {
        case CMD_JUMP:
            // Jumps are dropped before the first lesson, after the fruit and after the second
            // dodge, until the next lesson starts.
            if (isStageOnGoing(TEACH_START) || isStageOver(TEACH_FRUIT) ||
                isStageOver(TEACH_DODGE_2))
                return;
            // The lesson is ended first, which lifts the freeze; a false result means the press
            // ended the lesson but must not become a jump.
            if (answers && !answerLesson()) return;
            gameLayer->keyUP_Tutorial();
            return;
        case CMD_ATTACK:
            // Attacks do nothing up to and including the first gift.
            if (teachStage <= TEACH_GIFT_1) return;
            if (answers) answerLesson();
            gameLayer->setAttacking(true);
            return;
        case CMD_PAUSE:
            // A lesson's darkening stays until its command; pausing then would hide it.
            if (!hud->getChildByTag(kMaskTag)) pause(PAUSE_MENU);
            return;
        case CMD_SKILL:
            if (answers) answerLesson();
            gameLayer->fireSkill();
            return;
        default:
            return;
    }
}

// Ends the lesson on show and undoes what its freeze and mask set up. The result matters to the
// jump command alone: false drops the jump, though the lesson is over all the same.
bool GameCtrl::answerLesson() {
    const float W = cfg->win_size.width;
    auto throwAxe = [&](float seconds) {
        if (!axeLight) return;
        axeLight->setVisible(true);
        axeLight->getAnimation()->play("AXEtexiao", -1, 1);
        axeLight->runAction(eng::MoveBy::create(seconds, {-1.5f * W, 0.f}));
    };
    const E_TEACH_STAGE lesson = teachStage;
    bool moveStands = true;
    switch (lesson) {
        case TEACH_JUMP:
            resumeLesson(true);
            hud->rightButton->setVisible(false);
            break;
        case TEACH_DOUBLE_JUMP:
            resumeLesson(false);
            break;
        case TEACH_DOUBLE_JUMP_2:
            resumeLesson(true);
            hud->rightButton->setVisible(false);
            // Past the gap already: landing safely needs no second jump.
            moveStands = gameLayer->getRoleX() < CONFIG::lessonPlaces().jumpDroppedFrom;
            break;
        case TEACH_DODGE:
            hud->rightButton->setVisible(true);
            resumeLesson(true);
            // The distance is 1.5 screens and the time grows with it, so the speed is 10 units a
            // second on any width: 1440 units in 144 seconds at a width of 960. The axe creeps
            // while the second dodge waits.
            throwAxe(1.5f * W / 10.f);
            axeLightCopy->setVisible(false);
            break;
        case TEACH_DODGE_2:
            resumeLesson(true);
            // Ten times as fast as after the first dodge: 1440 units in 14.4 seconds at a width of
            // 960.
            throwAxe(1.5f * W / 100.f);
            // Cleared only after the throw, which needs it; from then on a later freeze no longer
            // stops this axe.
            axeLight = nullptr;
            axeLightCopy->setVisible(false);
            if (gameLayer->boss1Arm) gameLayer->boss1MoveAway(gameLayer->boss1Arm);
            hud->rightButton->setVisible(false);
            break;
        case TEACH_BOSS_JUMP:
        case TEACH_BOSS_JUMP_2:
            resumeLesson(true);
            break;
        case TEACH_ATTACK:
        case TEACH_ATTACK_2:
            resumeLesson(true);
            // The freeze stopped the hero's own animation, so his run has to be started again.
            gameLayer->roleArm->getAnimation()->play("RUN", -1, 1);
            ghostMonster->setVisible(false);
            if (lesson == TEACH_ATTACK_2)
                setActionButtonsVisible(true, true);
            else
                hud->leftButton->setVisible(false);
            break;
        case TEACH_BOSS_ATTACK:
            resumeLesson(true);
            if (gameLayer->boss1Arm) gameLayer->boss1NearRole(gameLayer->boss1Arm, false);
            break;
        case TEACH_SKILL:
            resumeLesson(true);
            gameLayer->roleArm->getAnimation()->play("RUN", -1, 1);
            ghostMonster->setVisible(false);
            setSkillButtonVisible(true);
            break;
        default:
            // The gifts open their dialog and the fruit is taken above: nothing ends here.
            return true;
    }
    // Being over is what lets tutorial() look at the next row.
    setTeachStage(lesson, TEACH_OVER);
    return moveStands;
}
