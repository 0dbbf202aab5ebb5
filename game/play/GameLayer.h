#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "anim/ArmatureAnimation.h"
#include "core/EventListener.h"
#include "core/Geometry.h"
#include "core/Layer.h"
#include "play/ARM_INFO.h"
#include "play/FragmentTerrain.h"
#include "play/HeroStep.h"
#include "play/RunEvents.h"

namespace eng {
class Action;
class Armature;
class Bone;
class LabelAtlas;
class MoveBy;
class Node;
class ProgressTimer;
class Sprite;
class Texture;
class TMXLayer;
class TMXObjectGroup;
class TMXTiledMap;
struct TMXMapInfo;
}  // namespace eng

struct ROLE_BATTLE_CFG;

// Fruit power-ups and the state of each effect (also the command of changeFruitStatus).
enum FRUIT_EFFECT : int { FRUIT_MAGNET = 0, FRUIT_GOLDEN = 1, FRUIT_COVER = 2, FRUIT_RUSH = 3 };
enum FRUIT_EFFECT_STATUS : int { FRUIT_IDLE = 0, FRUIT_ACTIVE = 1, FRUIT_ENDING = 2 };

// The play field of one run: the hero and its companions, the stage fragments streamed along x
// with their terrain, coins, fruits, enemies and bosses. Created by the fight controller per run
// (one layer, one run), which calls updateRole and updateTmx once per frame.
//
// Units: design points with y up, speeds in points per frame at 60 frames per second, times in
// seconds. The hero's position is the top centre of its body. Timers hold 0 while idle and grow
// by the frame time while running.
//
// The class is split by concern: Movement.cpp (hero motion and companions), Terrain.cpp
// (fragments and collision), Coins.cpp, Fruits.cpp, Enemies.cpp, Attacks.cpp, Bosses.cpp,
// Shots.cpp (shots kept for reuse) and Run.cpp (set-up, reset, revival, death and win).
class GameLayer : public eng::Layer {
  public:
    // A layer for `stageId` over the given fragment paths (a path containing "trans" is the
    // looping transition fragment and must come last), telling `events` what happens in the
    // run; `events` outlives the layer. Stage 2 also shows its sliced backdrop.
    static std::shared_ptr<GameLayer> create(unsigned stageId,
                                             const std::vector<std::string>& fragmentPaths,
                                             RunEvents& events);
    GameLayer(unsigned stageId, std::vector<std::string> fragmentPaths, RunEvents& events);
    ~GameLayer() override;

    // --- Run (controller calls) -----------------------------------------------------------
    void reset();    // start of the run
    void relive();   // revival: full hit points, a rush over the gap
    void roleDie();  // the hero is lost: revival screen or lose result
    void roleWin();  // the stage is won: win effect, then the win result
    void setHP(unsigned hp);
    void setHP_Full();
    unsigned getHP() const { return roleHp; }

    // --- Movement ---------------------------------------------------------------------------
    // The hero step; returns the frame's forward speed, 0 when nothing else should happen.
    float updateRole(float dt);
    // Jump commands (the second during the tutorial); a dead hero takes none.
    void keyUP();
    void keyUP_Tutorial();
    bool heroDead() const { return heroMotion.roleState & ROLE_DEAD; }
    virtual void setSize() {}
    virtual float getSpeed() const { return heroMotion.speed; }
    virtual void setSpeed(float s) { heroMotion.speed = s; }
    virtual int getRoleState() const { return heroMotion.roleState; }
    virtual void setRoleState(int s) { heroMotion.roleState = s; }
    virtual float getMaxSpeed() const { return maxSpeed; }
    virtual void setMaxSpeed(float s) { maxSpeed = s; }
    virtual eng::Vec2 getNextPosition() const { return heroMotion.nextPosition; }
    virtual void setNextPosition(eng::Vec2 p) { heroMotion.nextPosition = p; }
    virtual float getXSpeed() const { return heroMotion.xSpeed; }
    virtual void setXSpeed(float s) { heroMotion.xSpeed = s; }
    virtual float getYSpeed() const { return heroMotion.ySpeed; }
    virtual void setYSpeed(float s) { heroMotion.ySpeed = s; }
    virtual float getConstXSPeed() const { return constXSpeed; }
    virtual void setConstXSPeed(float s) { constXSpeed = s; }
    virtual float getConstYSpeed() const { return constYSpeed; }
    virtual void setConstYSpeed(float s) { constYSpeed = s; }
    JUMP_PHASE getJumpPhase() const { return heroMotion.jumpPhase; }
    float getRoleX() const;
    float getRoleY() const;
    void setRolePos(eng::Vec2 p);
    eng::Armature* getRoleArm() const { return roleArm; }
    eng::Sprite* getShadow() const { return shadowSprite; }
    float left() const;
    float right() const;
    float top() const;
    float bottom() const;
    eng::Rect getRoleBodyRect() const;
    eng::Rect getRoleAttRect(float w) const;
    bool isRushing() const { return heroMotion.rushTimer != 0.f; }
    // The hero's motion state as the hero step sees it, its position and scale those of now (a
    // copy, for a look-ahead).
    HERO_MOTION motion() const;
    // The picture of the hero's figure as a run starts (the first role's or the second's),
    // about its top centre; it is dropped in above the start by its height
    // (HeroStep::startPosition).
    static eng::Rect heroFigure(bool firstRole);
    // The terrain of `map` (one of this layer's fragments) as the hero step collides with it.
    TERRAIN_VIEW terrainView(const eng::TMXTiledMap* map) const;
    // The fragments the hero will run over from its own on, in order, as far as x `until` (or
    // the end of a stage without a loop): those on the layer, those still to come and copies
    // of a looping transition fragment where they will be placed. Into `ahead`, emptied first:
    // a buffer the caller keeps, so that a look-ahead every frame allocates nothing.
    void terrainAhead(float until, std::vector<TERRAIN_VIEW>& ahead) const;

    // --- Terrain ----------------------------------------------------------------------------
    // Map streaming, once per frame after the hero step, with the camera's world x.
    void updateTmx(float cameraX);
    // Highest block top of `map` under the hero's feet within [left, right]; -10000 for none.
    float getBlockTop(eng::TMXTiledMap* map, float left, float right) const;
    // Top of the block of `map` whose top is nearest to y within [left, right]; -10000 for none.
    float getBlockTopNearest(eng::TMXTiledMap* map, float left, float right, float y) const;
    void fillFloor(eng::TMXTiledMap* map);
    void preparePlanks();
    eng::TMXTiledMap* getCurMap() const { return curMap; }
    eng::TMXTiledMap* getNextMap() const { return nextMap; }
    eng::TMXTiledMap* getCamMap() const { return camMap; }
    eng::TMXTiledMap* getPrevMap() const { return prevMap; }
    size_t getFragmentIndex() const { return fragmentIndex; }
    const std::vector<std::shared_ptr<eng::TMXTiledMap>>& getFragments() const { return fragments; }
    float getFloorFillLimit() const { return heroMotion.floorFillLimit; }
    size_t getFloorPlankCount() const { return floorPlanks.size(); }
    unsigned getBgSliceIndex() const { return bgSliceIndex; }

    // --- Attacks and skill ------------------------------------------------------------------
    // Swing and skill requests; a dead hero takes none.
    void setAttacking(bool on);
    void fireSkill();
    // Set by the skill cut-in screen when it finishes; the next hero step fires the skill shot.
    void setSkillEnded() { skillEnded = true; }

    // --- Fruits -----------------------------------------------------------------------------
    void changeFruitStatus(FRUIT_EFFECT kind, FRUIT_EFFECT_STATUS status);
    FRUIT_EFFECT_STATUS getFruitStatus(FRUIT_EFFECT kind) const { return fruitStatus[kind]; }

    // --- Run counters (result screen) -------------------------------------------------------
    unsigned coinCountA = 0, coinCountB = 0, fruitCount = 0, killCount = 0, damageTaken = 0;
    uint16_t lastHurtBy = 0;  // monster id of the last enemy or shot that hurt the hero

    // Shared by the whole play module: hero height factor (1.5 while golden) and shadow scale.
    static float roleScale;
    static float shadowScaleNow;

    // --- Enemies, attacks and bosses (also driven by the tutorial) -----------------------
    // The tag of a monster struck off the track: no further rush or projectile hits.
    static constexpr int kKilledTag = -1234;
    static std::string get_Armname_By_MonsterID(uint16_t monsterId);
    eng::Rect getMonBodyRect(eng::Armature* arm, uint16_t look) const;
    unsigned getMonsterAttackRoleHurt(const ARM_INFO& info, eng::Armature* arm) const;
    int getRoleAttackMonsterHurt(const ARM_INFO& info, const eng::Rect& monster, int& reachIndex,
                                 int mode) const;
    void attackMonster(eng::Armature* arm, ARM_INFO& info, const eng::Rect& heroRect,
                       const eng::Rect& monster, int mode);
    void onRoleHit3(const ARM_INFO& info, eng::Armature* arm);
    eng::Armature* fireBullet(eng::Armature* shooter, const std::string& name,
                              const std::string& movement);
    // Where a shot of this look leaves its shooter.
    eng::Vec2 shotStart(eng::Armature* shooter, uint16_t look) const;
    void boss1MoveAway(eng::Armature* boss);
    void boss1NearRole(eng::Armature* boss, bool withDust);
    void boss1Fire(eng::Armature* boss);
    void boss1SwitchAttack(eng::Armature* boss, const std::string& movement);
    void boss2SwitchAttack(eng::Armature* boss, int step);
    bool isFinishing() const { return isPlaying("ACT-04"); }

    // --- What a player sees of the fight (the autoplay pilot reads these) ------------------
    const EnemyMap& getEnemies() const { return enemies; }
    // Shots made in this run, flying or parked for reuse.
    size_t getShotsMade() const;
    eng::Armature* getBoss() const { return boss1Arm ? boss1Arm : boss2Arm; }
    const std::map<eng::Armature*, FRUIT_EFFECT, MadeEarlier>& getFruits() const { return fruits; }
    // A swing (melee) or a shot at the boss would start in this frame.
    bool attackReady() const { return attackTimer == 0.f; }
    bool shotReady() const { return attack2Timer == 0.f; }
    // The farthest of the three melee reaches.
    float getAttackReach() const;
    // While boss 2's launcher charges, the body a flash ball will have where it leaves the
    // boss, and how far it flies each frame; false when no ball is coming.
    bool comingFlashBall(eng::Rect& body, eng::Vec2& perFrame) const;
    // Shots fly left at this many points a second.
    static constexpr float kShotSpeed = 100.f;

  private:
    // Run.cpp
    void init();
    void initPlayer();
    void initRolePos(const std::string& layerName, const std::string& objectName,
                     eng::Armature* arm, const std::string& movement);
    void roleWinEnd(eng::Armature* arm, eng::MovementEventType type, const std::string& id);
    void setBloodBarPos(eng::Node* node, eng::ProgressTimer* bar, float dx, float dy);
    void createHitNumbers();
    void hurtNumsAction(eng::Node* node, unsigned value, float a, float b);
    void hurtNumsShowEnd(eng::Node* node);
    // Movement.cpp
    void STOP_ALL_ACTIONS(eng::Armature* arm);
    void handleTimer(float dt);
    void handleRoleSmoke(float dt);
    void updateScreenSpeedLine(float dt);
    void handleFollower(float dt);
    bool isPlaying(const char* movement) const;
    // Terrain.cpp
    void createFragments();
    std::shared_ptr<eng::TMXTiledMap> createTmxMap(const std::string& path, float x);
    // A copy of the transition fragment: no place, no terrain, no enemies yet.
    std::shared_ptr<eng::TMXTiledMap> makeTransitionCopy(const std::string& path);
    void prepareTransitionCopies();
    bool isOriginal(const eng::TMXTiledMap* map) const;  // one of `fragments`, not a copy
    // The loop's next copy of the transition fragment at x: the one left behind, or a new one.
    std::shared_ptr<eng::TMXTiledMap> nextTransitionCopy(float x);
    void onHeroEvents(unsigned events);  // pictures, sounds and counts of a step
    // The solid shapes of a fragment built from `map`'s groups, or the transition's shared ones.
    const FragmentTerrain* makeTerrain(eng::TMXTiledMap* map, bool transition);
    // Completion of the asynchronous load of backdrop slice `slice` (stage 2).
    void tmxFragmentLoaded(std::shared_ptr<eng::Texture> texture, unsigned slice);
    // The streamed slices still cached or decoded ahead leave the texture cache (stage 2).
    void releaseStreamedSlices();
    static float rightEdge(const eng::TMXTiledMap* map);
    static std::shared_ptr<eng::Sprite> newPlank();
    // Coins.cpp
    void createCoinEffectArm();
    void checkCoin(const eng::Rect& rect, eng::TMXLayer* layer);
    void updateMagnet(eng::TMXLayer* layer);
    void checkFreeCoin(float dt, const eng::Rect& rect, eng::TMXLayer* layer);
    eng::Vec2 tileCoordLeftTop(eng::TMXTiledMap* map, eng::Vec2 tile) const;
    void collectCoin(bool kindA);
    // Fruits.cpp
    void createFruit();
    void checkFruitColl(float dt, const eng::Rect& rect);
    void handleGolden(float dt);
    void updateFriutPos(float dt);
    void createFruitEffectArms();
    void fruitBreakEnd(eng::Armature* arm, eng::MovementEventType type, const std::string& id);
    // Enemies.cpp
    void createEnemy(eng::TMXTiledMap* map);
    void checkEnemy(const eng::Rect& rect, float dt);
    void activateEnemy(eng::Armature* arm, ARM_INFO& info);
    void playStandby(eng::Armature* arm, ARM_INFO& info);
    void tuneEnemyPos(eng::TMXTiledMap* map, eng::Armature* arm, uint16_t look);
    void removeBloodBar(ARM_INFO& info);
    void onFrameEventMonsterFire(eng::Bone* bone, const std::string& event, int origin,
                                 int current);
    // The iron ball's smoke trail and roll, made with the ball and started when it comes.
    void prepareIronBall(eng::Armature* ball, ARM_INFO& info);
    void onTieqiuActivated(eng::Armature* ball, ARM_INFO& info);
    void effectTieqiu(eng::Armature* smoke, eng::Armature* ball);
    // Attacks.cpp
    void playAttack(const char* movement);
    void lufyAttackEnd(eng::Armature* arm, eng::MovementEventType type, const std::string& id);
    void checkRoleBullet();
    void roleFireBullet(int kind);
    void roleBulletOutofsign(eng::Node* node);
    void fireSkillEnd();
    void fireSkillEndClearMonster();
    void monsterHitBackward(eng::Armature* arm);
    // Makes the monster's knock-back and kill actions once (with the monster, or at its first hit).
    void prepareHitAnswers(eng::Armature* arm, ARM_INFO& info);
    void PLAY_roleEffectAttack2(const eng::Rect& monster, int damage, int reachIndex, int mode);
    // Shots.cpp
    enum SHOT_KIND : int {
        SHOT_MONSTER,
        SHOT_BOSS1,
        SHOT_BOSS2,
        SHOT_RANGED,
        SHOT_SKILL,
        SHOT_KINDS
    };
    // A shot of this run, flying or parked off the layer for the next one of its kind.
    struct ShotSlot {
        std::shared_ptr<eng::Armature> arm;
        std::shared_ptr<eng::Action> flight;  // made with the shot, run at each firing
        EnemyMap::node_type entry;            // while parked: its old record in `enemies`
        bool flying = false;
    };
    static constexpr const char* kHeroShotArmature = "TX-lufyact";  // skill and ranged shots
    static SHOT_KIND shotKindOfLook(uint16_t look);
    // Shots of each kind this run will fire, made while the run is set up.
    void prepareShots();
    // A parked shot of armature `name`, or a new one; flying from now on, not yet on the layer.
    ShotSlot& takeShot(SHOT_KIND kind, const std::string& name);
    // Off the layer and back on its shelf with its record (monster and boss shots); false for
    // an armature that is not a shot of this run.
    bool parkShot(eng::Armature* shot, EnemyMap::node_type entry = {});
    // Bosses.cpp
    void createBossArm();
    uint16_t stageBossLook() const;
    eng::Armature* addEffect(const char* name, float scale);
    void handleBossSmoke(eng::Armature* boss, float xSpeed, float dx, float dy, float dt);
    ARM_INFO* infoOf(eng::Armature* arm);
    // The steps of the bosses' cycles: a move (or none), a wait, then the next step.
    enum BOSS_STEP : int {
        BOSS1_MOVE_AWAY,  // to boss1_offset_x ahead, then the axe
        BOSS1_FIRE_AGAIN,
        BOSS1_CLOSE_IN,  // then the close attack
        BOSS1_BACK,      // after the close attack, then away again
        BOSS2_ADVANCE,   // to 300 ahead, then the charge
        BOSS2_CHARGE,
        BOSS2_RETREAT,  // to 150 ahead, then the advance
        BOSS_STEPS
    };
    struct BossStep {
        float moveTime = 0.f, wait = 0.f;
        std::function<void()> next;
        // Made once and run at each turn of the cycle; two, as a step can start its next turn
        // from the end of the last (boss 1 fires thrice).
        std::array<std::shared_ptr<eng::Action>, 2> chains;
        std::array<std::shared_ptr<eng::MoveBy>, 2> moves;  // the moves of `chains`, or none
    };
    // Makes the steps of this boss's cycle once, when the boss is placed.
    void prepareBossSteps(eng::Armature* boss);
    // Runs the step on the boss, its move (if any) towards `target`. Moves are relative, so
    // whatever else shifts the boss meanwhile (its pace with the hero, its drift) is kept.
    void runBossStep(eng::Armature* boss, BOSS_STEP step, eng::Vec2 target = {});
    // A chain of the step's parts; `move` receives its move, if it has one.
    static std::shared_ptr<eng::Action> makeBossChain(const BossStep& step,
                                                      std::shared_ptr<eng::MoveBy>* move);
    void onBoss1Activated(eng::Armature* boss);
    void onBoss2Activated(eng::Armature* boss);
    void bossDustHurtRole(eng::Armature* dust, eng::MovementEventType type, const std::string& id);
    void onFrameEventBoss2(eng::Armature* boss, const std::string& event);
    void onFrameEventFlashBall1(const std::string& event, int origin, int current);
    void boss2Att1End(eng::Armature* effect, eng::MovementEventType type, const std::string& id);
    void bossHit(eng::Armature* boss, ARM_INFO& info);
    void bossHitEnd(eng::Armature* boss, eng::MovementEventType type, const std::string& movement);

  public:
    // The run's state, read by the fight controller, the tutorial, the HUD and the pilot.
    static constexpr float kTimerStart = 1.1920929e-07f;  // a timer just started

    // Stage
    unsigned stageId = 0;
    std::vector<std::string> fragmentPaths;
    RunEvents& events;

    // Movement
    // What the hero step reads and writes. The hero's position is its armature's and its
    // height factor roleScale: actions and the camera move the armature too, so the step
    // takes both from there and puts the position back.
    HERO_MOTION heroMotion;
    float maxSpeed = 0.f, constXSpeed = 0.f, constYSpeed = 0.f;
    eng::Armature* roleArm = nullptr;
    float magnetTimer = 0.f, magnetDuration = 5.f;
    float hurtFlashTimer = 0.f;
    bool hurtBlinkRed = false;  // a wound blinks red; a hit the cover took does not
    float attackTimer = 0.f, attack2Timer = 0.f, attackInterval = 0.f;
    eng::Sprite* attackAreaSprite = nullptr;
    int attackAreaAlpha = 80;
    bool attackAreaRising = true;
    eng::Armature* jump2EffectArm = nullptr;
    // Taken at their first use in this fight, with the hero's size at that moment: the second
    // jump's effect offset, the coins' drop towards the hero's feet and the dying hero's fall.
    std::optional<eng::Vec2> jump2EffectOffset;
    std::optional<float> coinTargetDrop;
    std::optional<float> deathDrop;
    eng::Armature* roleSmokeArm = nullptr;
    float roleSmokeTimer = 0.f, roleSmokeInterval = 1.f;
    eng::Armature* speedLineArm = nullptr;
    std::array<eng::Armature*, 5> speedLineArms{};
    float speedLineTimer = 0.f;
    eng::Sprite* shadowSprite = nullptr;
    eng::Vec2 shadowOffset{3.f, 20.f};

    // Terrain
    std::vector<std::shared_ptr<eng::TMXTiledMap>> fragments;
    std::unique_ptr<eng::TMXMapInfo> transInfo;  // the transition fragment, read once
    // Copies of it made ahead or left behind by the hero, for the loop to place again.
    std::vector<std::shared_ptr<eng::TMXTiledMap>> spareCopies;
    size_t fragmentIndex = 0;
    eng::TMXTiledMap* prevMap = nullptr;
    eng::TMXTiledMap* curMap = nullptr;
    eng::TMXTiledMap* nextMap = nullptr;
    eng::TMXTiledMap* camMap = nullptr;
    float curRightEdge = 0.f, camRightEdge = 0.f;
    std::vector<std::unique_ptr<FragmentTerrain>> terrains;  // one per fragment read
    const FragmentTerrain* transTerrain = nullptr;           // shared by transition copies
    eng::TMXLayer* coinLayer = nullptr;
    std::vector<eng::Sprite*> floorPlanks;                // laid now, the first ones of the pile
    std::vector<std::shared_ptr<eng::Sprite>> plankPile;  // every plank made in this run
    float shadowBlockInset = 50.f;
    unsigned bgSliceIndex = 0;
    eng::Sprite* bgSliceOld = nullptr;
    eng::Sprite* bgSliceNew = nullptr;

    // Coins
    std::array<eng::Armature*, 10> coinEffectArms{};
    size_t coinEffectIndex = 0;
    struct FlyingCoin {
        eng::Sprite* sprite;
        int prize;  // the tile's "prize" value
    };
    std::vector<FlyingCoin> freeCoins;  // in the order the magnet took them out
    std::vector<long> magnetColumns;    // the coin layer's columns the magnet reaches
    size_t freeCoinCount = 0;
    // Coin sprites parked off screen for the magnet to fill from a tile; more are made only
    // when more coins fly at once than ever before in this run.
    std::vector<eng::Sprite*> idleCoinSprites;
    eng::Sprite* takeIdleCoinSprite();
    eng::Sprite* newCoinSprite();
    void parkCoinSprite(eng::Sprite* coin);

    // Fruits
    std::map<eng::Armature*, FRUIT_EFFECT, MadeEarlier> fruits;
    std::array<FRUIT_EFFECT_STATUS, 4> fruitStatus{};
    std::array<eng::Armature*, 4> fruitEffectArms{};  // shown while active; golden has none
    std::array<eng::Armature*, 4> fruitEndArms{};     // play the ending; cover and rush only
    std::array<eng::Vec2, 4> fruitOffsets{};          // from the hero position
    float goldenGrowTimer = 0.f, goldenHoldTimer = 0.f, goldenShrinkTimer = 0.f;
    float goldenHoldDuration = 6.f;

    // Enemies and bosses
    EnemyMap enemies;
    bool bossCreated = false;
    eng::Armature* tutorialMonsterA = nullptr;
    eng::Armature* tutorialMonsterB = nullptr;
    eng::Armature* boss1Arm = nullptr;
    eng::Armature* boss2Arm = nullptr;
    unsigned boss1FireStep = 0;
    eng::Armature* bossSmokeArm = nullptr;
    float bossSmokeTimer = 0.f, bossSmokeInterval = 1.f;
    eng::Armature* axeLightArm = nullptr;
    eng::Armature* dustArm = nullptr;
    eng::Armature* boss2ActArm = nullptr;
    eng::Armature* flashballArm = nullptr;
    eng::Armature* stepsBoss = nullptr;  // the boss `bossSteps` were made for
    std::array<BossStep, BOSS_STEPS> bossSteps{};
    std::shared_ptr<eng::Action> bossFall;  // its leap back under the last blow
    std::string bossResumeMovement;         // boss 1's movement interrupted by a hit, and its frame
    int bossResumeFrame = 0;

    // Attacks and skill
    const ROLE_BATTLE_CFG* roleRow = nullptr;
    bool attackRequest1 = false, attackRequest2 = false;
    std::string resumeMovement;
    bool attackEndPending = false;
    bool skillPending = false;
    bool skillEnded = false;
    eng::Armature* attackEffectArm = nullptr;
    eng::Armature* perfectEffectArm = nullptr;
    eng::Armature* skillShot = nullptr;
    std::vector<eng::Armature*> roleShots;  // in the order they were fired
    std::array<std::vector<ShotSlot>, SHOT_KINDS> shots;
    unsigned shotDamage = 0;

    // Hit points and damage numbers
    unsigned roleHp = 0;
    eng::Node* bloodBg = nullptr;  // the bar's background
    eng::ProgressTimer* bloodBar = nullptr;
    // The hits take these labels in turn; each keeps its actions, made once and aimed per hit.
    struct HitNumber {
        eng::LabelAtlas* label = nullptr;
        std::shared_ptr<eng::Action> grow;    // to twice its size
        std::shared_ptr<eng::MoveBy> rise;    // the first part of `flight`
        std::shared_ptr<eng::Action> flight;  // rise, then park
    };
    std::array<HitNumber, 5> hitNumbers{};
    size_t hitNumberIndex = 0;

    std::shared_ptr<eng::Armature> winEffect;  // "WIN!" over the fight, shown by roleWin

    std::shared_ptr<eng::EventListenerKeyboard> keyListener;
};
