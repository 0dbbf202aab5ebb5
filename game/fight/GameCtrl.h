#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/EventListener.h"
#include "core/Node.h"
#include "fight/FightCommand.h"
#include "fight/PauseMode.h"
#include "fight/RunRules.h"
#include "play/RunEvents.h"

namespace eng {
class Armature;
class ColorLayer;
class Layer;
class Scene;
class Sprite;
}  // namespace eng

class GameLayer;
struct LESSON_CFG;
class PauseUI;
class PkStatusLayer;

// Tutorial lessons and their status (the lessons run on the training stage).
enum E_TEACH_STAGE : int {
    TEACH_START = 0,
    TEACH_JUMP = 1,
    TEACH_DOUBLE_JUMP = 2,
    TEACH_DOUBLE_JUMP_2 = 3,
    TEACH_GIFT_1 = 4,
    TEACH_ATTACK = 5,
    TEACH_ATTACK_2 = 6,
    TEACH_GIFT_2 = 7,
    TEACH_SKILL = 8,
    TEACH_FRUIT = 9,
    TEACH_DODGE = 10,
    TEACH_DODGE_2 = 11,
    TEACH_BOSS_JUMP = 12,
    TEACH_BOSS_JUMP_2 = 13,
    TEACH_BOSS_ATTACK = 14,
};
enum E_TEACH_STAGE_STATUS : int { TEACH_ONGOING = 1, TEACH_OVER = 2 };

// The warning before a boss: blink n of three has been shown; the boss may be shot at once it
// is over.
enum BOSS_ALERT_PHASE : uint32_t {
    BOSS_ALERT_NONE = 0,
    BOSS_ALERT_BLINK_1 = 1,
    BOSS_ALERT_BLINK_2 = 2,
    BOSS_ALERT_BLINK_3 = 3,
    BOSS_ALERT_OVER = 4,
};

// Runs one fight: builds the fight scene and its layer stack, loads it in ticks behind a black
// cover, plays the ready-go, then once per frame steps the game layer, moves the camera, feeds
// the HUD, offers the in-run gifts, ends the stage and tests for death. Opens every modal
// screen of a fight (pause). A process-wide singleton that outlives fights; screens and the
// game layer talk to it through its public fields, polled once per frame.
//
// Units: map units (design points, y up), seconds. Flags are bytes, 0 or 1.
class GameCtrl : public eng::Node, public RunEvents {
  public:
    static constexpr int TAG_GAME_LAYER = 800001;
    static constexpr int TAG_PAUSE_UI = 800002;
    static constexpr int TAG_HUD = 800003;
    // Coin prizes and gifts never raise the savings above this.
    static constexpr uint32_t MAX_COINS = 100000000;

    // Created on first use; lives until destroyInstance.
    static GameCtrl* getInstance();
    static void destroyInstance();

    // A new fight scene of `stageId`, for the caller to run or replace with.
    std::shared_ptr<eng::Scene> createFightScene(unsigned stageId);
    std::shared_ptr<eng::Scene> createScene();

    // The frame loop: loading while not running, then the run.
    void update(float dt) override;

    using eng::Node::pause;
    // Pushes the modal screen of `mode` over a snapshot of the fight and freezes the fight.
    void pause(int mode);
    // HUD commands (FIGHT_CMD); ignored until the run starts. The skill waits for the HUD's
    // cool-down whoever sends it.
    void onCmd(FIGHT_CMD cmd);
    void setRoleSpeed(float speed);
    float getRoleSpeed() const;
    // Back key (8) and escape (27): the first press shows the quit hint, a second within a
    // second quits.
    void onKeyReleased(eng::KeyCode key) override;
    void gameExit();
    void incVit(float dt);
    // What became of a purchase: the coins are charged only for one that is Bought.
    enum class Purchase {
        Bought,
        Refused,  // the item is unknown, or the coins do not cover the price
        Full,     // a sale of what is at its cap already (vitality, an item at 1,000)
    };
    // Grants or sells an item (see the item table); nothing changes unless it is Bought. A
    // grant at the cap is still Bought: it adds what fits. Saves the record when Bought.
    Purchase doBuy(uint16_t item, uint16_t count, bool free);
    // What to say when a sale was refused as Full.
    static std::string fullText(uint16_t item);
    // Hands out the current task's prize when it is due; non-zero when it did.
    int getTaskPrize();
    void bossAlert(float x, float length, float dt);
    void prepareBossAlert();

    // Backdrops.
    std::string getBGPng() const;
    void stepInitBgLayer();
    void stepInitMidLayer2();
    void initMidLayer();
    void updateBgLayer(float);
    void updateMidLayer(float);
    void updateMidLayer2();
    static float RandomFloat(float a, float b);

    // One "FruitFly" per point, showing fruit `kind` (0 magnet, 1 golden, 2 cover, 3 rush) and
    // bobbing forever, added to `layer` at z; `made`, if any, receives each armature.
    static void createFruit_N(const std::vector<eng::Vec2>& points, eng::Node* layer, int z,
                              int kind, const std::function<void(eng::Armature*)>& made);

    // What the run's layer reports (FightRunEvents.cpp).
    void coinsChanged(unsigned coins) override;
    void lifeChanged(unsigned hp) override;
    void skillCharged() override;
    void skillFired() override;
    void placeFruits(const std::vector<eng::Vec2>& points, eng::Node* layer, int z, int kind,
                     const std::function<void(eng::Armature*)>& made) override;
    void heroLost() override;
    void stageWon() override;
    void fragmentLaid(float width) override;
    bool doubleJumpTaught() const override;
    bool bossAlertOver() const override;

    // The tutorial (Tutorial.cpp): the lessons of the training stage, until a stage is won.
    // True when this fight carries it: the training stage while no stage has been won.
    bool tutorialWanted() const;
    void stepInitTeach();
    // Each frame of the run with the hero at x: starts the lesson whose place has come.
    void tutorial(float x, float dt);
    // A HUD command while the tutorial runs: answers the lesson shown, or passes it on.
    void onTutorCmd(FIGHT_CMD cmd);
    // A lesson holds the fight still, waiting for its command.
    bool lessonShowing() const;
    // The first enemy of `look` less than 240 ahead of the hero, copied still onto `copy`;
    // null when there is none.
    eng::Armature* getBulletAxeLight(eng::Armature* copy, unsigned short look);
    // Tutorial lesson state.
    void setTeachStage(E_TEACH_STAGE stage, E_TEACH_STAGE_STATUS status);
    bool isStageOver(E_TEACH_STAGE stage) const;
    bool isStageOnGoing(E_TEACH_STAGE stage) const;

    // The mode of the modal screen on top of the fight, 0 when none.
    int getPauseMode() const;
    // That screen, null when none.
    PauseUI* getPauseUI() const;

    uint32_t stageId = 0;
    uint8_t reviveGranted = 0;
    uint8_t countdownEnabled = 1;
    uint32_t reviveCount = 0;
    PkStatusLayer* hud = nullptr;
    float stageLength = 0.f;
    // The warning before a boss: a red tint with a pulsing tip, made with the fight.
    eng::ColorLayer* bossAlertLayer = nullptr;
    eng::Node* bossAlertTip = nullptr;
    std::shared_ptr<eng::Action> bossAlertPulse;
    float bossAlertTime = 0.f;
    BOSS_ALERT_PHASE bossAlertPhase = BOSS_ALERT_NONE;
    uint8_t bossStage = 0;
    uint8_t frozen = 0;
    uint8_t itemsChanged = 0;
    uint8_t endApproachStarted = 0;
    uint8_t giftOneThirdShown = 0, giftTwoThirdsShown = 0;
    uint8_t revivePending = 0;
    uint8_t preloadStarted = 0, fightLayerCreated = 0, readyGoStarted = 0;
    uint8_t running = 0;
    eng::ColorLayer* coverLayer = nullptr;
    float coverTimer = 1.f;
    uint32_t coverLineCount = 0;
    uint32_t coverTicks = 0;
    GameLayer* gameLayer = nullptr;
    eng::Node* tutorialLayer = nullptr;
    eng::Layer* bgLayer = nullptr;
    eng::Layer* midLayer = nullptr;
    int32_t lastBackPress = 0;
    RunRules::CameraState cameraState = RunRules::CAMERA_WAITING;
    float cameraX = 0.f, cameraY = 0.f;

    // Backdrops. midPool holds spare scenery pieces off screen.
    std::deque<std::shared_ptr<eng::Sprite>> midPool;
    eng::Sprite* bgSpriteA = nullptr;
    eng::Sprite* bgSpriteB = nullptr;
    float bgScroll = 0.f;
    int bgWraps = 0;
    eng::Sprite* midSpriteA = nullptr;
    eng::Sprite* midSpriteB = nullptr;
    float midScroll = 0.f;
    int midWraps = 0;

    // Tutorial.
    E_TEACH_STAGE teachStage = TEACH_START;
    E_TEACH_STAGE_STATUS teachStatus = TEACH_ONGOING;
    eng::Armature* guideJump1 = nullptr;
    eng::Armature* guideJump2a = nullptr;
    eng::Armature* guideJump2b = nullptr;
    float teachTimer = 0.f;  // seconds spent after the second charge lesson
    eng::Armature* ghostHero = nullptr;
    eng::Armature* ghostMonster = nullptr;
    eng::Armature* axeLightCopy = nullptr;
    eng::Armature* ghostBoss = nullptr;
    eng::Armature* teachFruit = nullptr;
    eng::Armature* axeLight = nullptr;  // the boss's projectile the dodge lessons hold
    int bossFrame = 0;

  private:
    GameCtrl();
    void initGame(eng::Layer* bg, eng::Layer* mid, PkStatusLayer* hudLayer);
    void preLoading(float dt);
    void stepInitFight();
    void stepPlayReadyGo();
    void startGame();
    void openGift();
    void setCameraView(eng::Node* layer, float cx, float cy);
    // Tutorial.cpp
    // Whether `lesson` starts now, the hero at x (the shot it waits for is kept in axeLight).
    bool lessonStarts(const LESSON_CFG& lesson, float x);
    // What a lesson shows besides its mask: the jump guides, the skill button, the right-hand
    // button of the boss lessons.
    void showLessonGuide(E_TEACH_STAGE lesson);
    void freezeForLesson(bool withBoss);
    void resumeLesson(bool clearMasks);
    // Ends the showing lesson its answer came for; false when the answer's own move is dropped.
    bool answerLesson();
    void ghostMonsterOf(eng::Armature* monster);
    void setActionButtonsVisible(bool left, bool right);
    void setSkillButtonVisible(bool on);

    eng::Scene* fightScene = nullptr;
    // The modal screen pushed last and its mode; the scene dies when it is popped.
    std::weak_ptr<eng::Scene> pauseScene;
    int pauseMode = PAUSE_NONE;
    eng::Armature* readyGoArm = nullptr;
    // Width of this fight's backdrop and mid-ground pictures, measured at their first step.
    float bgWidth = 0.f;
    float midWidth = 0.f;
};
