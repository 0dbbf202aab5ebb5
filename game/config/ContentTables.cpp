/*
 * Loads the game's content tables from the INI files under config/ into one shared set of maps and
 * lists, and answers lookups from it. Each loader empties its own tables, walks the rows of a
 * section and converts the columns; a bad number is logged but still yields a value, while a row
 * with too few columns is dropped. defaultInit runs the loaders in a fixed order, readCfgFruit
 * then adds point lists to the dungeon rows already loaded, and contentTablesUsable tells whether
 * the tables the game depends on got any rows. Getters hand out pointers and references into the
 * tables, which a reload makes invalid.
 */
#include "config/ContentTables.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "base/Ini.h"
#include "config/GameCfg.h"
#include "config/MsgTable.h"
#include "config/PkBlob.h"
#include "config/PkBlobFile.h"
#include "config/Sound.h"
#include "platform/FileUtils.h"
#include "platform/FloatText.h"
#include "platform/Log.h"

namespace CONFIG {

namespace {

// The three maps for looks, shadow offsets and look names share the look number as their key. A
// std::map keeps its entries in place when others are added, so a pointer from a getter survives
// later insertions, though not a clear.
struct Tables {
    std::map<uint16_t, ITEM_CFG> items;
    std::map<uint16_t, MONSTER_CFG> monsters;
    std::map<uint16_t, MONSTER_LOOK> looks;
    std::map<uint16_t, eng::Vec2> shadowOffsets;
    std::map<uint16_t, std::string> lookNames;
    std::map<uint32_t, ROLE_BATTLE_CFG> roleBattle;
    std::map<uint32_t, DUNGEON_CFG> dungeons;
    std::map<uint16_t, TASK_CFG> tasks;
    std::map<uint16_t, std::string> taskInfo;
    std::vector<DAILY_PRIZE_CFG> daily;
    std::vector<uint16_t> mainShop, bossShop, vitShop;
    std::map<uint8_t, LESSON_CFG> lessons;
    LESSON_PLACES lessonPlaces;
};

// Built on first use, so a getter called before loading finds empty tables.
Tables& tables() {
    static Tables t;
    return t;
}

// A file that cannot be read counts as an empty text: its loader then finds no rows, and the
// tables stay empty.
std::string readText(const char* name) {
    return eng::FileUtils::getInstance().getStringFromFile(name).value_or("");
}

// Columns are cut at blanks, so a text column joins its words with no-break spaces; on
// screen they are ordinary spaces, where labels may wrap.
std::string spaced(std::string column) {
    BASE::stringReplaceAll(column, "\xC2\xA0", " ");
    return column;
}

// The columns of one table row, with where it came from: a number column that is not a
// number is logged with its line (its value is read up to the first bad character, and a
// negative count is 0, never wrapped round to four billion).
class Row {
  public:
    // The file name is kept as a pointer, not copied, so it must outlive the row; the loaders pass
    // string literals.
    Row(const char* file, int line) : file_(file), line_(line) {}
    std::vector<std::string>& columns() { return columns_; }
    size_t size() const { return columns_.size(); }
    const std::string& operator[](size_t i) const { return columns_[i]; }

    // strtoul accepts a minus sign and wraps the value round, so the sign is looked for
    // separately. "12x" is logged and gives 12, "-5" is logged and gives 0, "abc" is logged and
    // gives 0.
    unsigned long num(size_t i) const {
        const std::string& t = columns_[i];
        char* end = nullptr;
        unsigned long v = std::strtoul(t.c_str(), &end, 10);
        if (t.empty() || *end || t.find('-') != std::string::npos) complain(i, "a whole number");
        if (!t.empty() && t.front() == '-') v = 0;
        return v;
    }
    float real(size_t i) const {
        const std::string& t = columns_[i];
        char* end = nullptr;
        double v = std::strtod(t.c_str(), &end);
        // strtod reads "inf" and "nan" to the end without an error, so reaching the end of the
        // text is not enough to accept a column.
        if (t.empty() || *end || !std::isfinite(v) || std::abs(v) > kMaxColumnNumber) {
            complain(i, "a number");
            // This comes before the clamp, so "inf" and "nan" become 0, while a finite "1e12" is
            // cut to 1e9.
            if (!std::isfinite(v)) v = 0;
        }
        return static_cast<float>(std::clamp(v, -kMaxColumnNumber, kMaxColumnNumber));
    }
    void complain(const std::string& what) const {
        eng::logWarning("config", std::string(file_) + ":" + std::to_string(line_) + ": " + what);
    }

  private:
    // Table numbers beyond this are not content but damage; they are cut to it.
    static constexpr double kMaxColumnNumber = 1e9;

    void complain(size_t i, const char* want) const {
        // Columns are counted from 1 in the log: index 3 is reported as column 4.
        complain(std::string("column ") + std::to_string(i + 1) + " '" + columns_[i] + "' is not " +
                 want);
    }
    const char* file_;
    int line_;
    std::vector<std::string> columns_;
};

// Walks the rows of `section`; rows with fewer than `minTokens` columns are logged and left out.
template <typename Visit>
void eachRow(const std::string& text, const char* file, const char* section, size_t minTokens,
             Visit visit) {
    // Runs of blanks count as one separator, since empty tokens are dropped; a column left blank
    // would shift those after it, which is why some tables write "-" instead. Row's index operator
    // does not check its range, so a visitor may read only columns below `minTokens` unless it
    // tests size() first.
    BASE::eachIniSecLineNumbered(text, section, [&](char* line, int number) {
        Row row(file, number);
        BASE::strtoken2Vec(line, " \t\r", row.columns());
        if (row.size() >= minTokens) {
            visit(row);
        } else {
            row.complain(std::string("[") + section + "] row has " + std::to_string(row.size()) +
                         " columns, needs " + std::to_string(minTokens) + "; left out");
        }
    });
}

// A shop list's ids in order; one that is no item id (negative, past 65535, not a number) is
// logged and left out rather than wrapped round to an id no item has.
std::vector<uint16_t> idList(const std::string& text, const char* key) {
    std::vector<std::string> tokens;
    // An absent key reads as an empty text and gives an empty list.
    BASE::strtoken2Vec(BASE::readIni5(text, "shop_item", key, std::string()), ",", tokens);
    std::vector<uint16_t> ids;
    for (std::string& t : tokens) {
        uint16_t id = 0;
        // The trim changes the token itself, so the warning below also shows it without its
        // blanks.
        if (eng::readWhole(BASE::stringTrim(t, " \t"), id))
            ids.push_back(id);
        else
            eng::logWarning("config", std::string("config/item.ini [shop_item] ") + key + ": '" +
                                          t + "' is not an item id; left out");
    }
    return ids;
}

void loadTasks() {
    Tables& tb = tables();
    tb.tasks.clear();
    tb.taskInfo.clear();
    std::string text = readText("config/task.ini");
    eachRow(text, "config/task.ini", "task_daily", 6, [&](const Row& t) {
        TASK_CFG row;
        row.id = static_cast<uint16_t>(t.num(0));
        row.kind = static_cast<uint16_t>(t.num(1));
        row.count = static_cast<uint32_t>(t.num(2));
        row.param = static_cast<uint16_t>(t.num(3));
        row.prizeId = static_cast<uint16_t>(t.num(4));
        row.prizeNum = static_cast<uint32_t>(t.num(5));
        // emplace keeps the first row of an id; a later row with the same id changes nothing. The
        // other tables filled with emplace follow the same rule.
        tb.tasks.emplace(row.id, row);
    });
    // A second section of the same text, with a key column of its own; a description is stored
    // whether or not a task row has that number.
    eachRow(text, "config/task.ini", "task_info", 2, [&](const Row& t) {
        tb.taskInfo.emplace(static_cast<uint16_t>(t.num(0)), spaced(t[1]));
    });
}

void loadDungeons() {
    Tables& tb = tables();
    tb.dungeons.clear();
    // The key is the second column, not the first. These rows start without fruit points, so
    // readCfgFruit has to run again after each reload.
    eachRow(readText("config/map.ini"), "config/map.ini", "map", 12, [&](const Row& t) {
        DUNGEON_CFG row;
        row.param0 = static_cast<uint32_t>(t.num(0));
        row.id = static_cast<uint32_t>(t.num(1));
        row.name = spaced(t[2]);
        row.bg = t[3];
        row.mid = t[4];
        row.param5 = static_cast<uint8_t>(t.num(5));
        row.boss = static_cast<uint8_t>(t.num(6));
        row.icon = static_cast<uint8_t>(t.num(7));
        row.coinDiv = t.real(8);
        row.killDiv = t.real(9);
        row.rankRef = t.real(10);
        std::vector<std::string> fragments;
        BASE::strtoken2Vec(t[11], ",", fragments);
        // The twelfth column lists map fragments, kept in their written order. For id 3 with boss
        // set, "a.tmx,b.tmx" gives map/a.tmx, map/b.tmx and, last, map/trans3.tmx.
        for (const std::string& f : fragments) row.tmx.push_back("map/" + f);
        if (row.boss) row.tmx.push_back("map/trans" + std::to_string(row.id) + ".tmx");
        tb.dungeons.emplace(row.id, std::move(row));
    });
}

// "-" stands for an empty column.
std::string orNone(const std::string& token) {
    return token == "-" ? std::string() : token;
}

void loadMonsterLooks() {
    Tables& tb = tables();
    tb.looks.clear();
    eachRow(readText("config/monsterLook.ini"), "config/monsterLook.ini", "look", 12,
            [&](const Row& t) {
                MONSTER_LOOK row;
                row.look = static_cast<uint16_t>(t.num(0));
                row.armature = orNone(t[1]);
                row.standby = orNone(t[2]);
                // The loop columns are flags: 0 is false and other numbers are true.
                row.standbyLoop = t.num(3) != 0;
                row.active = orNone(t[4]);
                row.activeLoop = t.num(5) != 0;
                row.activeSpeed = t.real(6);
                row.body = {t.real(7), t.real(8), t.real(9), t.real(10)};
                row.standOffset = t.real(11);
                tb.looks.emplace(row.look, row);
            });
}

void loadMonsters() {
    loadMonsterLooks();
    Tables& tb = tables();
    tb.monsters.clear();
    tb.shadowOffsets.clear();
    tb.lookNames.clear();
    std::string text = readText("config/monster.ini");
    // The second column is not read, so text there causes no warning, but it still counts towards
    // the ten a row needs.
    eachRow(text, "config/monster.ini", "monster", 10, [&](const Row& t) {
        MONSTER_CFG row;
        row.id = static_cast<uint16_t>(t.num(0));
        row.look = static_cast<uint16_t>(t.num(2));
        row.param3 = static_cast<uint16_t>(t.num(3));
        row.hp = static_cast<uint32_t>(t.num(4));
        row.atk = static_cast<uint32_t>(t.num(5));
        row.def = static_cast<uint32_t>(t.num(6));
        row.param7 = static_cast<uint32_t>(t.num(7));
        row.activeDist = static_cast<uint32_t>(t.num(8));
        row.param9 = static_cast<uint32_t>(t.num(9));
        tb.monsters.emplace(row.id, row);
    });
    // One row feeds two maps: the first column is the name, the second the look that serves as the
    // key of both.
    eachRow(text, "config/monster.ini", "shadow_off", 4, [&](const Row& t) {
        auto look = static_cast<uint16_t>(t.num(1));
        float x = t.real(2);  // apart, so any complaints come in column order
        float y = t.real(3);
        tb.shadowOffsets.emplace(look, eng::Vec2(x, y));
        tb.lookNames.emplace(look, spaced(t[0]));
    });
}

void loadRoleBattle() {
    Tables& tb = tables();
    tb.roleBattle.clear();
    eachRow(readText("config/roleBattle.ini"), "config/roleBattle.ini", "roleBattle", 15,
            [&](const Row& t) {
                ROLE_BATTLE_CFG row;
                row.id = static_cast<uint16_t>(t.num(0));
                row.role = static_cast<uint16_t>(t.num(2));
                row.level = static_cast<uint32_t>(t.num(3));
                row.hp = static_cast<uint32_t>(t.num(4));
                row.atk = static_cast<uint32_t>(t.num(5));
                row.def = static_cast<uint32_t>(t.num(6));
                row.reach1 = static_cast<uint32_t>(t.num(7));
                row.reach2 = static_cast<uint32_t>(t.num(8));
                row.reach3 = static_cast<uint32_t>(t.num(9));
                row.hurtPercent1 = static_cast<uint32_t>(t.num(10));
                row.hurtPercent2 = static_cast<uint32_t>(t.num(11));
                row.hurtPercent3 = static_cast<uint32_t>(t.num(12));
                row.atkInterval = static_cast<uint32_t>(t.num(13));
                row.upgradeCost = static_cast<uint32_t>(t.num(14));
                // Role and level are packed into one key, with the level in the low 16 bits: role
                // 2 at level 5 is 2 * 65536 + 5 = 131077. getRoleBattleCfg must build its key the
                // same way.
                uint32_t key = uint32_t(row.role) * 65536u + (row.level & 0xFFFFu);
                tb.roleBattle.emplace(key, row);
            });
}

void loadItems() {
    Tables& tb = tables();
    tb.items.clear();
    tb.daily.clear();
    std::string text = readText("config/item.ini");
    eachRow(text, "config/item.ini", "item", 5, [&](const Row& t) {
        ITEM_CFG row;
        row.id = static_cast<uint16_t>(t.num(0));
        row.name = spaced(t[1]);
        row.icon = t[2];
        // Only the low 16 bits are kept, so values up to 65535 pass unchanged and 70000 would
        // become 4464.
        row.coinValue = static_cast<uint32_t>(t.num(3) & 0xFFFFu);
        row.reserved4 = static_cast<uint32_t>(t.num(4));
        // The description is an optional sixth column, beyond the five that are required, hence
        // the size test before it is read.
        if (t.size() > 5) {
            row.desc = spaced(t[5]);
            // The file writes a line break as a backslash followed by an n, as a real one would
            // end the row.
            BASE::stringReplaceAll(row.desc, "\\n", "\n");
        }
        tb.items.emplace(row.id, row);
    });
    // The lists are assigned, not appended to, so a reload replaces them.
    tb.mainShop = idList(text, "main");
    tb.bossShop = idList(text, "boss");
    tb.vitShop = idList(text, "vit");
    // Needs the tuning in `cfg` to be loaded already. For app_type 2 every occurrence of item 5
    // leaves the main shop; the other two lists keep it.
    if (cfg->app_type == 2) std::erase(tb.mainShop, uint16_t{5});
    // Prizes are held in file order and fetched by position, so the first column is stored but is
    // not a key, and moving a row changes which index finds it.
    eachRow(text, "config/item.ini", "daily", 3, [&](const Row& t) {
        tb.daily.push_back(
            {static_cast<uint32_t>(t.num(0)), spaced(t[1]), static_cast<uint32_t>(t.num(2))});
    });
}

// The "(x,y);(x,y)" points of `key` in `section`; a point that is not two finite numbers is
// said with its place and left out.
std::vector<eng::Vec2> parsePoints(const std::string& text, const std::string& section,
                                   const char* key) {
    std::vector<std::string> tokens;
    // The trim is applied to each token as it is split off, so blanks around the semicolons do no
    // harm.
    BASE::strtoken2Vec(BASE::readIni5(text, section, key, std::string()), ";", tokens,
                       BASE::stringTrim, " \t");
    std::vector<eng::Vec2> points;
    for (const std::string& t : tokens) {
        float x = 0, y = 0;
        // sscanf returns how many numbers it filled: "(10,20)" gives 2 and is kept, "(10)" gives 1
        // and is left out. It also accepts "inf" and "nan", which the finite tests reject.
        if (std::sscanf(t.c_str(), "(%f,%f)", &x, &y) == 2 && std::isfinite(x) &&
            std::isfinite(y) && std::abs(x) <= 1e9f && std::abs(y) <= 1e9f)
            points.emplace_back(x, y);
        else
            eng::logWarning("config", "config/fruit.ini: [" + section + "] " + key + ": '" + t +
                                          "' is not a point (x,y); left out");
    }
    return points;
}

// The index of `word` in `words`, or -1 (logged against the row) for another word.
template <size_t N>
int wordIndex(const Row& t, size_t column, const char* const (&words)[N]) {
    for (size_t i = 0; i < N; ++i)
        if (t[column] == words[i]) return static_cast<int>(i);
    t.complain("column " + std::to_string(column + 1) + " '" + t[column] + "' is not a known word");
    return -1;
}

void loadLessons() {
    constexpr const char* kFile = "config/lesson.ini";
    // A word's index is cast straight to the matching enum, so the order here must follow the
    // enumerators: "shot" is 3 and "apex" is 4. A new word needs its place in both.
    constexpr const char* kStarts[] = {"x",    "past",       "monster",  "shot",
                                       "apex", "boss_frame", "boss_runs"};
    constexpr const char* kMasks[] = {"gift", "jump", "attack", "skill", "empty"};
    // Here "-" is an ordinary word with index 0, not an empty column.
    constexpr const char* kAnswers[] = {"-", "jump", "attack", "skill"};
    Tables& tb = tables();
    tb.lessons.clear();
    // Back to the type's defaults first, so a place the file does not name keeps its default
    // instead of the value of an earlier load.
    tb.lessonPlaces = LESSON_PLACES();
    const std::string text = readText(kFile);
    eachRow(text, kFile, "lesson", 9, [&](const Row& t) {
        // All three words are looked up before the test, so a row with several unknown words has
        // each of them logged.
        const int start = wordIndex(t, 1, kStarts), mask = wordIndex(t, 3, kMasks),
                  answer = wordIndex(t, 7, kAnswers);
        if (start < 0 || mask < 0 || answer < 0) return;  // logged; the lesson is left out
        LESSON_CFG row;
        row.lesson = static_cast<uint8_t>(t.num(0));
        row.start = static_cast<LESSON_START>(start);
        // "-" means 0 here and is tested first, since real() would log it as a bad number.
        row.at = t[2] == "-" ? 0.f : t.real(2);
        row.mask = static_cast<LESSON_MASK>(mask);
        row.picture = orNone(t[4]);
        row.offset = {t.real(5), t.real(6)};
        row.answer = static_cast<LESSON_ANSWER>(answer);
        row.placesJumps = t.num(8) != 0;
        if (t.size() > 9) {
            row.tipScale = t.real(9);
            // Zero is out of range and 1 is in: 0 and 1.5 are both logged and replaced by 1, while
            // 0.5 is kept. Without a tenth column the row keeps the type's default.
            if (!(row.tipScale > 0.f && row.tipScale <= 1.f)) {
                t.complain("column 10 '" + t[9] + "' is not a tip size in (0, 1]; 1 is used");
                row.tipScale = 1.f;
            }
        }
        tb.lessons.emplace(row.lesson, row);
    });
    LESSON_PLACES& places = tb.lessonPlaces;
    eachRow(text, kFile, "place", 3, [&](const Row& t) {
        // Both numbers are read for every place, so a place that uses only the first still needs
        // some number in the third column. A repeated name overwrites the earlier row, unlike in
        // the tables keyed by id.
        const eng::Vec2 p{t.real(1), t.real(2)};
        if (t[0] == "attack_window") {
            places.attackWindowFrom = p.x;
            places.attackWindowTo = p.y;
        } else if (t[0] == "attack_monster") {
            places.attackMonsterX = p.x;
        } else if (t[0] == "skill_monster") {
            places.skillMonsterX = p.x;
        } else if (t[0] == "fruit") {
            places.fruit = p;
        } else if (t[0] == "jump_dropped") {
            places.jumpDroppedFrom = p.x;
        } else {
            t.complain("no place is called '" + t[0] + "'");
        }
    });
}

}  // namespace

// Can be called again to reload the tables. The tuning must be in place beforehand, because
// loadItems reads app_type from it. A second call clears and refills the maps, so pointers and
// references taken earlier must not be used after it.
void defaultInit() {
    static bool recordLoaded = false;
    loadTasks();
    // The record's repair keeps role levels to the role table.
    loadRoleBattle();
    // The record is loaded on the first call only; a later reload of the tables leaves the record
    // in memory as it is.
    if (!recordLoaded) {
        recordLoaded = true;
        loadPkBlob();
    }
    loadDungeons();
    loadMonsters();
    CocoUtil::readCfgMsg();
    loadItems();
    loadFightLoadingLines();
    loadLessons();
    preloadAudio();
}

// Works on the dungeon rows present now, so it has to follow defaultInit. Dungeon 3 reads section
// "dungeon-3"; a missing section or key leaves that list empty. The lists are assigned, so a
// repeated call does not double the points.
void readCfgFruit() {
    std::string text = readText("config/fruit.ini");
    for (auto& [id, row] : tables().dungeons) {
        std::string section = "dungeon-" + std::to_string(id);
        row.magnet = parsePoints(text, section, "magnet");
        row.golden = parsePoints(text, section, "golden");
        row.cover = parsePoints(text, section, "cover");
        row.rush = parsePoints(text, section, "rush");
    }
}

bool contentTablesUsable() {
    const Tables& tb = tables();
    struct Needed {
        bool empty;
        const char* where;
    };
    // Shops, daily prizes, monster looks, task texts and lessons are not among these, so the
    // answer can be true while they are empty.
    const Needed needed[] = {
        {tb.items.empty(), "config/item.ini [item]"},
        {tb.monsters.empty(), "config/monster.ini [monster]"},
        {tb.roleBattle.empty(), "config/roleBattle.ini [roleBattle]"},
        {tb.dungeons.empty(), "config/map.ini [map]"},
        {tb.tasks.empty(), "config/task.ini [task_daily]"},
        {CONFIG::msgCount() == 0, "config/msg.ini"},
    };
    bool usable = true;
    // The loop goes on after the first empty table, so one run names all of them in the log.
    for (const Needed& n : needed) {
        if (!n.empty) continue;
        eng::logError("config",
                      std::string(n.where) + ": no usable rows; the game cannot run on it");
        usable = false;
    }
    return usable;
}

// Null for an unknown id, and the table is left unchanged; getMonsterCfg, getRoleBattleCfg and
// getDungeonCfg do the same.
const ITEM_CFG* getItemCfg(uint16_t id) {
    auto it = tables().items.find(id);
    return it == tables().items.end() ? nullptr : &it->second;
}

const MONSTER_CFG* getMonsterCfg(uint16_t id) {
    auto it = tables().monsters.find(id);
    return it == tables().monsters.end() ? nullptr : &it->second;
}

const ROLE_BATTLE_CFG* getRoleBattleCfg(uint16_t role, uint32_t level) {
    // The level is added unmasked, so it should be below 65536, the distance between the keys of
    // two neighbouring roles.
    auto it = tables().roleBattle.find(uint32_t(role) * 65536u + level);
    return it == tables().roleBattle.end() ? nullptr : &it->second;
}

const DUNGEON_CFG* getDungeonCfg(uint32_t id) {
    auto it = tables().dungeons.find(id);
    return it == tables().dungeons.end() ? nullptr : &it->second;
}

// An unknown id gets a default row added to the table, so the reference is always usable; from
// then on getDungeonCfg finds that row too and no longer gives null.
const DUNGEON_CFG& getDungeonTmx(uint32_t id) {
    return tables().dungeons[id];
}

// Like getDungeonTmx, adds a default row for an id that is not in the table.
const TASK_CFG& getTaskCfg(uint16_t id) {
    return tables().tasks[id];
}

const DAILY_PRIZE_CFG* getDailyCfg(size_t i) {
    return i < tables().daily.size() ? &tables().daily[i] : nullptr;
}

const std::vector<uint16_t>& getMainShop() {
    return tables().mainShop;
}
const std::vector<uint16_t>& getBossShop() {
    return tables().bossShop;
}
const std::vector<uint16_t>& getVitShop() {
    return tables().vitShop;
}

// An unknown look gives one shared default row and leaves the table as it was, so callers need no
// null test.
const MONSTER_LOOK& getMonsterLook(uint16_t look) {
    static const MONSTER_LOOK none;
    auto it = tables().looks.find(look);
    return it == tables().looks.end() ? none : it->second;
}

const eng::Vec2& getShadowOffset(uint16_t look) {
    return tables().shadowOffsets[look];
}

// Look 0 takes its name from message 45, which needs the message table to be loaded. An unknown
// look gives an empty name, stored on the first request.
const std::string& getMonsterNameByLook(uint16_t look) {
    if (look == 0) return msgText(45);
    return tables().lookNames[look];
}

// Differs from getMonsterNameByLook only for look 0.
const std::string& getBossNameByLook(uint16_t look) {
    static const std::string kBoss = "BOSS";
    if (look == 0) return kBoss;
    return getMonsterNameByLook(look);
}

const std::string& getGuankaName(int /*ignored*/, uint32_t id) {
    if (id == 0) return msgText(46);
    return tables().dungeons[id].name;
}

// Code 0 is answered by message 48; other codes are item ids, and an unknown one gives an empty
// name and adds a default item row.
const std::string& getFruitName(uint16_t code) {
    if (code == 0) return msgText(48);
    return tables().items[code].name;
}

std::map<uint32_t, std::string> getMapDungeonIcon() {
    std::map<uint32_t, std::string> icons;
    for (const auto& [id, row] : tables().dungeons) {
        // Only the dungeon equal to the record's adventureProgress gets the A picture: with icon 4
        // it is "D4A.png", and for another dungeon "D4N.png". The record must be loaded before
        // this is called.
        char letter = id == pkBlob->adventureProgress ? 'A' : 'N';
        // Not "D" + std::to_string(...): g++ 12 at -O3 warns (-Wrestrict) on a literal put in
        // front of a temporary string.
        icons[id] = std::string("D") + std::to_string(row.icon) + letter + ".png";
    }
    return icons;
}

// Breaks inside the description are kept, so the result can span several lines.
std::string getItemDes_With_LineBreak(const ITEM_CFG& item) {
    if (item.desc.empty()) return item.name;
    return item.name + ": " + item.desc;
}

std::string getItemDes_Without_LineBreak(const ITEM_CFG& item) {
    // Breaks go first, so a description of breaks alone shows the name alone.
    std::string desc = item.desc;
    // Breaks are taken out with nothing put in their place: "ab\ncd" becomes "abcd". The work is
    // done on a copy, so the table keeps its breaks.
    BASE::stringTrimAll(desc, "\n");
    if (desc.empty()) return item.name;
    return item.name + ": " + desc;
}

// This and the table getters below give the live tables, including default rows added by lookups
// of unknown ids.
const std::map<uint16_t, ITEM_CFG>& itemTable() {
    return tables().items;
}
const std::map<uint16_t, MONSTER_CFG>& monsterTable() {
    return tables().monsters;
}

const std::map<uint16_t, MONSTER_LOOK>& monsterLookTable() {
    return tables().looks;
}
const std::map<uint32_t, ROLE_BATTLE_CFG>& roleBattleTable() {
    return tables().roleBattle;
}
const std::map<uint32_t, DUNGEON_CFG>& dungeonTable() {
    return tables().dungeons;
}
const std::map<uint16_t, TASK_CFG>& taskTable() {
    return tables().tasks;
}
const std::map<uint16_t, std::string>& taskInfoTable() {
    return tables().taskInfo;
}
const std::vector<DAILY_PRIZE_CFG>& dailyTable() {
    return tables().daily;
}

const LESSON_CFG* getLessonCfg(unsigned lesson) {
    auto it = tables().lessons.find(static_cast<uint8_t>(lesson));
    // The key is one byte, so the cast turns 257 into 1; the range test keeps such a number from
    // being answered with lesson 1.
    return lesson < 256 && it != tables().lessons.end() ? &it->second : nullptr;
}

const std::map<uint8_t, LESSON_CFG>& lessonTable() {
    return tables().lessons;
}

const LESSON_PLACES& lessonPlaces() {
    return tables().lessonPlaces;
}

}  // namespace CONFIG
