#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/Geometry.h"

// The content tables read at start-up from the INI files under "config/": items, monsters,
// the role level table, stages with their map fragments and fruit positions, daily tasks,
// daily-award prizes and the shop lists. A row is one line of its section, its columns
// separated by blanks (texts inside a column join their words with no-break spaces, which
// are read as ordinary spaces);
// short lines are skipped and the first row of an id wins. Read-only after loading, except
// that some lookups add an empty row for an id they do not know.

struct ITEM_CFG {
    uint16_t id = 0;
    std::string name;
    std::string icon;        // picture "ui/" + icon + ".png"
    uint32_t coinValue = 0;  // price in coins; for items 201-205 the coins the item gives
    uint32_t reserved4 = 0;
    std::string desc;  // may hold line breaks
};

struct MONSTER_CFG {
    uint16_t id = 0;
    uint16_t look = 0;  // kind: armature, behaviour and shadow; 1001, 1002 are the bosses
    uint16_t param3 = 0;
    uint32_t hp = 0;
    uint32_t atk = 0;
    uint32_t def = 0;
    uint32_t param7 = 0;
    uint32_t activeDist = 0;  // distance to the hero at which the monster wakes up
    uint32_t param9 = 0;
};

// How a monster look appears (file "config/monsterLook.ini", section "look"): its armature,
// the movements of standing by and of being active, its hit rectangle and standing height.
struct MONSTER_LOOK {
    uint16_t look = 0;
    std::string armature;  // empty: none
    std::string standby;   // empty: none
    bool standbyLoop = false;
    std::string active;  // empty: none
    bool activeLoop = false;
    float activeSpeed = 1.f;                      // animation speed once active
    eng::Rect body{-70.f, -140.f, 140.f, 140.f};  // from the top centre
    float standOffset = 0.f;                      // top centre above the block
};

struct ROLE_BATTLE_CFG {
    uint16_t id = 0;
    uint16_t role = 0;
    uint32_t level = 0;
    uint32_t hp = 0;
    uint32_t atk = 0;
    uint32_t def = 0;
    uint32_t reach1 = 0, reach2 = 0, reach3 = 0;
    uint32_t hurtPercent1 = 0, hurtPercent2 = 0, hurtPercent3 = 0;
    uint32_t atkInterval = 0;  // milliseconds between attacks
    uint32_t upgradeCost = 0;  // coins to rise from this level to the next
};

// The stages: the training stage 0, then 1 to kLastStage on the sea map.
constexpr unsigned kLastStage = 10;

struct DUNGEON_CFG {
    uint32_t param0 = 0;
    uint32_t id = 0;  // 0 is the training stage
    std::string name;
    std::string bg;   // backdrop picture stem
    std::string mid;  // mid-ground code ("0" none) or picture stem
    uint8_t param5 = 0;
    uint8_t boss = 0;  // non-zero: the stage ends with a boss
    uint8_t icon = 0;  // number of the stage-map icon pictures
    float coinDiv = 0, killDiv = 0, rankRef = 0;
    std::vector<std::string> tmx;  // "map/..." fragments in order, then the boss loop
    std::vector<eng::Vec2> magnet, golden, cover, rush;  // fruit positions
};

// One lesson of the training stage (file "config/lesson.ini", section "lesson"; the file says
// what each column means). Lessons follow each other in number order.
enum LESSON_START : uint8_t {
    START_AT_X,          // the hero reaches x `at`
    START_PAST_X,        // the hero is beyond x `at`
    START_MONSTER_NEAR,  // the skill lesson's monster is less than `at` ahead
    START_SHOT_NEAR,     // a shot of boss 1 flies close
    START_APEX,          // the hero's jump turns
    START_BOSS_FRAME,    // boss 1 charges, at frame `at`
    START_BOSS_RUNS,     // boss 1 runs again, `at` seconds or more after the last lesson
};
// The darkening: none (a gift lesson opens its dialog instead), around a button, or around a
// hole of the lesson's own.
enum LESSON_MASK : uint8_t { MASK_GIFT, MASK_JUMP, MASK_ATTACK, MASK_SKILL, MASK_EMPTY };
enum LESSON_ANSWER : uint8_t { ANSWER_NONE, ANSWER_JUMP, ANSWER_ATTACK, ANSWER_SKILL };
struct LESSON_CFG {
    uint8_t lesson = 0;  // E_TEACH_STAGE
    LESSON_START start = START_AT_X;
    float at = 0.f;
    LESSON_MASK mask = MASK_GIFT;
    std::string picture;
    eng::Vec2 offset;      // the tip's: from (W/2, 0) for the jump mask, else from the centre
    float tipScale = 1.f;  // the tip's size, below 1 where the lesson's figures crowd it
    LESSON_ANSWER answer = ANSWER_NONE;
    bool placesJumps = false;  // the lesson places the hero's jumps until it is over
};
// Where the lessons want their things on stage 0 (section "place").
struct LESSON_PLACES {
    float attackWindowFrom = 0.f, attackWindowTo = 0.f;  // the attack monster's object x
    float attackMonsterX = 0.f;                          // where the stage generator puts it
    float skillMonsterX = 0.f;    // fragment x + object x of the skill lesson's monster
    eng::Vec2 fruit;              // the fruit lesson's rush fruit
    float jumpDroppedFrom = 0.f;  // the second-jump lesson answered from here on jumps no more
};

struct TASK_CFG {
    uint16_t id = 0;
    uint16_t kind = 0;   // what is counted (1-7, 9)
    uint32_t count = 0;  // target
    uint16_t param = 0;  // what must match; 0 for anything
    uint16_t prizeId = 0;
    uint32_t prizeNum = 0;
};

struct DAILY_PRIZE_CFG {
    uint32_t day = 0;
    std::string name;
    uint32_t itemId = 0;
};

namespace CONFIG {

// Loads every table but the fruit positions, reads the saved record on the first call, loads
// the messages and preloads the sounds. A second call reloads the tables.
void defaultInit();
// Fills the fruit positions of every stage from "config/fruit.ini".
void readCfgFruit();
// False, with one line per table, when a table the game cannot run without has no usable row
// (missing, empty or garbage): the game then refuses to start.
bool contentTablesUsable();

const ITEM_CFG* getItemCfg(uint16_t id);
const MONSTER_CFG* getMonsterCfg(uint16_t id);
const ROLE_BATTLE_CFG* getRoleBattleCfg(uint16_t role, uint32_t level);
const DUNGEON_CFG* getDungeonCfg(uint32_t id);
// The stage row for the map loader; callers pass stage ids that exist.
const DUNGEON_CFG& getDungeonTmx(uint32_t id);
// The task row; an unknown id gets an all-zero row.
const TASK_CFG& getTaskCfg(uint16_t id);
// Prize of day i + 1 of the award cycle (i = 0..6); none outside the table.
const DAILY_PRIZE_CFG* getDailyCfg(size_t i);
const std::vector<uint16_t>& getMainShop();
const std::vector<uint16_t>& getBossShop();
const std::vector<uint16_t>& getVitShop();
// The look's row; a default row (no armature, the 140 x 140 body, standing at 0) for others.
const MONSTER_LOOK& getMonsterLook(uint16_t look);
// Offset of the shadow under a monster of this look; (0, 0) for a look without a row.
const eng::Vec2& getShadowOffset(uint16_t look);
// Look 0: the word for any monster; else the look's display name.
const std::string& getMonsterNameByLook(uint16_t look);
// Look 0: "BOSS"; else the look's display name.
const std::string& getBossNameByLook(uint16_t look);
// Stage 0: the word for any stage; else the stage's name. The first argument is unused.
const std::string& getGuankaName(int ignored, uint32_t id);
// Code 0: the word for any fruit; else the name of the item with that id.
const std::string& getFruitName(uint16_t code);
// Stage id to icon picture "D<icon><A|N>.png"; A marks the newest unlocked stage.
std::map<uint32_t, std::string> getMapDungeonIcon();
// name + ":" + desc (the name alone without a description); the second form drops line breaks.
std::string getItemDes_With_LineBreak(const ITEM_CFG& item);
std::string getItemDes_Without_LineBreak(const ITEM_CFG& item);

// The whole tables, for screens that list them and for checks.
const std::map<uint16_t, ITEM_CFG>& itemTable();
const std::map<uint16_t, MONSTER_CFG>& monsterTable();
const std::map<uint16_t, MONSTER_LOOK>& monsterLookTable();
const std::map<uint32_t, ROLE_BATTLE_CFG>& roleBattleTable();
const std::map<uint32_t, DUNGEON_CFG>& dungeonTable();
const std::map<uint16_t, TASK_CFG>& taskTable();
const std::map<uint16_t, std::string>& taskInfoTable();  // kind -> description template
const std::vector<DAILY_PRIZE_CFG>& dailyTable();

// The lesson's row; null for a lesson without one (a missing file has none: no lesson starts).
const LESSON_CFG* getLessonCfg(unsigned lesson);
const std::map<uint8_t, LESSON_CFG>& lessonTable();
const LESSON_PLACES& lessonPlaces();

}  // namespace CONFIG
